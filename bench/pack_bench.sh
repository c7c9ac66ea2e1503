#!/usr/bin/env bash
# The month's filing pack on the large plant: the whole `kovra-host --pack`
# over one month (December 2026 in kovra_bench unless told), one run, with
# each map's time split into its statements, its pages and its PDF (the
# host's KOVRA_TIMINGS=1 lines). "other" is the rest of the map's time: the
# screen opening and its checks, the CSV, the files put in place.
#
# Then the pack's proofs, what the pack adds to its maps: the left-out check
# (its statements, its PDF), the cover (with the summary: the time between
# the check and the sums) and SHA256SUMS, and their sum over the maps' time,
# printed as "proofs / maps: R" (target 0.20 or less).
#
# Then the registers: the registros part's time (its statements, the proof
# against the maps' rows, the gzip and the files), "registers / maps: R"
# (target 0.25 or less), the pack's peak memory (GNU time's maximum resident
# size), and each register's size beside its map's CSV;
# then the verify of the pack just made, unchanged (its own time, from the
# check of the sums to the last map compared, as the maps' lines leave the
# start-up out), over the maps' time: "verify / maps: R" (target 1.5 or less).
#
# Then the pack's floor: its distinct statements over the plant's data (the
# slaughter, both receiving, both sales and the production maps, the product
# listing and the left-out check's six) each run once alone on one
# connection (bench/statements_once.cpp), plus the plain PDF writer's time
# for the pack's pages (QPdfWriter drawing the texts directly, a page's time
# from bench/report_pdf_bench.cpp, times the pages of the pack's PDFs). The
# pack is its maps and its proofs; printed as "pack / floor: R" (target 1.15
# or less). The stock map's work table and its netting statement count as
# the pack's own work: they have no statement over the plant's data.
#
# Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/pack_bench.sh [--month 12/2026] [--company 1] [--database kovra_bench]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

month=12/2026
company=1
database=kovra_bench
while [ $# -gt 0 ]; do
  case $1 in
    --month) month=$2; shift 2 ;;
    --company) company=$2; shift 2 ;;
    --database) database=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
kovra_require_bench_db pack_bench "$database"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
started=$(date +%s.%N)
# The pack's peak memory (resident, kB) from GNU time where it is installed.
peak=()
[ ! -x /usr/bin/time ] || peak=(/usr/bin/time -f %M -o "$out/peak")
KOVRA_TIMINGS=1 QT_QPA_PLATFORM=offscreen "${peak[@]}" "$KOVRA_BUILD_DIR/bin/kovra-host" --conninfo "$(kovra_conninfo "$database")" \
  --pack "$out/pack" --company "$company" --month "$month" >/dev/null 2>"$out/stderr" || status=$?
finished=$(date +%s.%N)

echo "== the filing pack of $month, company $company, in $database (exit status $status)"
awk -v wall="$(echo "$finished - $started" | bc)" -v check="09-conferencia" '
  # pack files timings: after the check 0.412 s, sums 0.031 s
  /^pack files timings: / { between = $7; sums = $10; next }
  # registros timings: statement 0.070 s, total 0.086 s
  /^registros timings: / { rstatement = $4; rtotal = $7; next }
  # 09-conferencia timings: statement 1.2 s, pages 0.1 s, pdf 0.2 s, total 1.6 s
  $1 == check && / timings: / {
    cstatement = $4; cpages = $7; cpdf = $10; ctotal = $13
    next
  }
  # 01-abate: impresso, 45000 linhas (12.3 s)
  / timings: / {
    map = $1
    statement[map] = $4; pages[map] = $7; pdf[map] = $10; total[map] = $13
    order[++n] = map
    next
  }
  /^[0-9][0-9]-[a-z-]*: / {
    map = $1; sub(/:$/, "", map)
    line = $0; sub(/^[^:]*: /, "", line); sub(/ \([0-9.]* s\)$/, "", line)
    outcome[map] = line
  }
  END {
    printf "%-32s %-22s %11s %9s %9s %9s %9s\n", "map", "outcome", "statement", "pages", "pdf", "other", "total"
    for (i = 1; i <= n; ++i) {
      m = order[i]
      other = total[m] - statement[m] - pages[m] - pdf[m]
      printf "%-32s %-22s %11.3f %9.3f %9.3f %9.3f %9.3f\n", m, outcome[m], statement[m], pages[m], pdf[m], other, total[m]
      s += statement[m]; p += pages[m]; d += pdf[m]; o += other; t += total[m]
    }
    printf "%-32s %-22s %11.3f %9.3f %9.3f %9.3f %9.3f\n", "all maps", "", s, p, d, o, t
    printf "%.3f\n", t + ctotal + between + sums > "/dev/fd/3"
    printf "whole run (start-up, connection, settings, summary included): %.3f s\n", wall
    print "== the proofs"
    printf "%-32s %-22s %11.3f %9.3f %9.3f %9.3f %9.3f\n", check " (left-out check)", "", cstatement, cpages, cpdf, ctotal - cstatement - cpages - cpdf, ctotal
    printf "left-out check: %.3f s\n", ctotal
    printf "cover and summary: %.3f s\n", between
    printf "SHA256SUMS: %.3f s\n", sums
    proofs = ctotal + between + sums
    printf "proofs: %.3f s\n", proofs
    printf "maps: %.3f s\n", t
    if (t > 0) printf "proofs / maps: %.3f\n", proofs / t
    print "(target proofs / maps <= 0.20)"
    print "== the registers"
    printf "registers (statements %.3f s, proof, gzip and files %.3f s): %.3f s\n", rstatement, rtotal - rstatement, rtotal
    if (t > 0) printf "registers / maps: %.3f\n", rtotal / t
    print "(target registers / maps <= 0.25)"
  }' "$out/stderr" 3>"$out/total" | tee "$out/summary"
grep -v -e ' timings: ' -e '^[0-9][0-9]-[a-z-]*: ' "$out/stderr" | sed 's/^/  stderr: /' || true
[ ! -s "$out/peak" ] || echo "pack's peak memory: $(( $(tail -1 "$out/peak") / 1024 )) MB"

# Each register's size beside its map's CSV: records, bytes filed (gzip)
# and unpacked.
for register in "$out"/pack/*.registros.csv.gz; do
  [ -e "$register" ] || continue
  name=$(basename "$register" .registros.csv.gz)
  printf '%s: %d registros, %d bytes (%d sem compressão; o CSV do mapa %d bytes, %d linhas)\n' "$name" \
    "$(($(zcat "$register" | wc -l) - 1))" "$(stat -c %s "$register")" "$(zcat "$register" | wc -c)" \
    "$(stat -c %s "$out/pack/$name.csv")" "$(($(wc -l <"$out/pack/$name.csv") - 1))"
done

# The verify of the pack just made, unchanged: its maps run again and
# compared, over the maps' time in the pack.
started=$(date +%s.%N)
verify_status=0
KOVRA_TIMINGS=1 QT_QPA_PLATFORM=offscreen "$KOVRA_BUILD_DIR/bin/kovra-host" --conninfo "$(kovra_conninfo "$database")" \
  --verify-pack "$out/pack" >"$out/verify" 2>&1 || verify_status=$?
finished=$(date +%s.%N)
echo "== the verify of the unchanged pack (exit status $verify_status)"
grep -v -e ': sem alteração' -e '^verify timings: ' "$out/verify" | sed 's/^/  /' || true
# verify timings: sums 0.05 s, maps 1.2 s, total 1.25 s
awk -v wall="$(echo "$finished - $started" | bc)" '
  /^maps: / { maps = $2 }
  /^verify timings: / { vsums = $4; vmaps = $7; vtotal = $10 }
  END {
    printf "verify: sums and copies %.3f s, register and maps %.3f s, total %.3f s (whole run, start-up and connection included: %.3f s)\n", vsums, vmaps, vtotal, wall
    if (maps > 0) printf "verify / maps: %.3f\n", vtotal / maps
    print "(target verify / maps <= 1.5)"
  }' "$out/summary" "$out/verify"

# The month's first and last day, as the pack takes them.
mm=${month%%/*}; yyyy=${month##*/}
first=$(printf '%04d-%02d-01' "$yyyy" "$((10#$mm))")
last=$(date -d "$first +1 month -1 day" +%F)
sql=$KOVRA_ROOT/src/reports/sigsif/sql
check=$KOVRA_ROOT/host/filing/leftout
echo "== the pack's distinct statements, each once alone"
"$KOVRA_BUILD_DIR/bin/statements_once" --conninfo "$(kovra_conninfo "$database")" \
  --statement "slaughter=$sql/Q_RelMapaAbate.sql" \
  --statement "interstate receiving=$sql/Q_RelMapaRecEst.sql" \
  --statement "import receiving=$sql/Q_RelMapaRecImp.sql" \
  --statement "interstate sales=$sql/Q_RelMapaVendEst.sql" \
  --statement "international sales=$sql/Q_RelMapaVendInt.sql" \
  --statement "production=$sql/Q_MapaProdAuto.sql" \
  --statement "product listing=$sql/Q_MAPA_VerificaProdSint.sql" \
  --statement "check, slaughter=$check/LeftOut_Abate.sql" \
  --statement "check, interstate receiving=$check/LeftOut_RecEst.sql" \
  --statement "check, import receiving=$check/LeftOut_RecImp.sql" \
  --statement "check, interstate sales=$check/LeftOut_VendEst.sql" \
  --statement "check, international sales=$check/LeftOut_VendInt.sql" \
  --statement "check, production=$check/LeftOut_Prod.sql" \
  --param "codigo_empresa=float:$company" --param id_linha_producao=float:0 \
  --param "data_inicial=date:$first" --param "data_final=date:$last" \
  --param CODIGO_INSP=float:0 --param CODIGO_CATEGORIA=float:0 \
  --param abertos=float:0 --param encerrados=float:1 --param Todos1=float:1 \
  --param TRANSF_P=float:1 --param RETORNO_E=float:1 --param TRANSF_T=float:1 \
  --param COMP_P=float:1 --param RETORNO_A=float:1 --param PROD_R=float:1 --param Todos2=float:0 \
  --param UF=string:0 --param PAIS=string:0 --param SIT_PED=string:F --param emp_permissao=float:1 --param SIT_OP=string:R \
  --param operacao=string:P --param especie_movimento=string:PRD --param ID_LOCAL_PRODUCAO=string: \
  | tee "$out/statements"
pages=0
for pdf in "$out"/pack/*.pdf; do
  pages=$((pages + $(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')))
done
page_ms=$("$KOVRA_BUILD_DIR/bin/report_pdf_bench" --benchmark_filter=BM_DirectPdf --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk '/^plain PDF writer:/ { print $4 }')
echo "== the pack's floor"
awk -v total="$(cat "$out/total")" -v pages="$pages" -v page_ms="$page_ms" '
  /^distinct statements/ { split($0, a, ": "); sub(/ ms/, "", a[2]); statements = a[2] / 1000 }
  END {
    pdf = pages * page_ms / 1000
    printf "distinct statements, each once alone: %.3f s\n", statements
    printf "plain PDF writer: %d pages at %.2f ms: %.3f s\n", pages, page_ms, pdf
    printf "floor: %.3f s\n", statements + pdf
    printf "pack (maps and proofs): %.3f s\n", total
    printf "pack / floor: %.2f\n(target pack / floor <= 1.15)\n", total / (statements + pdf)
  }' "$out/statements"
