#!/usr/bin/env bash
# The scheduled pack's script (packaging/kovra-agenda) on the test plant
# (March 2026), with the plant's date given by KOVRA_TODAY: its first
# business day is the host's own rule's; the pack is made on April's first
# business day and never again once whole (again when a map of it was
# refused), not before that day; the check
# runs on the last whole pack up to its due date, leaves a note beside it
# when a weighing changed after filing and removes it once the records
# match again; bad arguments and settings are refused with status 2.
# Usage: agenda_test.sh <kovra-host> <first_business_days>
set -u
host=$1 reference=$2
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd); . "$KOVRA_ROOT/scripts/env.sh"
agenda=$KOVRA_ROOT/packaging/kovra-agenda
work=$(mktemp -d)
testdb=$(sed -n 's/.*dbname=\([^ ]*\).*/\1/p' <<<"$KOVRA_TEST_CONNINFO")
restore=
cleanup() {
  [ -z "$restore" ] || kovra_psql_admin "$testdb" -c "$restore" >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The settings: the deployment's, on the test database, with a folder for
# the packs. The connection comes from them alone.
settings=$work/kovra.conf
folder=$work/pacotes
write_settings() { # extra [pack] lines...
  (umask 077; sed "s/dbname=[A-Za-z0-9_]*/dbname=$testdb/" "$KOVRA_SETTINGS" >"$settings")
  printf '\n[pack]\n' >>"$settings"
  local line
  for line in "$@"; do printf '%s\n' "$line" >>"$settings"; done
}
agenda_run() { # expected-status today args...
  local expected=$1 today=$2; shift 2
  env -u KOVRA_CONNINFO -u XDG_RUNTIME_DIR KOVRA_SETTINGS="$settings" KOVRA_HOST="$host" KOVRA_TODAY="$today" \
    bash "$agenda" "$@" >"$work/stdout" 2>"$work/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected, on $today for: $*"
    sed 's/^/  stdout: /' "$work/stdout"; sed 's/^/  stderr: /' "$work/stderr"
  fi
}

# The first business day of every month, 2024 to 2031, for the national
# holidays and for lists of a plant's own: the script's and the host's rule.
for holidays in "" "04-01,04-02,good-friday" "03-01/2027,05-04, 12-31,GOOD-FRIDAY"; do
  write_settings "folder=$folder" "holidays=$holidays"
  "$reference" "$holidays" 2024 2031 >"$work/expected" || { fail "the host's rule refuses '$holidays'"; continue; }
  while read -r month day; do
    agenda_run 0 2026-01-01 primeiro-dia-util "$month"
    got=$(cat "$work/stdout")
    [ "$got" = "$day" ] || fail "holidays '$holidays': the first business day of $month is $day, the script says '$got'"
  done <"$work/expected"
done

# Without KOVRA_SETTINGS the script reads the files the host reads, a later
# one's value replacing an earlier one's (the user's file here, over
# whatever the machine's hold), and leaves the host to find them itself; a
# recorder stands for the host, to see what it is given.
mkdir -p "$work/config/kovra" "$work/recorded"
printf '#!/bin/sh\nprintf "%%s\\n" "${KOVRA_SETTINGS-unset} $*" >"%s/recorded/host"\n' "$work" >"$work/recorder"
chmod +x "$work/recorder"
layered_run() { # KOVRA_SETTINGS(or -) expected-status today args...
  local given=$1 expected=$2 today=$3; shift 3
  local named=(-u KOVRA_SETTINGS)
  [ "$given" = - ] || named=("KOVRA_SETTINGS=$given")
  env -u KOVRA_CONNINFO "${named[@]}" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    KOVRA_HOST="$work/recorder" KOVRA_TODAY="$today" bash "$agenda" "$@" >"$work/stdout" 2>"$work/stderr"
  local status=$?
  [ "$status" = "$expected" ] ||
    fail "status $status, expected $expected, on $today with the layered settings for: $* ($(cat "$work/stderr"))"
}
while IFS='|' read -r lines expected; do
  printf "$lines" >"$work/config/kovra/kovra.conf"
  layered_run - 0 2026-01-01 primeiro-dia-util 2026-05
  [ "$(cat "$work/stdout")" = "$expected" ] ||
    fail "the user's settings '$lines' give May 2026's first business day as '$(cat "$work/stdout")', not $expected"
done <<'CASES'
[pack]\nholidays=05-01,05-04\n|2026-05-05
[PACK]\n  Holidays = 05-01 \nholidays=05-04\n|2026-05-04
[pack]\nholidays=05-01\n[module]\nholidays=05-04\n|2026-05-04
CASES
printf '[pack]\nfolder=%s\n' "$work/layered" >"$work/config/kovra/kovra.conf"
layered_run - 0 2026-04-01 pacote 1
[ "$(cat "$work/recorded/host" 2>/dev/null)" = "unset --pack $work/layered/empresa-1/2026-03 --company 1 --month 03/2026" ] ||
  fail "with the layered settings the host is given: $(cat "$work/recorded/host" 2>/dev/null)"
write_settings "folder=$folder"
layered_run "$settings" 0 2026-04-01 pacote 1
[ "$(cat "$work/recorded/host" 2>/dev/null)" = "$settings --pack $folder/empresa-1/2026-03 --company 1 --month 03/2026" ] ||
  fail "with KOVRA_SETTINGS the host is given: $(cat "$work/recorded/host" 2>/dev/null)"
rm -rf "$folder" "$work/layered"

write_settings "folder=$folder"
pack=$folder/empresa-1/2026-03

# 1 May 2026 is a Friday and a holiday: April's pack waits for Monday.
agenda_run 0 2026-05-01 pacote 1
grep -q "04/05/2026" "$work/stdout" || fail "before the first business day the script does not say when: $(cat "$work/stdout")"
[ ! -e "$folder/empresa-1/2026-04" ] || fail "a pack was started before the month's first business day"

# April's first business day: March's pack, whole, for company 1.
agenda_run 0 2026-04-01 pacote 1
[ -f "$pack/SHA256SUMS" ] || fail "no whole pack in $pack: $(ls "$pack" 2>&1)"
(cd "$pack" && sha256sum --quiet -c SHA256SUMS) || fail "the scheduled pack's sums do not hold"
grep -q ",1,01/03/2026,31/03/2026," "$pack/resumo.csv" || fail "the pack is not March's of company 1: $(cat "$pack/resumo.csv")"
sums=$(stat -c %Y.%i "$pack/SHA256SUMS")
# The next morning there is nothing to do.
agenda_run 0 2026-04-02 pacote 1
[ "$(stat -c %Y.%i "$pack/SHA256SUMS")" = "$sums" ] || fail "a whole pack was made again"
grep -q "já está em $pack" "$work/stdout" || fail "the second morning does not say the pack is there: $(cat "$work/stdout")"

# A pack whose summary records a refused map (in either word an earlier
# version wrote) is no month's pack: the next morning makes it again.
for word in recusado refused; do
  sed -i "2s/^abate,impresso,/abate,$word,/" "$pack/resumo.csv"
  grep -q "^abate,$word," "$pack/resumo.csv" || { fail "the fixture has no abate line to mark $word"; continue; }
  agenda_run 0 2026-04-02 pacote 1
  grep -q "tem mapas recusados (abate)" "$work/stdout" || fail "a pack with a map $word is taken for done: $(cat "$work/stdout")"
  grep -q "^abate,impresso," "$pack/resumo.csv" && (cd "$pack" && sha256sum --quiet -c SHA256SUMS) ||
    fail "the pack with a map $word was not made again whole: $(cat "$pack/resumo.csv")"
done

# The check: the last whole pack, by its month (an unfinished later one and
# an older one beside it), up to its due date.
mkdir -p "$folder/empresa-1/2026-04" "$folder/empresa-1/2026-02"
touch "$folder/empresa-1/2026-04/resumo.csv"
printf 'mapa,resultado,linhas,arquivos,mensagem,prazo,empresa,inicio,fim,fora_do_mapa\n' >"$folder/empresa-1/2026-02/resumo.csv"
touch "$folder/empresa-1/2026-02/SHA256SUMS"
due=$(awk -F, 'NR == 2 { print $(NF - 4) }' "$pack/resumo.csv")
due_iso=$(date -d "$(awk -F/ '{ print $3 "-" $2 "-" $1 }' <<<"$due")" +%F)
after_due=$(date -d "$due_iso +1 day" +%F)
note=$folder/empresa-1/2026-03.registros-alterados.txt

agenda_run 0 "$due_iso" conferencia 1
grep -q "^01-abate: sem alteração" "$work/stdout" || fail "the check did not run on the due date: $(cat "$work/stdout")"
[ ! -e "$note" ] || fail "a note was left for an unchanged pack"

# A lot's carcass weighing edited after filing: status 4 and the note.
row=$(tail -n +2 "$pack/01-abate.csv" | tr -d '\r' | awk -F, '{ n[$1 FS $2]++; r[$1 FS $2] = $0 } END { for (k in n) if (n[k] == 1) { print r[k]; exit } }')
day=$(cut -d, -f1 <<<"$row"); seq=$(cut -d, -f2 <<<"$row")
carcass=$(kovra_psql_admin "$testdb" -At -c "SELECT min(c.id_carcaca_pesagem) FROM kovra_pec.carcaca_pesagem c JOIN kovra_pec.lote_abate l USING (id_lote_abate) WHERE l.data::date = DATE '$day' AND l.sequencia = $seq")
old=$(kovra_psql_admin "$testdb" -At -c "SELECT peso1 FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $carcass")
restore="UPDATE kovra_pec.carcaca_pesagem SET peso1 = $old WHERE id_carcaca_pesagem = $carcass"
kovra_psql_admin "$testdb" -c "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = $carcass" >/dev/null
agenda_run 4 2026-04-02 conferencia 1
if [ -f "$note" ]; then
  grep -q "^01-abate: alterado: incluídas 0, excluídas 0, alteradas 1$" "$note" &&
    grep -q "pacote 2026-03 mudaram" "$note" || fail "the note does not say what changed: $(cat "$note")"
else
  fail "no note beside the pack after the records changed"
fi
[ -z "$(find "$folder" -name '.*')" ] || fail "the check left files behind: $(find "$folder" -name '.*')"
# After the due date the check has nothing to do, changed records or not.
agenda_run 0 "$after_due" conferencia 1
grep -q "nada a fazer hoje: o prazo do pacote 2026-03 foi $due" "$work/stdout" && ! grep -q "^01-abate" "$work/stdout" ||
  fail "the check ran after the due date: $(cat "$work/stdout")"
kovra_psql_admin "$testdb" -c "$restore" >/dev/null && restore=
agenda_run 0 2026-04-03 conferencia 1
[ ! -e "$note" ] || fail "the note stays once the records match the pack again"

# Refusals, before anything runs.
agenda_run 2 2026-04-01 pacote 1x
agenda_run 2 2026-04-01 pacote "../1"
agenda_run 2 2026-04-01 conferencia ""
agenda_run 2 2026-04-01 primeiro-dia-util 2026-13
agenda_run 2 2026-04-31 pacote 1
agenda_run 2 2026-04-01 empacota 1
write_settings "folder=pacotes"
agenda_run 2 2026-04-01 pacote 1
write_settings "holidays=01-01"
agenda_run 2 2026-04-01 pacote 1
grep -q "\[pack\] folder" "$work/stderr" || fail "a missing folder is not named: $(cat "$work/stderr")"
write_settings "folder=$folder" "holidays=01-32"
agenda_run 2 2026-04-01 pacote 1
[ "$(ls "$folder")" = "empresa-1" ] || fail "a refused run left something in the folder: $(ls "$folder")"

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "agenda: all checks passed"
