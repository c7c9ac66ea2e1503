#!/usr/bin/env bash
# Batch mode's receiving maps on the test plant (March 2026): both maps to PDF
# and CSV, the situation and type options, and their refusals.
set -u
host=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # expected-status args...
  local expected=$1; shift
  env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 \
    --from 01/03/2026 --to 31/03/2026 "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected for: $*"; sed 's/^/  stderr: /' "$out/stderr"
  fi
}
# The weight column's total, with three decimals.
total() { awk -F, 'NR > 1 { s += $NF } END { printf "%.3f\n", s }' "$1"; }
# The same in the report's format: 1.234,500.
report_total() {
  total "$1" | awk -F. '{ i = $1; o = ""; while (length(i) > 3) { o = "." substr(i, length(i) - 2) o; i = substr(i, 1, length(i) - 3) } print i o "," $2 }'
}

# Interstate: PDF and CSV with the map's columns, never a foreign supplier.
run 0 --map recebimento-interestadual --pdf "$out/est.pdf" --csv "$out/est.csv"
text=$(pdftotext -layout "$out/est.pdf" - 2>/dev/null)
for expected in "Mapa de Recebimento de Produtos e Matéria-Prima Interestadual" "01/03/2026 à 31/03/2026" \
                "Tipo:" "Situação:" "Município" "Peso (Kg)" "TOTAL"; do
  grep -qF "$expected" <<<"$text" || fail "interstate PDF lacks '$expected'"
done
header=$(head -1 "$out/est.csv" | tr -d '\r')
[ "$header" = "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,MUNICIPIO,UF,QUANTIDADE" ] ||
  fail "interstate CSV header: $header"
[ "$(($(wc -l <"$out/est.csv") - 1))" -gt 0 ] || fail "interstate CSV has no rows"
awk -F, 'NR > 1 && ($7 != "ESTABELECIMENTO" || $10 == "EX") { bad = 1 } END { exit bad }' "$out/est.csv" ||
  fail "interstate CSV holds a foreign supplier"
grep -E "^ *TOTAL" <<<"$text" | grep -qF "$(report_total "$out/est.csv")" ||
  fail "interstate PDF total is not $(report_total "$out/est.csv")"

# Import: the country in place of municipality and state.
run 0 --map recebimento-importacao --pdf "$out/imp.pdf" --csv "$out/imp.csv"
text=$(pdftotext -layout "$out/imp.pdf" - 2>/dev/null)
for expected in "Mapa de Recebimento de Produtos e Matéria-Prima Importação" "Pais" "ESTABELECIMENTO ESTRANGEIRO" "TOTAL"; do
  grep -qF "$expected" <<<"$text" || fail "import PDF lacks '$expected'"
done
header=$(head -1 "$out/imp.csv" | tr -d '\r')
[ "$header" = "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,PAIS,QUANTIDADE" ] ||
  fail "import CSV header: $header"
[ "$(($(wc -l <"$out/imp.csv") - 1))" -gt 0 ] || fail "import CSV has no rows"

# Situations and types: the listed boxes exactly, so disjoint choices add up
# to the whole. Closed is the default; open and closed together take more.
run 0 --map recebimento-interestadual --situation abertos --pdf "$out/o.pdf" --csv "$out/open.csv"
run 0 --map recebimento-interestadual --situation abertos --situation encerrados --pdf "$out/b.pdf" --csv "$out/both.csv"
sum=$(awk -v a="$(total "$out/open.csv")" -v b="$(total "$out/est.csv")" 'BEGIN { printf "%.3f\n", a + b }')
[ "$sum" = "$(total "$out/both.csv")" ] || fail "open $(total "$out/open.csv") + closed $(total "$out/est.csv") is not both $(total "$out/both.csv")"
[ "$(total "$out/open.csv")" != "0.000" ] || fail "no open reception in the month"
run 0 --map recebimento-interestadual --type E --type N --type X --pdf "$out/t1.pdf" --csv "$out/t1.csv"
run 0 --map recebimento-interestadual --type C --type A --type R --pdf "$out/t2.pdf" --csv "$out/t2.csv"
sum=$(awk -v a="$(total "$out/t1.csv")" -v b="$(total "$out/t2.csv")" 'BEGIN { printf "%.3f\n", a + b }')
[ "$sum" = "$(total "$out/est.csv")" ] || fail "types E N X $(total "$out/t1.csv") + C A R $(total "$out/t2.csv") is not all $(total "$out/est.csv")"
[ "$(total "$out/t1.csv")" != "0.000" ] && [ "$(total "$out/t2.csv")" != "0.000" ] || fail "a type half is empty"
# The same through the boxes' names: --type C is the purchase box alone.
run 0 --map recebimento-importacao --type C --pdf "$out/c1.pdf" --csv "$out/c1.csv"
run 0 --map recebimento-importacao --untick chkTransP --untick chkRetEst --untick chkTransTri --untick chkRetArm \
  --untick chkProdRast --pdf "$out/c2.pdf" --csv "$out/c2.csv"
cmp -s "$out/c1.csv" "$out/c2.csv" || fail "--type C is not the purchase box alone"

# Refused: a value the option does not take; a box of the receiving group
# without a receiving map (the group is disabled).
run 2 --map recebimento-interestadual --type Z --pdf "$out/x.pdf"
grep -qF -- "--type Z: esperado um de E, N, X, C, A, R" "$out/stderr" || fail "no message for --type Z: $(cat "$out/stderr")"
run 2 --map recebimento-interestadual --situation fechados --pdf "$out/x.pdf"
run 2 --map abate --situation abertos --pdf "$out/x.pdf"
grep -qF "chkAbertos está desabilitado" "$out/stderr" || fail "no message for a disabled situation box: $(cat "$out/stderr")"

# No rows: the map's warning and status 3.
env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 --from 01/01/2001 \
  --map recebimento-importacao --pdf "$out/empty.pdf" >"$out/stdout" 2>"$out/stderr"
[ $? = 3 ] || fail "an empty import map is not status 3"
[ "$(cat "$out/stderr")" = "Mapa de Recebimentos Importação - Nenhuma informação encontrada!" ] ||
  fail "standard error is not the import warning alone: $(cat "$out/stderr")"

[ "$failures" = 0 ] && echo "batch mode, receiving maps: all checks passed"
exit "$failures"
