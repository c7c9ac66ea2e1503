#!/usr/bin/env bash
# The receiving maps' statements (the screen's own files) on the large plant,
# December 2026, all companies, closed receptions of every type (the screen's
# defaults), each printing from one run:
#  - statement / floor: against reading the period's receptions, their items
#    and the SIF of origin of each item's box (the lookup the maps make for
#    every item);
#  - statement / plain form: against the map written level by level
#    (bench/statements/receiving_*_plain.sql);
#  - year db / month db: the same month in kovra_bench_year (a year of
#    history: bench/load_large.sh --year) against
#    kovra_bench (the month alone);
#  - the part "items": the period's receptions and items alone.
# Both databases need the schema's current indexes (hostdb/apply.sh adds a
# missing one); KOVRA_BENCH_DB and KOVRA_BENCH_YEAR_DB name other copies.
# Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/receiving_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
month_db=${KOVRA_BENCH_DB:-kovra_bench}
year_db=${KOVRA_BENCH_YEAR_DB:-kovra_bench_year}
for db in "$month_db" "$year_db"; do kovra_require_bench_db receiving_bench "$db"; done

params=(--param codigo_empresa=float:0 --param CODIGO_INSP=float:0 --param CODIGO_CATEGORIA=float:0
        --param abertos=float:0 --param encerrados=float:1 --param Todos1=float:1
        --param TRANSF_P=float:1 --param RETORNO_E=float:1 --param TRANSF_T=float:1
        --param COMP_P=float:1 --param RETORNO_A=float:1 --param PROD_R=float:1 --param Todos2=float:0
        --param data_inicial=date:2026-12-01 --param data_final=date:2026-12-31)
for map in Est:interstate Imp:import; do
  echo "== ${map##*:} receiving map, 01/12/2026 to 31/12/2026"
  "$KOVRA_BUILD_DIR/bin/map_ratios" --conninfo "$(kovra_conninfo "$month_db")" \
    --year-conninfo "$(kovra_conninfo "$year_db")" \
    --statement "$KOVRA_ROOT/src/reports/sigsif/sql/Q_RelMapaRec${map%%:*}.sql" \
    --floor "$KOVRA_ROOT/bench/statements/receiving_floor.sql" \
    --plain "$KOVRA_ROOT/bench/statements/receiving_${map##*:}_plain.sql" \
    --part "items=$KOVRA_ROOT/bench/statements/receiving_items.sql" \
    --name "${map##*:} receiving" \
    "${params[@]}" "$@"
done
