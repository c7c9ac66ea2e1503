#!/usr/bin/env bash
# The month's pack checked later on the test plant (March 2026): its sums
# file, --verify-pack on the pack as filed, after a lot's weighing changed in
# the database, after a PDF changed by one byte, on a pack without the sums
# file and on sums files that point outside the pack; the pack's PDFs are
# PDF/A-1b with their fonts embedded.
set -u
host=$1
out=$(mktemp -d)
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd); . "$KOVRA_ROOT/scripts/env.sh"
testdb=$(sed -n 's/.*dbname=\([^ ]*\).*/\1/p' <<<"$KOVRA_TEST_CONNINFO")
restore=
cleanup() {
  [ -z "$restore" ] || kovra_psql_admin "$testdb" -c "$restore" >/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
host_run() { # expected-status args...
  local expected=$1; shift
  env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected for: $*"
    sed 's/^/  stdout: /' "$out/stdout"; sed 's/^/  stderr: /' "$out/stderr"
  fi
}

host_run 0 --pack "$out/pack" --company 1 --month 03/2026
pack=$out/pack

# The sums: every file of the pack, in the format sha256sum checks.
(cd "$pack" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c does not pass on the pack"
[ "$(cut -c67- "$pack/SHA256SUMS" | sort | tr '\n' ' ')" = "$(cd "$pack" && ls | grep -vx SHA256SUMS | sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS does not name every file of the pack: $(cat "$pack/SHA256SUMS")"

# The register: the pack put in place is recorded with the digest of its
# sums file, the login and every map's outcome; the application's login may
# add rows and read them, never change or remove one, and the triggers
# refuse that to the tables' owner too.
sums_digest=$(sha256sum "$pack/SHA256SUMS" | cut -c1-64)
app_psql() { psql "$KOVRA_TEST_CONNINFO" -X -q -At -v ON_ERROR_STOP=1 "$@"; }
[ "$(app_psql -c "SELECT usuario || ' ' || count(m.*) FROM kovra.pacote_sigsif p JOIN kovra.pacote_sigsif_mapa m USING (id_pacote)
                    WHERE p.sha256_somas = '$sums_digest' AND p.codigo_empresa = 1 AND p.data_inicial = DATE '2026-03-01'
                      AND p.data_final = DATE '2026-03-31' GROUP BY usuario")" = "$KOVRA_APP_LOGIN 8" ] ||
  fail "the pack is not registered with its sums digest, the login and its eight maps"
while IFS='|' read -r who statement expected; do
  [ -n "$who" ] || continue
  if [ "$who" = app ]; then
    got=$(app_psql -c "$statement" 2>&1)
  else
    got=$(kovra_psql_admin "$testdb" -At -c "SET ROLE kovra_owner" -c "$statement" 2>&1)
  fi
  grep -qF "$expected" <<<"$got" || fail "the register took '$statement' as $who: $got"
done <<'CASES'
app|UPDATE kovra.pacote_sigsif SET sha256_somas = repeat('0', 64)|permission denied for table pacote_sigsif
app|DELETE FROM kovra.pacote_sigsif|permission denied for table pacote_sigsif
app|TRUNCATE kovra.pacote_sigsif CASCADE|permission denied for table pacote_sigsif
app|UPDATE kovra.pacote_sigsif_mapa SET linhas = 0|permission denied for table pacote_sigsif_mapa
app|DELETE FROM kovra.pacote_sigsif_mapa|permission denied for table pacote_sigsif_mapa
owner|UPDATE kovra.pacote_sigsif SET sha256_somas = repeat('0', 64)|só recebe linhas novas: UPDATE em kovra.pacote_sigsif
owner|DELETE FROM kovra.pacote_sigsif_mapa|só recebe linhas novas: DELETE em kovra.pacote_sigsif_mapa
owner|TRUNCATE kovra.pacote_sigsif_mapa|só recebe linhas novas: TRUNCATE em kovra.pacote_sigsif_mapa
CASES
# The moment and the login are the server's, whatever an insert says.
stamped=$(app_psql -c "INSERT INTO kovra.pacote_sigsif (codigo_empresa, data_inicial, data_final, sha256_somas, registrado_em, usuario)
                       VALUES (99, DATE '2000-01-01', DATE '2000-01-31', repeat('c', 64), TIMESTAMPTZ '2000-01-01', 'outro')
                       RETURNING usuario || ' ' || (registrado_em > now() - interval '1 hour')")
[ "$stamped" = "$KOVRA_APP_LOGIN true" ] || fail "an insert chose the register's moment or login: $stamped"

# Archival PDFs: PDF/A-1b identified in the metadata, the title and the
# plant as author, every font embedded.
plant=$(kovra_psql_admin "$testdb" -At -c "SELECT razao_social FROM kovra_fis.empresa WHERE codigo_empresa = 1")
for pdf in "$pack"/*.pdf; do
  meta=$(pdfinfo -meta "$pdf" 2>&1)
  grep -q "<pdfaid:part>1</pdfaid:part>" <<<"$meta" && grep -q "<pdfaid:conformance>B</pdfaid:conformance>" <<<"$meta" ||
    fail "$(basename "$pdf") is not identified as PDF/A-1b"
  grep -qF "<rdf:li>$plant</rdf:li>" <<<"$meta" || fail "$(basename "$pdf") does not name the plant '$plant' as author"
  title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
  [ -n "$title" ] && grep -qF "<rdf:li xml:lang='x-default'>$title</rdf:li>" <<<"$meta" ||
    fail "$(basename "$pdf"): the metadata's title is not the document's ('$title')"
  fonts=$(pdffonts "$pdf" | tail -n +3)
  [ -n "$fonts" ] || fail "$(basename "$pdf") has no fonts"
  awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit bad }' <<<"$fonts" || fail "$(basename "$pdf") has a font not embedded: $fonts"
done
grep -q "01-abate.pdf" <(ls "$pack") || fail "the test month printed no slaughter map"
# Outside the pack the PDF stays plain unless the environment asks for it.
for archival in 0 1; do
  KOVRA_PDF_ARCHIVAL=$archival host_run 0 --batch --company 1 --month 03/2026 --pdf "$out/batch-$archival.pdf"
  found=$(pdfinfo -meta "$out/batch-$archival.pdf" 2>&1 | grep -c "<pdfaid:part>1</pdfaid:part>")
  [ "$found" = "$archival" ] || fail "KOVRA_PDF_ARCHIVAL=$archival: PDF/A identification found $found time(s)"
done

# Verified at once: the registered pack, every map unchanged.
host_run 0 --verify-pack "$pack"
moment=$(app_psql -c "SELECT to_char(registrado_em AT TIME ZONE 'America/Sao_Paulo', 'DD/MM/YYYY HH24:MI')
                        FROM kovra.pacote_sigsif WHERE sha256_somas = '$sums_digest'")
grep -qx "$pack: é o pacote registrado em $moment" "$out/stdout" || fail "the registered moment ($moment) is not named: $(cat "$out/stdout")"
printed=$(tr -d '\r' <"$pack/resumo.csv" | awk -F, 'NR > 1 && ($2 == "impresso" || $2 == "sem movimento")' | wc -l)
[ "$printed" -gt 1 ] || fail "the summary names too few maps printed or without rows: $(cat "$pack/resumo.csv")"
[ "$(grep -c ': sem alteração' "$out/stdout")" = "$printed" ] || fail "not every printed map unchanged: $(cat "$out/stdout")"
# A pack of an earlier version, whose summary has English outcomes and
# which has no record of its maps' actions (registered here by hand), is
# verified the same way, with the screen's defaults (in English, asked for).
cp -a "$pack" "$out/earlier"
rm "$out/earlier/filtros.csv"
sed -i -e 's/^\([a-z-]*\),impresso,/\1,printed,/' -e 's/^\([a-z-]*\),sem movimento,/\1,no rows,/' "$out/earlier/resumo.csv"
grep -q ",printed," "$out/earlier/resumo.csv" && ! grep -q ",impresso,\|,sem movimento," "$out/earlier/resumo.csv" ||
  fail "the earlier summary was not made: $(cat "$out/earlier/resumo.csv")"
(cd "$out/earlier" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)
app_psql -c "INSERT INTO kovra.pacote_sigsif (codigo_empresa, data_inicial, data_final, sha256_somas)
             VALUES (1, DATE '2026-03-01', DATE '2026-03-31', '$(sha256sum "$out/earlier/SHA256SUMS" | cut -c1-64)')" >/dev/null
host_run 0 --verify-pack "$out/earlier" --language 3
[ "$(grep -c ': unchanged' "$out/stdout")" = "$printed" ] || fail "the earlier pack is not verified: $(cat "$out/stdout")"

# A lot's carcass weighing edited after filing: the slaughter map names the
# lot's row as altered, with the weight it has now; exit 4.
row=$(tail -n +2 "$pack/01-abate.csv" | tr -d '\r' | awk -F, '{ n[$1 FS $2]++; r[$1 FS $2] = $0 } END { for (k in n) if (n[k] == 1) { print r[k]; exit } }')
[ -n "$row" ] || fail "the test month has no lot on one row"
day=$(cut -d, -f1 <<<"$row"); seq=$(cut -d, -f2 <<<"$row"); weight=$(cut -d, -f6 <<<"$row")
carcass=$(kovra_psql_admin "$testdb" -At -c "SELECT min(c.id_carcaca_pesagem) FROM kovra_pec.carcaca_pesagem c JOIN kovra_pec.lote_abate l USING (id_lote_abate) WHERE l.data::date = DATE '$day' AND l.sequencia = $seq")
old=$(kovra_psql_admin "$testdb" -At -c "SELECT peso1 FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $carcass")
restore="UPDATE kovra_pec.carcaca_pesagem SET peso1 = $old WHERE id_carcaca_pesagem = $carcass"
kovra_psql_admin "$testdb" -c "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = $carcass" >/dev/null
host_run 4 --verify-pack "$pack"
grep -q "^01-abate: alterado: incluídas 0, excluídas 0, alteradas 1$" "$out/stdout" || fail "the slaughter map's change is not named: $(cat "$out/stdout")"
newweight=$(awk -v w="$weight" 'BEGIN { print w + 7 }')
grep -A1 "^  alterada:  $day,$seq," "$out/stdout" | grep -q "^      agora: $day,$seq,.*,$newweight," ||
  fail "the altered row ($day, lot $seq, $weight -> $newweight kg) is not shown: $(cat "$out/stdout")"
grep -q "^02-" "$out/stdout" || fail "the other maps are not reported"
kovra_psql_admin "$testdb" -c "$restore" >/dev/null && restore=
host_run 0 --verify-pack "$pack"

# A PDF changed by one byte is named, with status 1, before any map runs.
cp -a "$pack" "$out/edited"
pdf=$out/edited/01-abate.pdf
printf '%s' "$(( $(od -An -tu1 -j100 -N1 "$pdf") ^ 1 ))" | awk '{ printf "%c", $1 }' |
  dd of="$pdf" bs=1 seek=100 count=1 conv=notrunc 2>/dev/null
cmp -s "$pdf" "$pack/01-abate.pdf" && fail "the PDF was not edited"
host_run 1 --verify-pack "$out/edited"
grep -qF "$pdf: alterado desde que o pacote foi arquivado" "$out/stdout" || fail "the edited PDF is not named: $(cat "$out/stdout")"
[ "$(wc -l <"$out/stdout")" = 1 ] || fail "more than the edited file named: $(cat "$out/stdout")"
rm "$out/edited/02-"*.csv
host_run 1 --verify-pack "$out/edited"
grep -q "02-.*\.csv: ausente" "$out/stdout" || fail "a missing file is not named: $(cat "$out/stdout")"

# Packs that lie: files forged with their sums lines removed, a figure
# rewritten with its sums line recomputed, a pack relabelled as another
# month or another company. Each is caught before any map runs, status 1.
forge_cases() {
  case $1 in
  removed) # the slaughter PDF and register forged, the cover, the check and a map's PDF gone, their lines with them
    echo forged >"$2/01-abate.pdf"
    echo forged | gzip >"$2/01-abate.registros.csv.gz"
    rm "$2/00-capa.pdf" "$2/09-conferencia.pdf" "$2/02-recebimento-interestadual.pdf"
    sed -i '/  \(01-abate\|00-capa\|09-conferencia\|02-recebimento-interestadual\)\.pdf$/d;/  01-abate\.registros\.csv\.gz$/d' "$2/SHA256SUMS" ;;
  rewritten) # a weight of the slaughter CSV changed, its line of the sums recomputed
    awk -F, -v OFS=, 'NR == 2 { $6 = $6 + 100 } { print }' "$2/01-abate.csv" >"$2/x" && mv "$2/x" "$2/01-abate.csv"
    (cd "$2" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS) ;;
  month) # the pack relabelled as another month's
    sed -i 's#,01/03/2026,31/03/2026,#,01/12/1999,31/12/1999,#' "$2/resumo.csv"
    (cd "$2" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS) ;;
  company) # the pack relabelled as another company's
    sed -i 's#,1,01/03/2026,31/03/2026,#,77,01/03/2026,31/03/2026,#' "$2/resumo.csv"
    (cd "$2" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS) ;;
  esac
}
while IFS='|' read -r name expected; do
  cp -a "$pack" "$out/forged-$name"
  forge_cases "$name" "$out/forged-$name"
  host_run 1 --verify-pack "$out/forged-$name"
  for line in $expected; do
    grep -qF "$out/forged-$name${line//+/ }" "$out/stdout" || fail "$name: '${line//+/ }' not said: $(cat "$out/stdout")"
  done
  ! grep -q "sem alteração" "$out/stdout" || fail "$name: a map was compared: $(cat "$out/stdout")"
done <<'CASES'
removed|/00-capa.pdf:+o+pacote+o+contém,+mas+SHA256SUMS+não+o+cobre /09-conferencia.pdf:+o+pacote /01-abate.pdf:+o+pacote /02-recebimento-interestadual.pdf:+o+pacote /01-abate.registros.csv.gz:+o+pacote
rewritten|:+não+é+nenhum+pacote+registrado+(de+empresa+1,+de+01/03/2026+a+31/03/2026+estão+registrados+os+de
month|:+não+é+nenhum+pacote+registrado+(nenhum+pacote+de+empresa+1,+de+01/12/1999+a+31/12/1999+está+registrado)
company|:+não+é+nenhum+pacote+registrado+(nenhum+pacote+de+empresa+77,+de+01/03/2026+a+31/03/2026+está+registrado)
CASES

# A pack put in place while a verify runs: the verify, held between its
# check of the sums and its comparison, keeps the folder locked shared
# (another verify could lock it too, a pack cannot), the pack waits for it,
# and the verify compares what it checked: status 0, never 4.
cp -a "$pack" "$out/busy"
mkfifo "$out/verify-hold"
KOVRA_VERIFY_HOLD=$out/verify-hold env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" \
  --verify-pack "$out/busy" >"$out/busy-verify.out" 2>"$out/busy-verify.err" &
verifier=$!
for _ in $(seq 600); do grep -q "é o pacote registrado" "$out/busy-verify.out" 2>/dev/null && break; sleep 0.1; done
grep -q "é o pacote registrado" "$out/busy-verify.out" || fail "the held verify did not reach its hold: $(cat "$out/busy-verify.out" "$out/busy-verify.err")"
flock --nonblock --shared "$out/busy" true || fail "a second verify could not lock the folder beside the first"
! flock --nonblock --exclusive "$out/busy" true || fail "the verify does not keep a pack from the folder"
env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" --pack "$out/busy" --company 1 --month 02/2026 \
  >"$out/busy-pack.out" 2>"$out/busy-pack.err" &
packer=$!
busy_inode=$(stat -c %i "$out/busy")
# The pack has made its maps and waits for the lock on the folder.
for _ in $(seq 1200); do grep -q -- "-> FLOCK  ADVISORY  WRITE.*:$busy_inode " /proc/locks && break; sleep 0.1; done
grep -q -- "-> FLOCK  ADVISORY  WRITE.*:$busy_inode " /proc/locks || fail "the pack is not waiting for the verify's lock"
cmp -s "$out/busy/SHA256SUMS" "$pack/SHA256SUMS" || fail "the pack was put in place while the verify held the folder"
echo >"$out/verify-hold"
wait "$verifier"; verify_status=$?
[ "$verify_status" = 0 ] || fail "the held verify ended with $verify_status: $(cat "$out/busy-verify.out" "$out/busy-verify.err")"
[ "$(grep -c ': sem alteração' "$out/busy-verify.out")" = "$printed" ] || fail "the held verify: $(cat "$out/busy-verify.out")"
wait "$packer" || fail "the waiting pack failed: $(cat "$out/busy-pack.err")"
grep -qF "$out/busy está sendo conferido ou recebendo outro pacote: o pacote espera" "$out/busy-pack.err" ||
  fail "the pack did not say it waits: $(cat "$out/busy-pack.err")"
grep -q ",01/02/2026,28/02/2026," "$out/busy/resumo.csv" || fail "the February pack is not in place after the verify"
host_run 0 --verify-pack "$out/busy"

# A pack made with a filter records it and is verified with it.
host_run 0 --pack "$out/sif" --company 1 --month 03/2026 --set NumSIF=1
[ "$(tr -d '\r' <"$out/sif/filtros.csv" | grep -c ',--set,NumSIF,1$')" = 8 ] ||
  fail "the pack does not record the filter of each map: $(cat "$out/sif/filtros.csv")"
[ "$(tr -d '\r' <"$pack/filtros.csv")" = "mapa,acao,controle,valor" ] || fail "a pack without filters records some: $(cat "$pack/filtros.csv")"
cmp -s "$out/sif/02-recebimento-interestadual.csv" "$pack/02-recebimento-interestadual.csv" &&
  fail "the filter changed nothing, so this case shows nothing"
host_run 0 --verify-pack "$out/sif"
[ "$(grep -c ': sem alteração' "$out/stdout")" -gt 1 ] || fail "the filtered pack: $(cat "$out/stdout")"

# A pack whose every map was refused keeps the earlier pack of its folder
# (status 2, saying why); in a folder of its own it is put in place, and a
# verify of it compares nothing: status 1, saying so.
cp -a "$pack" "$out/refused"
host_run 2 --pack "$out/refused" --company 0 --month 03/2026
grep -q "todos foram recusados" "$out/stderr" || fail "the refused month's reason is not said: $(cat "$out/stderr")"
diff -r "$pack" "$out/refused" >/dev/null || fail "the refused month replaced the earlier pack"
host_run 2 --pack "$out/refused-alone" --company 0 --month 03/2026
host_run 1 --verify-pack "$out/refused-alone"
grep -q "nenhum mapa foi conferido" "$out/stdout" || fail "a verify of nothing is not said to be one: $(cat "$out/stdout")"

# The register refusing the pack: when its rows cannot be inserted the pack
# is not put in place (the folder as it was); when they cannot be committed
# after the swap, the new sums file goes again (no sums: no whole pack), and
# no row claims it.
registered_count() { app_psql -c "SELECT count(*) FROM kovra.pacote_sigsif WHERE codigo_empresa = 1 AND data_inicial = DATE '2026-03-01'"; }
while IFS='|' read -r name refuse allow; do
  cp -a "$pack" "$out/unregistered-$name"
  before=$(registered_count)
  kovra_psql_admin "$testdb" -c "$refuse" >/dev/null
  restore=$allow
  host_run 1 --pack "$out/unregistered-$name" --company 1 --month 03/2026
  kovra_psql_admin "$testdb" -c "$allow" >/dev/null && restore=
  grep -q "o pacote não pôde ser registrado no banco de dados" "$out/stderr" || fail "$name: no reason given: $(cat "$out/stderr")"
  [ "$(registered_count)" = "$before" ] || fail "$name: a register row claims the pack"
  case $name in
  insert) diff -r "$pack" "$out/unregistered-$name" >/dev/null || fail "insert: the folder changed" ;;
  commit) [ ! -e "$out/unregistered-$name/SHA256SUMS" ] || fail "commit: the unregistered pack kept its sums file"
          host_run 2 --verify-pack "$out/unregistered-$name" ;;
  esac
done <<'CASES'
insert|REVOKE INSERT ON kovra.pacote_sigsif FROM kovra_user|GRANT INSERT ON kovra.pacote_sigsif TO kovra_user
commit|CREATE FUNCTION kovra.tg_teste_sem_commit() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE EXCEPTION ''no commit''; END'; CREATE CONSTRAINT TRIGGER teste_sem_commit AFTER INSERT ON kovra.pacote_sigsif DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION kovra.tg_teste_sem_commit()|DROP TRIGGER teste_sem_commit ON kovra.pacote_sigsif; DROP FUNCTION kovra.tg_teste_sem_commit()
CASES

# A database of an earlier version, without the register: no pack is put in
# place there and no pack verifies, each saying what to do.
kovra_psql_admin "$testdb" -c "ALTER TABLE kovra.pacote_sigsif RENAME TO pacote_sigsif_fora" >/dev/null
restore="ALTER TABLE kovra.pacote_sigsif_fora RENAME TO pacote_sigsif"
cp -a "$pack" "$out/no-register"
host_run 1 --pack "$out/no-register" --company 1 --month 03/2026
grep -qF "não tem o registro dos pacotes (kovra.pacote_sigsif): aplique hostdb/apply.sh a ele" "$out/stderr" ||
  fail "the pack does not name the missing register: $(cat "$out/stderr")"
diff -r "$pack" "$out/no-register" >/dev/null || fail "a pack without a register was put in place"
host_run 1 --verify-pack "$pack"
grep -qF "não tem o registro dos pacotes (kovra.pacote_sigsif): aplique hostdb/apply.sh a ele" "$out/stdout" ||
  fail "the verify does not name the missing register: $(cat "$out/stdout")"
kovra_psql_admin "$testdb" -c "$restore" >/dev/null && restore=

# A pack of an earlier version (no sums file) is refused, and says why.
cp -a "$pack" "$out/old"; rm "$out/old/SHA256SUMS"
host_run 2 --verify-pack "$out/old"
grep -qF "$out/old não tem SHA256SUMS" "$out/stderr" || fail "no clear refusal for a pack without sums: $(cat "$out/stderr")"

# Sums files that point outside the pack, or are not sums: refused, and the
# file outside is never read.
digest=$(sha256sum "$pack/resumo.csv" | cut -c1-64)
echo "outside" >"$out/secret"
while IFS='|' read -r name line; do
  cp -a "$pack" "$out/bad-$name"
  printf '%s\n' "$(eval "echo \"$line\"")" >"$out/bad-$name/SHA256SUMS"
  host_run 2 --verify-pack "$out/bad-$name"
  grep -q "SHA256SUMS: não pode ser lido como arquivo de somas: linha 1" "$out/stderr" || fail "$name: $(cat "$out/stderr")"
done <<'CASES'
parent|$digest  ../secret
absolute|$digest  $out/secret
subfolder|$digest  sub/resumo.csv
hidden|$digest  .resumo.csv
garbage|not a sums line
CASES

# Options of another mode are refused.
host_run 2 --verify-pack "$pack" --company 2
grep -qF -- "--company não é uma opção de --verify-pack" "$out/stderr" || fail "--company taken by --verify-pack"
host_run 2 --verify-pack "$pack" --pack "$out/x"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "verify-pack: all passed"
