#!/usr/bin/env bash
# The quarterly sample on the test plant (first quarter of 2026, its three
# monthly packs): the draw repeated by its seed and taken from days with
# movement only, the days given instead, the document and its sums, a
# carcass weighing and an order item edited after filing named with their
# records (status 4),
# and what is refused: a quarter written otherwise, packs of another company
# or period (2), a pack missing, changed or not registered (1), an output
# folder that cannot take the document (2). The packs are never written.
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
packs_state() { for p in "$out"/p1 "$out"/p2 "$out"/p3; do (cd "$p" && ls -l --time-style=full-iso && sha256sum -- *); done; }

for m in 1 2 3; do
  host_run 0 --pack "$out/p$m" --company 1 --month "0$m/2026"
done
packs=$out/p1,$out/p2,$out/p3
before=$(packs_state)
doc=amostra-1-2026

# The days with slaughter or sales in the filed packs, as dd/mm/yyyy.
moving=$(for p in "$out"/p?; do
  for f in "$p"/01-abate.csv "$p"/04-vendas-interestaduais.csv "$p"/05-vendas-internacionais.csv; do
    [ -f "$f" ] && tail -n +2 "$f" | cut -c1-10
  done
done | sort -u | awk -F- '{ print $3 "/" $2 "/" $1 }')
[ "$(wc -l <<<"$moving")" -gt 10 ] || fail "the test quarter has too few days with movement: $moving"

# The draw: ten days, each with movement, the same for the same seed, the
# seed printed in the document; status 0 on records unchanged.
days_of() { sed -n 's/^amostra,,dias,"\{0,1\}\([^"]*\)"\{0,1\},.*/\1/p' "$1"; }
host_run 0 --sample "$out/a" --company 1 --quarter 1/2026 --packs "$packs" --seed 4242
first=$(days_of "$out/a/$doc.csv")
[ "$(tr ',' '\n' <<<"$first" | grep -c .)" = 10 ] || fail "the draw is not ten days: $first"
for d in $(tr -d ' ' <<<"$first" | tr ',' ' '); do
  grep -qx "$d" <<<"$moving" || fail "the draw took $d, a day without slaughter or sales"
done
grep -q "^amostra,,escolha,.*semente 4242" "$out/a/$doc.csv" || fail "the seed is not in the document: $(grep escolha "$out/a/$doc.csv")"
host_run 0 --sample "$out/b" --company 1 --quarter 1/2026 --packs "$packs" --seed 4242
[ "$(days_of "$out/b/$doc.csv")" = "$first" ] || fail "the same seed drew other days: $(days_of "$out/b/$doc.csv") against $first"
host_run 0 --sample "$out/c" --company 1 --quarter 1/2026 --packs "$packs" --seed 4243
[ "$(days_of "$out/c/$doc.csv")" != "$first" ] || fail "another seed drew the same days: $first"
# Without a seed, the one drawn is printed and repeats the draw.
host_run 0 --sample "$out/d" --company 1 --quarter 1/2026 --packs "$packs" --days 3
seed=$(sed -n 's/^sorteio: semente \([0-9]*\),.*/\1/p' "$out/stdout")
[ -n "$seed" ] || fail "no seed printed: $(cat "$out/stdout")"
host_run 0 --sample "$out/e" --company 1 --quarter 1/2026 --packs "$packs" --days 3 --seed "$seed"
[ "$(days_of "$out/e/$doc.csv")" = "$(days_of "$out/d/$doc.csv")" ] || fail "the seed printed does not repeat the draw"

# The document: a summary line per day and the month, every line of the
# slaughter map of a day drawn, the sums over both files, PDF/A.
[ "$(grep -c '^resumo,' "$out/a/$doc.csv")" = 11 ] || fail "not a summary line per day and one for the month"
(cd "$out/a" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
[ "$(cut -c67- "$out/a/SHA256SUMS" | tr '\n' ' ')" = "$doc.csv $doc.pdf " ] || fail "SHA256SUMS does not name both files: $(cat "$out/a/SHA256SUMS")"
pdfinfo -meta "$out/a/$doc.pdf" | grep -q "<pdfaid:part>1</pdfaid:part>" || fail "the document is not PDF/A"
pdffonts "$out/a/$doc.pdf" | tail -n +3 | awk '$(NF-4) != "yes" { bad = 1 } END { exit bad }' || fail "a font is not embedded"
pdftotext -layout "$out/a/$doc.pdf" - | grep -q "Pela inspeção (SIF)" || fail "the signature block is not in the PDF"
day1=$(tr -d ' ' <<<"$first" | cut -d, -f1)
iso=$(awk -F/ '{ print $3 "-" $2 "-" $1 }' <<<"$day1")
filed=$(cat "$out"/p?/01-abate.csv | grep -c "^$iso,")
shown=$(grep -c "^linha,$day1,01-abate," "$out/a/$doc.csv")
[ "$filed" = "$shown" ] || fail "$day1: $filed slaughter rows filed, $shown in the sample"
[ "$(grep -c ',confere,' "$out/a/$doc.csv")" = "$(grep -c '^linha,' "$out/a/$doc.csv")" ] || fail "a line differs on unchanged records"

# The month of the other maps: every filed row of the production and stock
# maps of March, when --month names it; the quarter's first month otherwise.
host_run 0 --sample "$out/m" --company 1 --quarter 1/2026 --packs "$packs" --dates 02/03/2026 --month 03/2026
for map in 06-producao 07-estoque; do
  filed=$(($(wc -l <"$out/p3/$map.csv") - 1))
  shown=$(grep -c "^linha,03/2026,$map," "$out/m/$doc.csv")
  [ "$filed" -gt 0 ] && [ "$filed" = "$shown" ] || fail "$map of 03/2026: $filed rows filed, $shown in the sample"
done
grep -q "^resumo,01/2026," "$out/a/$doc.csv" || fail "without --month the month is not the quarter's first"

# The days given instead of a draw.
host_run 0 --sample "$out/f" --company 1 --quarter 1/2026 --packs "$packs" --dates 02/03/2026,01/02/2026
[ "$(days_of "$out/f/$doc.csv")" = "01/02/2026, 02/03/2026" ] || fail "the days given are not the sample's: $(days_of "$out/f/$doc.csv")"

# A carcass weighing edited after filing: its line differs, with the
# weighing named with both weights, status 4; put back, status 0.
row=$(tail -n +2 "$out/p3/01-abate.csv" | tr -d '\r' | awk -F, '{ n[$1 FS $2]++; r[$1 FS $2] = $0 } END { for (k in n) if (n[k] == 1) { print r[k]; exit } }')
day=$(cut -d, -f1 <<<"$row"); seq=$(cut -d, -f2 <<<"$row"); weight=$(cut -d, -f6 <<<"$row")
carcass=$(kovra_psql_admin "$testdb" -At -c "SELECT min(c.id_carcaca_pesagem) FROM kovra_pec.carcaca_pesagem c JOIN kovra_pec.lote_abate l USING (id_lote_abate) WHERE l.data::date = DATE '$day' AND l.sequencia = $seq")
old=$(kovra_psql_admin "$testdb" -At -c "SELECT peso1 FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $carcass")
restore="UPDATE kovra_pec.carcaca_pesagem SET peso1 = $old WHERE id_carcaca_pesagem = $carcass"
kovra_psql_admin "$testdb" -c "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = $carcass" >/dev/null
shown_day=$(awk -F- '{ print $3 "/" $2 "/" $1 }' <<<"$day")
host_run 4 --sample "$out/g" --company 1 --quarter 1/2026 --packs "$packs" --dates "$shown_day"
newweight=$(awk -v w="$weight" 'BEGIN { print w + 7 }')
grep -q "^  01-abate: DATA=$day, SEQUENCIA=$seq, .*: difere: PESO_TOTAL $weight arquivado, $newweight agora" "$out/stdout" ||
  fail "the edited line ($day, lot $seq, $weight -> $newweight kg) is not named: $(cat "$out/stdout")"
# The weighing's kg is both its weights: the change is the 7 kg added.
sed -n "s/^    alterado depois do arquivamento: carcaca_pesagem $carcass (.*): PESO_KG \([0-9.]*\) → \([0-9.]*\)$/\1 \2/p" "$out/stdout" |
  awk '{ d = $2 - $1; n++ } END { exit !(n == 1 && d > 6.9999 && d < 7.0001) }' ||
  fail "the weighing $carcass is not named with both weights: $(cat "$out/stdout")"
tr -d '\r' <"$out/g/$doc.csv" | grep -q "^resumo,$shown_day,.*,1$" || fail "the day's summary does not count one line differing: $(grep '^resumo' "$out/g/$doc.csv")"
grep -q "^registro,$shown_day,01-abate,\"alterado depois do arquivamento: carcaca_pesagem $carcass " "$out/g/$doc.csv" ||
  fail "the CSV does not hold the weighing changed"
[ "$(grep -c ',"\{0,1\}difere: ' "$out/g/$doc.csv")" = 1 ] || fail "not one line differing: $(grep 'difere: ' "$out/g/$doc.csv")"
kovra_psql_admin "$testdb" -c "$restore" >/dev/null && restore=
host_run 0 --sample "$out/g" --company 1 --quarter 1/2026 --packs "$packs" --dates "$shown_day"
# The earlier sample in that folder is replaced whole: its sums check.
(cd "$out/g" && sha256sum --quiet -c SHA256SUMS) || fail "the sample written over an earlier one does not check"
[ "$(grep -c 'difere: ' "$out/g/$doc.csv")" = 0 ] || fail "the weighing put back still differs"

# A sales line beside its order: an interstate row of one order item whose
# day counts (not shown as 0) lists that order; the item edited after
# filing makes the line differ, with the item named, status 4.
sale=$(zcat "$out/p3/04-vendas-interestaduais.registros.csv.gz" | tr -d '\r' |
  awk -F, 'NR > 1 && !/"/ { k = $1 FS $2 FS $3 FS $4 FS $5 FS $6 FS $7; n[k]++; r[k] = $0 }
           END { for (k in n) { split(r[k], f, ","); if (n[k] == 1 && f[8] == "item_pedido" && f[17] == "N") { print r[k]; exit } } }')
if [ -z "$sale" ]; then
  fail "no interstate sales row of a single order item in the test plant's March"
else
  sale_date=$(cut -d, -f1 <<<"$sale"); item=$(cut -d, -f9 <<<"$sale"); order=$(cut -d, -f10 <<<"$sale")
  kg=$(cut -d, -f18 <<<"$sale")
  sale_day=$(cut -c1-10 <<<"$sale_date" | awk -F- '{ print $3 "/" $2 "/" $1 }')
  host_run 0 --sample "$out/s" --company 1 --quarter 1/2026 --packs "$packs" --dates "$sale_day"
  grep -q "^linha,$sale_day,04-vendas-interestaduais,\"DATA_FATURAMENTO=$sale_date, .*,QUANTIDADE $kg,QUANTIDADE $kg,confere," "$out/s/$doc.csv" ||
    fail "the sales row of $sale_date ($kg kg) is not in the sample: $(grep "^linha,$sale_day,04-" "$out/s/$doc.csv")"
  grep -q "^registro,$sale_day,04-vendas-interestaduais,\"\{0,1\}item_pedido: 1 registro; PEDIDO $order; " "$out/s/$doc.csv" ||
    fail "the sales row of $sale_date does not list its order $order: $(grep "^registro,$sale_day,04-" "$out/s/$doc.csv")"
  old=$(kovra_psql_admin "$testdb" -At -c "SELECT quantidade_peso FROM kovra_ven.item_pedido WHERE sequencial_item_pedido = $item")
  restore="UPDATE kovra_ven.item_pedido SET quantidade_peso = $old WHERE sequencial_item_pedido = $item"
  kovra_psql_admin "$testdb" -c "UPDATE kovra_ven.item_pedido SET quantidade_peso = quantidade_peso + 5 WHERE sequencial_item_pedido = $item" >/dev/null
  host_run 4 --sample "$out/s" --company 1 --quarter 1/2026 --packs "$packs" --dates "$sale_day"
  sed -n "s/^  04-vendas-interestaduais: DATA_FATURAMENTO=$sale_date, .*: difere: QUANTIDADE \([0-9.]*\) arquivado, \([0-9.]*\) agora$/\1 \2/p" "$out/stdout" |
    awk -v kg="$kg" '{ d = $2 - $1; n++; f = $1 } END { exit !(n == 1 && f == kg && d > 4.9999 && d < 5.0001) }' ||
    fail "the edited sales line ($sale_date, $kg kg + 5) is not named: $(cat "$out/stdout")"
  sed -n "s/^    alterado depois do arquivamento: item_pedido $item (PEDIDO $order, .*): PESO_KG \([0-9.]*\) → \([0-9.]*\)$/\1 \2/p" "$out/stdout" |
    awk '{ d = $2 - $1; n++ } END { exit !(n == 1 && d > 4.9999 && d < 5.0001) }' ||
    fail "the order item $item is not named with both weights: $(cat "$out/stdout")"
  [ "$(grep -c ',"\{0,1\}difere: ' "$out/s/$doc.csv")" = 1 ] || fail "not one line differing: $(grep 'difere: ' "$out/s/$doc.csv")"
  kovra_psql_admin "$testdb" -c "$restore" >/dev/null && restore=
fi

# Refused before any work: the command line, the packs' company and period,
# the output folder.
cp -a "$out/p1" "$out/other"
sed -i '2,$ s/,1,01\/01\/2026,31\/01\/2026,/,2,01\/01\/2026,31\/01\/2026,/' "$out/other/resumo.csv"
(cd "$out/other" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)
cp -a "$out/p1" "$out/changed"
printf 'x' >>"$out/changed/00-capa.pdf"
cp -a "$out/p1" "$out/unregistered"
printf 'x' >>"$out/unregistered/00-capa.pdf"
(cd "$out/unregistered" && ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)
mkdir -p "$out/notsums" && touch "$out/file" && mkdir -p "$out/squat/$doc.pdf"
while IFS='|' read -r expected said args; do
  [ -n "$expected" ] || continue
  rm -rf "$out/o"
  eval "set -- $args"
  host_run "$expected" "$@"
  grep -qF -- "$said" "$out/stderr" "$out/stdout" || fail "'$said' not said for: $args: $(cat "$out/stderr")"
  [ "$expected" = 1 ] && [ -e "$out/o/$doc.pdf" ] && fail "a document was written for: $args"
done <<CASES
2|não é um trimestre escrito q/aaaa|--sample "$out/o" --quarter 01/2026 --packs "$packs"
2|não é um trimestre escrito q/aaaa|--sample "$out/o" --quarter 5/2026 --packs "$packs"
2|não é um trimestre escrito q/aaaa|--sample "$out/o" --quarter 2026-1 --packs "$packs"
2|precisa de --quarter|--sample "$out/o" --packs "$packs"
2|precisa de --packs|--sample "$out/o" --quarter 1/2026
2|são três pacotes|--sample "$out/o" --quarter 1/2026 --packs "$out/p1,$out/p2"
2|não de um mês do trimestre 2/2026|--sample "$out/o" --quarter 2/2026 --packs "$packs"
2|são pacotes do mesmo mês|--sample "$out/o" --quarter 1/2026 --packs "$out/p1,$out/p1,$out/p3"
2|é um pacote da empresa 2, não da 1|--sample "$out/o" --quarter 1/2026 --packs "$out/other,$out/p2,$out/p3"
2|é um pacote da empresa 1, não da 2|--sample "$out/o" --company 2 --quarter 1/2026 --packs "$packs"
2|não vão juntas|--sample "$out/o" --quarter 1/2026 --packs "$packs" --seed 1 --dates 02/03/2026
2|--days deve ser|--sample "$out/o" --quarter 1/2026 --packs "$packs" --days 0
2|--seed deve ser|--sample "$out/o" --quarter 1/2026 --packs "$packs" --seed -3
2|não é uma data escrita dd/mm/aaaa|--sample "$out/o" --quarter 1/2026 --packs "$packs" --dates 2/3/2026
2|--dates: 01/04/2026 não é um dia do trimestre 1/2026|--sample "$out/o" --quarter 1/2026 --packs "$packs" --dates 01/04/2026
2|--month: 04/2026 não é um mês do trimestre|--sample "$out/o" --quarter 1/2026 --packs "$packs" --month 04/2026
2|existe e não é uma pasta|--sample "$out/file" --quarter 1/2026 --packs "$packs"
2|existe e não é um arquivo comum|--sample "$out/squat" --quarter 1/2026 --packs "$packs"
2|é a pasta de um dos pacotes|--sample "$out/p2" --quarter 1/2026 --packs "$packs"
2|--quarter não é uma opção de --pack|--pack "$out/o" --quarter 1/2026
1|o pacote $out/missing não existe|--sample "$out/o" --quarter 1/2026 --packs "$out/missing,$out/p2,$out/p3"
1|alterado desde que o pacote foi arquivado|--sample "$out/o" --quarter 1/2026 --packs "$out/changed,$out/p2,$out/p3"
1|não tem SHA256SUMS|--sample "$out/o" --quarter 1/2026 --packs "$out/notsums,$out/p2,$out/p3"
1|não é nenhum pacote registrado|--sample "$out/o" --quarter 1/2026 --packs "$out/unregistered,$out/p2,$out/p3"
CASES

# The packs were only read.
[ "$(packs_state)" = "$before" ] || fail "a pack folder changed"

[ "$failures" = 0 ] && echo "every sample case passed"
exit $((failures > 0))
