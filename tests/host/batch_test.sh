#!/usr/bin/env bash
# The host's batch mode on the test plant (March 2026): the slaughter map
# printed to PDF with its rows in CSV; the exit statuses of the other outcomes.
set -u
host=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd); . "$KOVRA_ROOT/scripts/env.sh"
testdb=$(sed -n 's/.*dbname=\([^ ]*\).*/\1/p' <<<"$KOVRA_TEST_CONNINFO")
settings() { cp "$KOVRA_SETTINGS" "$out/kovra.conf"; printf '%s\n' "$@" >>"$out/kovra.conf"; }

run() { # expected-status args...
  local expected=$1; shift
  # No runtime folder: Qt's note about it must not reach standard error.
  env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected for: $*"; sed 's/^/  stderr: /' "$out/stderr"
  fi
}

# Printed: PDF and CSV.
run 0 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/abate.pdf" --csv "$out/abate.csv"
[ -s "$out/abate.pdf" ] || fail "no PDF written"
grep -q "$out/abate.pdf" "$out/stdout" || fail "the PDF's path is not reported"
text=$(pdftotext -layout "$out/abate.pdf" - 2>/dev/null)
for expected in "Mapa de Abate" "01/03/2026 à 31/03/2026" "TOTAL" "Data Abate:"; do
  grep -qF "$expected" <<<"$text" || fail "PDF lacks '$expected'"
done
header=$(head -1 "$out/abate.csv" | tr -d '\r')
[ "$header" = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO" ] ||
  fail "CSV header: $header"
rows=$(($(wc -l <"$out/abate.csv") - 1))
[ "$rows" -gt 0 ] || fail "CSV has no rows"
# Weights with a dot, never the plant's comma.
awk -F, 'NR > 1 && $6 !~ /^[0-9]+(\.[0-9]+)?$/ { bad = 1 } END { exit bad }' "$out/abate.csv" || fail "CSV weights not plain numbers"
# The PDF's head count total counts each lot once: the CSV's lot column, not
# the rows' head counts (lots from two municipalities show on two rows).
heads=$(awk -F, 'NR > 1 { s += $10 } END { print s }' "$out/abate.csv")
rowheads=$(awk -F, 'NR > 1 { s += $5 } END { print s }' "$out/abate.csv")
[ "$heads" -lt "$rowheads" ] || fail "the test month has no lot listed twice ($heads, $rowheads)"
# Printed with thousands separators, as the weights.
heads=$(sed -E ':a;s/([0-9])([0-9]{3})($|\.)/\1.\2\3/;ta' <<<"$heads")
grep -E "^ *TOTAL" <<<"$text" | grep -qw "$heads" || fail "PDF total does not show $heads head"

# The same map ordered by municipality: same rows.
run 0 --company 1 --from 01/03/2026 --to 31/03/2026 --order-by-municipality --pdf "$out/abate2.pdf" --csv "$out/abate2.csv"
[ "$(sort "$out/abate.csv" | md5sum)" = "$(sort "$out/abate2.csv" | md5sum)" ] || fail "ordering changed the rows"

# No rows: the screen's warning and status 3.
run 3 --company 1 --from 01/01/2001 --to 01/01/2001 --pdf "$out/empty.pdf"
[ "$(cat "$out/stderr")" = "Mapa de Abate - Nenhuma informação encontrada!" ] ||
  { fail "standard error is not the warning alone"; sed 's/^/  stderr: /' "$out/stderr"; }
[ ! -e "$out/empty.pdf" ] || fail "a PDF was written for an empty map"

# Dates far from today (before 2000, years ahead) are taken as given: the
# screen asks a clerk about them, never a batch run.
for period in "01/12/1999 31/12/1999" "01/01/2040 31/01/2040"; do
  set -- $period
  run 3 --company 1 --from "$1" --to "$2" --pdf "$out/far.pdf"
  [ "$(cat "$out/stderr")" = "Mapa de Abate - Nenhuma informação encontrada!" ] ||
    { fail "a period $1 to $2 was not run as given"; sed 's/^/  stderr: /' "$out/stderr"; }
done
set --

# Refused: a company the user may not see, a line not offered, the end before the start.
run 2 --company 3 --from 01/03/2026 --to 31/03/2026 --pdf "$out/x.pdf"
run 2 --company 1 --line 987654 --from 01/03/2026 --to 31/03/2026 --pdf "$out/x.pdf"
run 2 --company 1 --from 31/03/2026 --to 01/03/2026 --pdf "$out/x.pdf"
grep -q "Data Final menor que a Data Inicial!" "$out/stderr" || fail "no message for the end before the start"
# The start moved past the end after both were set: the run refuses it.
run 2 --company 1 --from 01/03/2026 --to 31/03/2026 --set cxDataInicial=15/04/2026 --pdf "$out/x.pdf"
grep -q "Data Final menor que a Data Inicial!" "$out/stderr" || fail "no message for a start moved past the end"
grep -q "Nenhuma informação encontrada" "$out/stderr" && fail "a reversed period reached the map"

# Controls by name, applied in the order given: status and the message that
# must name what was refused.
period=(--company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/c.pdf")
while IFS='|' read -r expected message args; do
  eval "set -- $args"
  run "$expected" "${period[@]}" "$@"
  [ -z "$message" ] || grep -qF -- "$message" "$out/stderr" || { fail "no '$message' for: $args"; sed 's/^/  stderr: /' "$out/stderr"; }
done <<'CASES'
2|--set Nada=1: a tela não tem controle chamado Nada|--set Nada=1
2|--set NumSIF=abc|--set NumSIF=abc
2|--set NumSIF=1,5|--set NumSIF=1,5
2|O Grupo SIF não foi encontrado!|--set NumSIF=987654
2|--set NumLote=5: NumLote está desabilitado|--set NumLote=5
2|--tick cxDataFinal: cxDataFinal não é uma caixa de marcação|--tick cxDataFinal
2|--set ckMapaAbate=1|--set ckMapaAbate=1
2|--set DBLookLinha=987654: DBLookLinha não oferece o item 987654|--tick ckMapaAbate --set DBLookLinha=987654
2|--set cxDataFinal=31/02/2026|--set cxDataFinal=31/02/2026
2|Data Final menor que a Data Inicial!|--set cxDataFinal=01/02/2026
2|Favor Selecionar um Mapa, para geração do relatório!|--untick ckMapaAbate
2|--line abc: não é um número inteiro|--line abc
2|--map: mapa desconhecido nenhum|--map nenhum
0||--tick ckMapaAbate --tick ckOrdMunicipio --untick ckOrdMunicipio --set DBLookLinha=0
0||--set NumSIF=0 --set NumCategoria=0
2|Campo Inválido: abc|--map producao --set memoLinhaProd=abc
2|Campo Inválido: abc|--map producao --set MemoGrupoSIFNao=abc
2|Campo Inválido: 1a|--map producao --set 'MemoLinhaProdNao=2\n1a'
CASES
# A list line the screen warns of is a refusal: the map it would print
# without that line is not printed.
run 2 "${period[@]:0:6}" --map producao --set memoLinhaProd=abc --pdf "$out/memo.pdf" --csv "$out/memo.csv"
[ ! -e "$out/memo.pdf" ] && [ ! -e "$out/memo.csv" ] || fail "the production map printed without the refused line"
[ "$(cat "$out/stderr")" = "Campo Inválido: abc" ] || { fail "standard error is not the screen's warning alone"; sed 's/^/  stderr: /' "$out/stderr"; }

# A time zone the system does not know would stamp the pages in UTC: the
# setting is refused by name before any work.
rm -f "$out/c.pdf"
for zone in Mars/Olympus "" America/Sao_Paulo_; do
  settings '[module]' "time_zone=$zone"
  KOVRA_SETTINGS="$out/kovra.conf" run 2 "${period[@]}"
  grep -qF "[module] time_zone" "$out/stderr" || fail "time_zone=$zone is not refused by name: $(cat "$out/stderr")"
done
[ ! -e "$out/c.pdf" ] || fail "a refused run wrote $out/c.pdf"
settings '[module]' 'time_zone=America/Manaus'
KOVRA_SETTINGS="$out/kovra.conf" run 0 "${period[@]}"
rm -f "$out/c.pdf"

# A wrong role password is a bad setting (status 2), told in the user's
# language, not the database's ORA-01979.
sed 's/^kovra_user_password=.*/kovra_user_password=WRONG0000000000000000000000000/' "$KOVRA_SETTINGS" >"$out/wrong-role.conf"
for case in "1|a senha do papel KOVRA_USER nas configurações" "3|the KOVRA_USER role password of the settings"; do
  KOVRA_SETTINGS="$out/wrong-role.conf" run 2 "${period[@]}" --language "${case%%|*}"
  grep -qF "${case#*|}" "$out/stderr" || fail "wrong role password, language ${case%%|*}: $(cat "$out/stderr")"
  ! grep -q "ORA-01979" "$out/stderr" || fail "wrong role password shows the database's text: $(cat "$out/stderr")"
done
[ ! -e "$out/c.pdf" ] || fail "a run with a wrong role password wrote $out/c.pdf"

# A service of pg_service.conf says everything about the connection: the
# settings' server (here one that does not exist) never overrides it, and the
# settings need give only the role password.
{
  echo "[kovra_test_service]"
  tr ' ' '\n' <<<"$KOVRA_TEST_CONNINFO"
} >"$out/pg_service.conf"
{
  echo "[database]"
  echo "server_name=host=$out/no-server port=1 dbname=nenhum"
  grep -A1 '^\[role\]' "$KOVRA_SETTINGS"
} >"$out/service.conf"
for how in "PGSERVICE=kovra_test_service" ""; do
  rm -f "$out/c.pdf"
  if [ -n "$how" ]; then
    PGSERVICEFILE="$out/pg_service.conf" PGSERVICE=kovra_test_service KOVRA_SETTINGS="$out/service.conf" \
      env -u XDG_RUNTIME_DIR -u KOVRA_CONNINFO "$host" --batch "${period[@]}" >"$out/stdout" 2>"$out/stderr"
  else
    PGSERVICEFILE="$out/pg_service.conf" KOVRA_SETTINGS="$out/service.conf" \
      env -u XDG_RUNTIME_DIR -u KOVRA_CONNINFO "$host" --batch --conninfo service=kovra_test_service "${period[@]}" \
      >"$out/stdout" 2>"$out/stderr"
  fi
  status=$?
  [ "$status" = 0 ] && [ -s "$out/c.pdf" ] || { fail "the service (${how:---conninfo}): status $status"; sed 's/^/  stderr: /' "$out/stderr"; }
done
rm -f "$out/c.pdf"

# The product listing: its own filters, its result columns.
run 0 --company 1 --map listagem --listing-category 0 --blank-sif --pdf "$out/lista.pdf" --csv "$out/lista.csv"
[ "$(head -1 "$out/lista.csv" | tr -d '\r')" = "SEQUENCIAL_PRODUTO,CODIGO_PRODUTO,DESC_PROD,SITUACAO,ID_CATEGORIA_SIF,DESC_CAT_SIF,CODIGO_INSPECAO,DESC_INSP_SIF,DATA_CRIACAO,COMESTIVEL" ] ||
  fail "listing CSV header: $(head -1 "$out/lista.csv")"
grep -qF "Listagem de Produtos" <(pdftotext "$out/lista.pdf" - 2>/dev/null) || fail "listing PDF lacks its title"
run 3 --company 1 --map listagem --listing-category 987654 --pdf "$out/lista2.pdf"
grep -qF "Listagem de Produtos - Nenhuma informação encontrada!" "$out/stderr" || fail "no warning for an empty listing"

# A box ticked by name chooses the map: the same rows as --map abate.
run 0 --company 1 --from 01/03/2026 --to 31/03/2026 --tick ckMapaAbate --pdf "$out/t.pdf" --csv "$out/t.csv"
cmp -s "$out/t.csv" "$out/abate.csv" || fail "--tick ckMapaAbate gave other rows than --map abate"

# A date that is not one gets the screen's first check.
run 2 --company 1 --from 32/03/2026 --pdf "$out/x.pdf"
grep -qF "Data Inicial ou Data Final Inválida!" "$out/stderr" || fail "no date message for an impossible date"

# A full disk (a file-size limit below the PDF's size): status 1, and the
# files of an earlier run stay as they were, with no partial file beside them.
cp "$out/abate.pdf" "$out/keep.pdf"; cp "$out/abate.csv" "$out/keep.csv"
mkdir "$out/full"; cp "$out/keep.pdf" "$out/full/m.pdf"; cp "$out/keep.csv" "$out/full/m.csv"
(ulimit -f 16; run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/full/m.pdf" --csv "$out/full/m.csv")
# (The PDF's writer is the report engine's, whose message is the screen's
# own; the host's says it in the user's language.)
written="(não foi possível gravar|cannot write)"
grep -Eq "$written $out/full/m\.(pdf|csv)" "$out/stderr" || fail "a full disk is not reported: $(cat "$out/stderr")"
cmp -s "$out/full/m.pdf" "$out/keep.pdf" && cmp -s "$out/full/m.csv" "$out/keep.csv" || fail "a failed run changed the earlier files"
[ "$(ls -A "$out/full" | sort | tr '\n' ' ')" = "m.csv m.pdf " ] || fail "a failed run left files behind: $(ls -A "$out/full")"
# A folder that cannot be written names the path.
run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "/nonexistent/dir/m.pdf"
grep -q "/nonexistent/dir/m.pdf" "$out/stderr" || fail "an unwritable PDF path is not named"
# A CSV target that cannot take the file (a folder at its name): refused
# before any work, status 2, the PDF's earlier file as it was, or no PDF
# where there was none, and the message names the option and the target
# given, not a temporary.
for earlier in yes no; do
  rm -rf "$out/twice"; mkdir -p "$out/twice/m.csv"
  [ $earlier = no ] || echo OLD >"$out/twice/m.pdf"
  run 2 --map abate --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/twice/m.pdf" --csv "$out/twice/m.csv"
  grep -qF -- "--csv: $out/twice/m.csv existe e não é um arquivo comum" "$out/stderr" || fail "the CSV target is not named: $(cat "$out/stderr")"
  grep -q '\.tmp\|\.part\|\.old' "$out/stderr" && fail "a message names a temporary file: $(cat "$out/stderr")"
  if [ $earlier = yes ]; then
    [ "$(cat "$out/twice/m.pdf")" = OLD ] || fail "a failed CSV left a new PDF in place of the earlier one"
  else
    [ ! -e "$out/twice/m.pdf" ] || fail "a failed CSV left a new PDF"
  fi
  [ "$(ls -A "$out/twice" | sort | tr '\n' ' ')" = "$([ $earlier = yes ] && echo 'm.csv m.pdf ' || echo 'm.csv ')" ] ||
    fail "a failed commit left files: $(ls -A "$out/twice")"
done

# Every option is checked in every mode: status 2 and a message naming it;
# --month in batch mode is the period it names.
while IFS='|' read -r expected message args; do
  eval "set -- $args"
  env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen timeout 120 "$host" --conninfo "$KOVRA_TEST_CONNINFO" "$@" \
    >"$out/stdout" 2>"$out/stderr"
  status=$?
  [ "$status" = "$expected" ] || { fail "status $status, expected $expected for: $args"; sed 's/^/  stderr: /' "$out/stderr"; }
  [ -z "$message" ] || grep -qF -- "$message" "$out/stderr" || { fail "no '$message' for: $args"; sed 's/^/  stderr: /' "$out/stderr"; }
done <<CASES
2|nada|--batch --pdf "$out/x.pdf" --nada
2|nada|--pack "$out/opt" --month 03/2026 --nada
2|--map não é uma opção de --pack|--pack "$out/opt" --month 03/2026 --map nao
2|--sif-group não é uma opção de --pack|--pack "$out/opt" --month 03/2026 --sif-group abc
2|--pdf não é uma opção de --pack|--pack "$out/opt" --month 03/2026 --pdf "$out/x.pdf"
2|--pdf é uma opção de --batch ou --pack|--pdf "$out/x.pdf"
2|--non-modal não é uma opção de --batch|--batch --non-modal --pdf "$out/x.pdf"
2|--month|--batch --month 03/2026 --from 01/03/2026 --pdf "$out/x.pdf"
2|--month|--pack "$out/opt" --month 03/2026 --to 31/03/2026
2|--pdf precisa de um nome|--batch --company 1 --from 01/03/2026 --pdf ''
2|--csv precisa de um nome|--batch --company 1 --from 01/03/2026 --pdf "$out/x.pdf" --csv ''
2|--pack precisa de um nome|--pack '' --month 03/2026
2|--set NumFamiliaREND=12345: NumFamiliaREND recusou o valor 12345|--batch --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --set NumFamiliaREND=12345 --pdf "$out/x.pdf"
2|memoLinhaProd aceita números inteiros|--batch --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --set memoLinhaProd=99999999999999999999 --pdf "$out/x.pdf"
0||--batch --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --family 0 --set NumFamiliaREND=0 --pdf "$out/x.pdf"
CASES
[ ! -e "$out/opt" ] || fail "a refused pack made its folder"
run 0 --company 1 --month 03/2026 --pdf "$out/month.pdf" --csv "$out/month.csv"
cmp -s "$out/month.csv" "$out/abate.csv" || fail "--month 03/2026 in batch mode is not March's map"
# A file name in bytes that are not UTF-8 is refused, never written under
# another name; an echoed value of 128 KB is cut.
run 2 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/bad$(printf '\xff\xfe').pdf"
grep -q -- "--pdf" "$out/stderr" || fail "a name that is not UTF-8 is not refused by its option: $(cat "$out/stderr")"
[ -z "$(ls "$out" | grep '^bad')" ] || fail "a name that is not UTF-8 was written: $(ls "$out" | grep '^bad')"
long=$(head -c 120000 /dev/zero | tr '\0' 9)
run 2 --company 1 --from 01/03/2026 --to 31/03/2026 --set "NumSIF=$long" --pdf "$out/x.pdf"
[ "$(wc -c <"$out/stderr")" -lt 1000 ] || fail "a long value is echoed whole: $(wc -c <"$out/stderr") bytes"

# The sales maps: PDF and CSV with the map's columns; the destination filters.
run 0 --map vendas-interestaduais --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/est.pdf" --csv "$out/est.csv"
text=$(pdftotext -layout "$out/est.pdf" - 2>/dev/null)
for expected in "Mapa de Vendas Interestadual" "Destino:" "UF Destino" "TOTAL"; do
  grep -qF "$expected" <<<"$text" || fail "interstate PDF lacks '$expected'"
done
header=$(head -1 "$out/est.csv" | tr -d '\r')
[ "$header" = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,QUANTIDADE" ] ||
  fail "interstate CSV header: $header"
[ "$(($(wc -l <"$out/est.csv") - 1))" -gt 1 ] || fail "interstate CSV has too few rows"
run 0 --map vendas-interestaduais --destination SP --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/sp.pdf" --csv "$out/sp.csv"
awk -F, 'NR > 1 && $6 != "SP" { bad = 1 } END { exit bad }' "$out/sp.csv" || fail "a state other than SP with --destination SP"
grep -qF "SÃO PAULO" <(pdftotext -layout "$out/sp.pdf" - 2>/dev/null) || fail "the PDF does not name the destination"
run 0 --map vendas-internacionais --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/int.pdf" --csv "$out/int.csv"
text=$(pdftotext -layout "$out/int.pdf" - 2>/dev/null)
for expected in "Mapa de Vendas Internacional" "Pais Destino" "Origem (SIF)" "TOTAL"; do
  grep -qF "$expected" <<<"$text" || fail "international PDF lacks '$expected'"
done
header=$(head -1 "$out/int.csv" | tr -d '\r')
[ "$header" = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,PAIS_DESC,SIF,COMESTIVEL,QUANTIDADE" ] ||
  fail "international CSV header: $header"
# No negative weight reaches a sales map.
awk -F, 'NR > 1 && $NF ~ /^-/ { bad = 1 } END { exit bad }' "$out/est.csv" "$out/int.csv" || fail "a negative weight"
run 0 --map vendas-internacionais --destination 1600 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/cn.pdf" --csv "$out/cn.csv"
awk -F, 'NR > 1 && $6 != "CHINA" { bad = 1 } END { exit bad }' "$out/cn.csv" || fail "a country other than CHINA with --destination 1600"
# Letters are no country: refused by the field's check, never an error.
run 2 --map vendas-internacionais --destination SP --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/x.pdf"
grep -q "País não encontrado!" "$out/stderr" || fail "no message for a country given as letters: $(cat "$out/stderr")"

# The stock map: its five sources run without output, the CSV holds the
# netted rows (never negative), and the sources' options reach them.
run 0 --map estoque --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/estoque.pdf" --csv "$out/estoque.csv"
[ "$(head -1 "$out/estoque.csv" | tr -d '\r')" = "DATA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESCRICAO_SIF,COMESTIVEL,PESO" ] ||
  fail "stock CSV header: $(head -1 "$out/estoque.csv")"
[ "$(($(wc -l <"$out/estoque.csv") - 1))" -gt 1 ] || fail "stock CSV has too few rows"
awk -F, 'NR > 1 && $NF ~ /^-/ { bad = 1 } END { exit bad }' "$out/estoque.csv" || fail "a negative stock weight"
text=$(pdftotext -layout "$out/estoque.pdf" - 2>/dev/null)
for expected in "Mapa de Estoque" "Data Movimento:" "Tipo Destino" "ESTOQUE" "TOTAL"; do
  grep -qF "$expected" <<<"$text" || fail "stock PDF lacks '$expected'"
done
grep -q "Nenhuma informação encontrada" "$out/stderr" && fail "a source's warning in stock mode: $(cat "$out/stderr")"
sif=$(awk -F, 'NR == 2 { print $4 }' "$out/estoque.csv")
run 0 --map estoque --sif-group "$sif" --type C --situation abertos --situation encerrados \
  --production-kind manual --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/estoque2.pdf" --csv "$out/estoque2.csv"
awk -F, -v sif="$sif" 'NR > 1 && $4 != sif { bad = 1 } END { exit bad }' "$out/estoque2.csv" || fail "a SIF group other than $sif with --sif-group"
# Both sales kinds are ticked in stock mode: the screen asks for one before
# it takes a destination.
run 2 --map estoque --destination SP --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/x.pdf"
grep -qF "Para Selecionar o Destino, Escolha Imprimir Interestadual ou Internacional!" "$out/stderr" ||
  fail "no message for a destination in stock mode: $(cat "$out/stderr")"
run 3 --map estoque --company 1 --from 01/01/2001 --to 31/01/2001 --pdf "$out/estoque3.pdf"
[ "$(cat "$out/stderr")" = "Mapa de Estoque - Nenhuma informação encontrada!" ] || fail "empty stock map: $(cat "$out/stderr")"

# The month's filing pack: one file pair per map with rows, a summary with
# the due date; a month without movement gives "sem movimento" and status 0.
run_pack() { # expected-status args...
  local expected=$1; shift
  env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  [ "$status" = "$expected" ] || { fail "pack status $status, expected $expected for: $*"; sed 's/^/  stderr: /' "$out/stderr"; }
}
KOVRA_TIMINGS=1 run_pack 0 --pack "$out/pack" --company 1 --month 03/2026
summary=$(tr -d '\r' <"$out/pack/resumo.csv")
[ "$(head -1 <<<"$summary")" = "mapa,resultado,linhas,arquivos,mensagem,prazo,empresa,inicio,fim,fora_do_mapa" ] || fail "pack summary header: $(head -1 <<<"$summary")"
grep -Eq "^abate,impresso,$rows,01-abate.pdf 01-abate.csv,,15/04/2026,1,01/03/2026,31/03/2026,[0-9]+$" <<<"$summary" || fail "pack summary: $summary"
cmp -s "$out/pack/01-abate.csv" "$out/abate.csv" || fail "the pack's slaughter rows differ from batch mode's"
for map in 04-vendas-interestaduais 05-vendas-internacionais 07-estoque; do
  grep -q "^${map#0?-},impresso,[0-9]*,$map.pdf $map.csv,," <<<"$summary" || fail "pack summary lacks $map: $summary"
done
cmp -s "$out/pack/04-vendas-interestaduais.csv" "$out/est.csv" || fail "the pack's interstate rows differ from batch mode's"
grep -q "^01-abate: impresso, $rows linhas\? (" "$out/stderr" || fail "no progress line: $(cat "$out/stderr")"
# Asked for, each map's time split into statements, pages and PDF; a printed
# map ran its statement and wrote its PDF (its few pages may take less than
# the millisecond shown).
number='[0-9]+\.[0-9]{3}'
timing=$(grep -E "^01-abate timings: statement $number s, pages $number s, pdf $number s, total $number s$" "$out/stderr") ||
  fail "no timing line for the slaughter map: $(cat "$out/stderr")"
grep -Eq "(statement|pdf) 0\.000 s" <<<"$timing" && fail "a printed map took no time for its statement or its PDF: $timing"
[ "$(grep ' timings: ' "$out/stderr" | grep -vc -e '^09-conferencia ' -e '^pack files ' -e '^registros ')" = "$(grep -c ': [a-z ]*\(, [0-9]* linhas\?\)\? ([0-9.]* s)$' "$out/stderr")" ] ||
  fail "not one timing line per map: $(cat "$out/stderr")"
# The pack's own parts after the maps are timed too: the check as a map is,
# then what comes between it and the sums, and the sums.
grep -Eq "^09-conferencia timings: statement $number s, pages $number s, pdf $number s, total $number s$" "$out/stderr" ||
  fail "no timing line for the check: $(cat "$out/stderr")"
grep -Eq "^pack files timings: after the check $number s, sums $number s$" "$out/stderr" ||
  fail "no timing line for the pack's files: $(cat "$out/stderr")"
# The registers, a part of their own: their statements ran.
timing=$(grep -E "^registros timings: statement $number s, total $number s$" "$out/stderr") ||
  fail "no timing line for the registers: $(cat "$out/stderr")"
grep -q "statement 0\.000 s" <<<"$timing" && fail "the registers ran no statement: $timing"
run_pack 0 --pack "$out/empty" --company 1 --month 01/2001
! grep -q "timings" "$out/stderr" || fail "timings without KOVRA_TIMINGS: $(cat "$out/stderr")"
grep -q "^abate,sem movimento,,,Mapa de Abate - Nenhuma informação encontrada!,14/02/2001,1,01/01/2001,31/01/2001,0$" <(tr -d '\r' <"$out/empty/resumo.csv") ||
  fail "empty pack summary: $(cat "$out/empty/resumo.csv")"
[ ! -e "$out/empty/01-abate.pdf" ] || fail "a PDF was written for an empty map in the pack"
# The progress lines speak the user's language; the summary's words are the
# file's own, in every language.
while IFS='|' read -r language progress; do
  run_pack 0 --pack "$out/empty-$language" --company 1 --month 01/2001 --language "$language"
  grep -qx "01-abate: $progress ([0-9.]* s)" "$out/stderr" || fail "--language $language: progress $(cat "$out/stderr")"
  grep -q "^abate,sem movimento,," <(tr -d '\r' <"$out/empty-$language/resumo.csv") ||
    fail "--language $language: summary $(cat "$out/empty-$language/resumo.csv")"
done <<'CASES'
1|sem movimento
2|sin movimiento
3|no rows
CASES
run_pack 2 --pack "$out/x" --company 1 --month 13/2026

# The folder holds one pack: a rerun for another month removes the maps it
# does not write, and the user's own files stay as they were.
fingerprint() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(stat -c '%Y %s' "$f") $(md5sum <"$f")"; done); }
echo "notes" >"$out/pack/notas.txt"; echo "mine" >"$out/pack/01-outro.pdf"; mkdir "$out/pack/arquivo"
touch -d '2026-01-02 03:04:05' "$out/pack/notas.txt" "$out/pack/01-outro.pdf"
own=$(cd "$out/pack" && stat -c '%n %Y %s' notas.txt 01-outro.pdf arquivo; md5sum notas.txt 01-outro.pdf)
run_pack 0 --pack "$out/pack" --company 1 --month 01/2001
# (The product listing, and so its register, does not depend on the month.)
[ "$(ls -A "$out/pack" | LC_ALL=C sort | tr '\n' ' ')" = "00-capa.pdf 01-outro.pdf 08-listagem.csv 08-listagem.pdf 08-listagem.registros.csv.gz 09-conferencia.csv 09-conferencia.pdf SHA256SUMS arquivo filtros.csv notas.txt resumo.csv " ] ||
  fail "a rerun for another month left other files: $(ls -A "$out/pack")"
[ "$(cd "$out/pack" && stat -c '%n %Y %s' notas.txt 01-outro.pdf arquivo; md5sum notas.txt 01-outro.pdf)" = "$own" ] ||
  fail "the pack touched the user's own files"
grep -q ",01/01/2001,31/01/2001,0$" <(tr -d '\r' <"$out/pack/resumo.csv" | sed -n 2p) || fail "the summary does not name January 2001"
[ -z "$(ls -A "$out" | grep '^\.')" ] || fail "a pack left a folder beside its own: $(ls -A "$out" | grep '^\.')"
# A refused option in every map: status 2, the summary says so, one line of
# plain text per map (a tab in the option does not reach it).
run_pack 2 --pack "$out/refused" --company 1 --month 01/2001 --set "$(printf 'Na\tda=1')"
[ "$(tr -d '\r' <"$out/refused/resumo.csv" | grep -c '^[a-z-]*,recusado,,,--set Na da=1: ')" = 8 ] ||
  fail "a refused option is not in every map's line: $(cat "$out/refused/resumo.csv")"
grep -q "$(printf '\t')" "$out/refused/resumo.csv" && fail "the summary holds a tab"

# Stopped while it waits (SIGTERM: status 1, SIGINT: 130): the earlier pack
# stays as it was and nothing is left beside it.
before=$(fingerprint "$out/pack")
for sig in TERM INT; do
  settings '[session]' 'lock_timeout=0'
  kovra_psql_admin "$testdb" -c "BEGIN; LOCK TABLE kovra_pec.lote_abate IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(8); COMMIT;" >/dev/null 2>&1 &
  sleep 1
  KOVRA_SETTINGS="$out/kovra.conf" env -u XDG_RUNTIME_DIR "$host" --pack "$out/pack" --conninfo "$KOVRA_TEST_CONNINFO" \
    --company 1 --month 03/2026 >/dev/null 2>"$out/stderr" &
  pid=$!
  sleep 4
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = "$([ $sig = INT ] && echo 130 || echo 1)" ] || fail "a pack stopped by SIG$sig ended with status $status"
  [ "$(fingerprint "$out/pack")" = "$before" ] || fail "a pack stopped by SIG$sig changed the folder"
  [ -z "$(ls -A "$out" | grep '^\.')" ] || fail "SIG$sig left a folder beside the pack: $(ls -A "$out" | grep '^\.')"
  wait
done

# A full disk while the summary is written: status 1, the earlier pack as
# it was (a file-size limit below the summary; a small file system when the
# test may mount one).
# (A refused option writes no map, and makes the summary's lines long;
# standard error goes through a pipe, out of the limit's reach.)
nada="Nada$(printf 'x%.0s' {1..60})=1"
(ulimit -f 1; exec env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" --pack "$out/pack" --company 1 \
  --month 02/2001 --set "$nada") 2>&1 >/dev/null | cat >"$out/stderr"
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "a summary cut by a file-size limit: status $status"
# (The first of the pack's files past the limit is named, under the pack's
# own folder, never the one it is made in.)
grep -Eq "$written $out/pack/(resumo\.csv|09-conferencia\.(csv|pdf)|00-capa\.pdf): " "$out/stderr" ||
  fail "a pack file cut by a file-size limit is not reported: $(cat "$out/stderr")"
grep -q '\.pack-' "$out/stderr" && fail "a file-size limit's message names the pack's temporary folder: $(cat "$out/stderr")"
[ "$(fingerprint "$out/pack")" = "$before" ] || fail "a summary that could not be written changed the folder"
if [ "$(id -u)" = 0 ] && mkdir "$out/small" && mount -t tmpfs -o size=1m kovra-test "$out/small" 2>/dev/null; then
  mkdir "$out/small/p"
  run_pack 0 --pack "$out/small/p" --company 1 --month 01/2001
  small_before=$(fingerprint "$out/small/p")
  # Fill what is left of the file system.
  head -c 2M /dev/zero >"$out/small/filler" 2>/dev/null
  run_pack 1 --pack "$out/small/p" --company 1 --month 02/2001 --set "$nada"
  grep -Eq "$written $out/small/p/(resumo\.csv|09-conferencia\.(csv|pdf)|00-capa\.pdf): " "$out/stderr" ||
    fail "a full file system is not reported: $(cat "$out/stderr")"
  [ "$(fingerprint "$out/small/p")" = "$small_before" ] || fail "a full file system changed the earlier pack"
  [ "$(ls -A "$out/small" | sort | tr '\n' ' ')" = "filler p " ] || fail "a full file system left files: $(ls -A "$out/small")"
  # The batch files on the same full file system.
  run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/small/m.pdf" --csv "$out/small/m.csv"
  grep -q '\.tmp\|\.part' "$out/stderr" && fail "a full file system's message names a temporary: $(cat "$out/stderr")"
  [ "$(ls -A "$out/small" | sort | tr '\n' ' ')" = "filler p " ] || fail "a full batch left files: $(ls -A "$out/small")"
  umount "$out/small"
else
  echo "note: no small file system mounted (not root, or mounting is not allowed); the file-size limit case ran"
fi

# Another session holding a lock the screen needs while it opens: the lock
# timeout of the settings ends the wait, the error window ends the run.
hold_lock() { # seconds
  kovra_psql_admin "$testdb" -c "BEGIN; LOCK TABLE kovra_pcp.linha_producao IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep($1); COMMIT;" >/dev/null 2>&1 &
  sleep 1
}
settings '[session]' 'lock_timeout=1s'
hold_lock 15
started=$(date +%s)
KOVRA_SETTINGS="$out/kovra.conf" run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/lock.pdf"
[ $(($(date +%s) - started)) -lt 12 ] || fail "the run waited for the lock"
grep -qi "lock" "$out/stderr" || fail "the lock timeout is not reported: $(cat "$out/stderr")"
wait
# Stopped while it waits (SIGTERM, SIGINT): the earlier files stay as they
# were and nothing partial is left beside them.
for sig in TERM INT; do
  settings '[session]' 'lock_timeout=0'
  mkdir -p "$out/sig$sig"; cp "$out/keep.pdf" "$out/sig$sig/m.pdf"; cp "$out/keep.csv" "$out/sig$sig/m.csv"
  kovra_psql_admin "$testdb" -c "BEGIN; LOCK TABLE kovra_pec.lote_abate IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(8); COMMIT;" >/dev/null 2>&1 &
  sleep 1
  KOVRA_SETTINGS="$out/kovra.conf" env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 \
    --from 01/03/2026 --to 31/03/2026 --pdf "$out/sig$sig/m.pdf" --csv "$out/sig$sig/m.csv" >/dev/null 2>"$out/stderr" &
  pid=$!
  sleep 3
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = "$([ $sig = INT ] && echo 130 || echo 1)" ] || fail "a run stopped by SIG$sig ended with status $status"
  cmp -s "$out/sig$sig/m.pdf" "$out/keep.pdf" && cmp -s "$out/sig$sig/m.csv" "$out/keep.csv" ||
    fail "a run stopped by SIG$sig changed the earlier files"
  [ "$(ls -A "$out/sig$sig" | sort | tr '\n' ' ')" = "m.csv m.pdf " ] || fail "SIG$sig left files behind: $(ls -A "$out/sig$sig")"
  wait
done

# Without a lock timeout the watchdog ends the run.
settings '[session]' 'lock_timeout=0' '[batch]' 'watchdog_minutes=0.05'
hold_lock 15
started=$(date +%s)
KOVRA_SETTINGS="$out/kovra.conf" run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/lock.pdf"
[ $(($(date +%s) - started)) -lt 12 ] || fail "the watchdog did not end the run"
grep -q "não terminou em" "$out/stderr" || fail "the watchdog's message is missing: $(cat "$out/stderr")"
[ ! -e "$out/lock.pdf" ] || fail "a stopped run wrote its PDF"
wait

# A database that takes the connection and never answers: the signals and
# the watchdog hold from the program's first moment, before the connection.
mkdir "$out/mute"
python3 - "$out/mute/.s.PGSQL.5439" <<'PY' &
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
held = []
end = time.time() + 60
s.settimeout(1)
while time.time() < end:
    try:
        held.append(s.accept()[0])
    except socket.timeout:
        pass
PY
mute=$!
for _ in $(seq 50); do [ -S "$out/mute/.s.PGSQL.5439" ] && break; sleep 0.2; done
for sig in TERM INT; do
  env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "host=$out/mute port=5439 dbname=x connect_timeout=0" --company 1 \
    --from 01/03/2026 --pdf "$out/mute.pdf" >/dev/null 2>"$out/stderr" &
  pid=$!
  sleep 1
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = "$([ $sig = INT ] && echo 130 || echo 1)" ] || fail "SIG$sig during the connection: status $status"
  grep -q "interrompido" "$out/stderr" || fail "SIG$sig during the connection: $(cat "$out/stderr")"
done
settings '[batch]' 'watchdog_minutes=0.02'
started=$(date +%s)
KOVRA_SETTINGS="$out/kovra.conf" env -u XDG_RUNTIME_DIR timeout 30 "$host" --pack "$out/mute-pack" \
  --conninfo "host=$out/mute port=5439 dbname=x connect_timeout=0" --company 1 --month 03/2026 >/dev/null 2>"$out/stderr"
status=$?
[ "$status" = 1 ] || fail "the watchdog did not end a connection that never answers: status $status"
[ $(($(date +%s) - started)) -lt 10 ] || fail "the watchdog did not cover the start-up"
grep -q "não terminou em" "$out/stderr" || fail "the start-up watchdog's message is missing: $(cat "$out/stderr")"
kill "$mute" 2>/dev/null; wait "$mute" 2>/dev/null
# A bad watchdog or due-date setting is refused at start-up, naming it.
for line in 'watchdog_minutes=1e300' 'watchdog_minutes=nan' 'watchdog_minutes=1e-9'; do
  settings '[batch]' "$line"
  KOVRA_SETTINGS="$out/kovra.conf" run_pack 2 --pack "$out/bad-setting" --company 1 --month 03/2026
  grep -qF "[batch] watchdog_minutes" "$out/stderr" || fail "$line is not refused by name: $(cat "$out/stderr")"
done
settings '[pack]' "holidays=$(for m in 01 02 03 04 05 06 07 08 09 10 11 12; do for d in $(seq -w 1 31); do printf '%s-%s,' $m $d; done; done | sed 's/,$//' | tr ',' '\n' | grep -v -e '02-3[01]' -e '0[469]-31' -e '11-31' | paste -sd,)"
KOVRA_SETTINGS="$out/kovra.conf" timeout 60 env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" --pack "$out/bad-setting" \
  --company 1 --month 03/2026 >/dev/null 2>"$out/stderr"
status=$?
[ "$status" = 2 ] || fail "holidays on every day: status $status"
grep -qF "a seção [pack] das configurações: holidays e due_business_day não deixam prazo" "$out/stderr" || fail "holidays on every day: $(cat "$out/stderr")"
[ ! -e "$out/bad-setting" ] || fail "a refused setting made the pack's folder"

# A lock on a session table at start-up: the sweep of ended sessions waits
# for it, and the message says what was locked.
settings '[session]' 'lock_timeout=1s'
kovra_psql_admin "$testdb" -c "BEGIN; LOCK TABLE kovra.clausula_in IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(6); COMMIT;" >/dev/null 2>&1 &
sleep 1
KOVRA_SETTINGS="$out/kovra.conf" run 1 --company 1 --from 01/03/2026 --to 31/03/2026 --pdf "$out/lock.pdf"
grep -qF "tabelas de sessão esperou por um bloqueio de outra sessão em kovra.clausula_in" "$out/stderr" ||
  fail "a locked session table is not named: $(cat "$out/stderr")"
grep -q "não foi possível conectar ao banco de dados" "$out/stderr" && fail "a lock is reported as an unreachable database"
wait

# The production map, both kinds and several filters; the CSV's weight total
# is the PDF's, and the leftover column shows only when asked for.
run 0 --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --leftovers \
    --skip-sif-groups 7 --pdf "$out/prod.pdf" --csv "$out/prod.csv"
text=$(pdftotext -layout "$out/prod.pdf" - 2>/dev/null)
for expected in "Mapa de Produção" "Produção: Automática" "Sobra (Kg)" "Não Listar:"; do
  grep -qF "$expected" <<<"$text" || fail "production PDF lacks '$expected'"
done
header=$(head -1 "$out/prod.csv" | tr -d '\r')
[ "$header" = "ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,QUANTIDADE,PESO_SOBRA" ] \
  || fail "production CSV header: $header"
awk -F, 'NR > 1 && $6 == 7 { bad = 1 } END { exit bad }' "$out/prod.csv" || fail "SIF group 7 was not left out"
# The weight total as the report writes it: 1.234,500.
total=$(awk -F, 'NR > 1 { s += $(NF - 1) }
  END { x = sprintf("%.3f", s); split(x, p, "."); i = p[1]; o = ""
        while (length(i) > 3) { o = "." substr(i, length(i) - 2) o; i = substr(i, 1, length(i) - 3) }
        print i o "," p[2] }' "$out/prod.csv")
grep -E "^ *TOTAL" <<<"$text" | grep -qF "$total" || fail "production PDF total does not show $total"
run 0 --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --production-kind manual --lot 1 \
    --production-lines 14,16 --set NumLinha=30 --pdf "$out/prod2.pdf" --csv "$out/prod2.csv"
text=$(pdftotext -layout "$out/prod2.pdf" - 2>/dev/null)
grep -qF "Produção: Manual" <<<"$text" || fail "manual kind not in the header"
# Each line filter under its own caption, with its name.
grep -qE "Linha de Produção: 14 - DESOSSA DE BOVINOS, 16 - MIÚDOS E SUBPRODUTOS" <<<"$text" \
  || fail "include list not in the header under its caption, with the lines' names"
grep -qE "^ *Linha: 30 - MIÚDOS *$" <<<"$text" || fail "sales line not in the header under its caption"
! grep -qF "Sobra (Kg)" <<<"$text" || fail "leftover column without --leftovers"
# A bad list line beside a good one is the screen's warning and a refusal:
# the map is not printed without it. A negative lot is refused.
run 2 --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --set 'MemoLinhaProdNao=14\nabc' --pdf "$out/prod3.pdf"
grep -qF "Campo Inválido: abc" "$out/stderr" || fail "no warning for a bad list line"
[ ! -e "$out/prod3.pdf" ] || fail "the production map printed without its bad list line"
run 2 --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --set NumLote=-4 --pdf "$out/x.pdf"
run 2 --map producao --company 1 --from 01/03/2026 --to 31/03/2026 --skip-lines 14,x --pdf "$out/x.pdf"

# Any other failure: status 1.
"$host" --batch --conninfo "host=/nonexistent dbname=x" --pdf "$out/x.pdf" >/dev/null 2>&1
[ $? = 1 ] || fail "an unreachable database is not status 1"

[ "$failures" = 0 ] && echo "batch mode: all checks passed"
exit "$failures"
