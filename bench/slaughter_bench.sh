#!/usr/bin/env bash
# The slaughter map statement (the screen's own file) on the large plant, all
# companies and lines, over one given month (December 2026 unless told):
#
# 1. against the scan floor (reading the period's lots and their carcass
#    weighings) in kovra_bench, the plant loaded for that month alone;
# 2. the same month inside a year of history (kovra_bench_year, 365 days from
#    2026-01-01) against the month alone: the cost should follow the period,
#    not the history kept, so this ratio should stay at or below 1.1;
# 3. the statement's rows against the text it replaced
#    (bench/statements/slaughter_reference.sql) by the md5 of the sorted rows,
#    on both databases, for all companies and for companies 1 and 2; a
#    difference makes the exit status 1.
#
# Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise, so that the
# bench option does not touch the usual build.
#
#   bench/slaughter_bench.sh [--from 2026-12-01 --to 2026-12-31] [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

first=2026-12-01
last=2026-12-31
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --from) first=$2; shift 2 ;;
    --to) last=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

kovra_require_bench_db slaughter_bench kovra_bench
statement=$KOVRA_ROOT/src/reports/sigsif/sql/Q_RelMapaAbate.sql
params=(--param codigo_empresa=float:0 --param id_linha_producao=float:0
        --param "data_inicial=date:$first" --param "data_final=date:$last")

echo "== period $first to $last, month database against its scan floor"
bash "$KOVRA_ROOT/bench/statement_ratio.sh" --statement "$statement" \
  --baseline "$KOVRA_ROOT/bench/statements/slaughter_floor.sql" --name "slaughter / floor" "${params[@]}" "${args[@]}"
echo "(target slaughter / floor <= 3.5)"

if kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = 'kovra_bench_year'" | grep -q 1; then
  echo "== the same month in the year database (statement) against the month database (baseline)"
  "$KOVRA_BUILD_DIR/bin/statement_ratio" --conninfo "$(kovra_conninfo kovra_bench_year)" \
    --baseline-conninfo "$(kovra_conninfo kovra_bench)" \
    --statement "$statement" --baseline "$statement" --name "year / month slaughter" "${params[@]}" "${args[@]}"
  echo "(target year / month slaughter <= 1.1)"
else
  echo "== no database kovra_bench_year: the history ratio is not measured (bash bench/load_large.sh --year loads it)"
fi

echo "== the rows against the statement's former text (bench/statements/slaughter_reference.sql)"
status=0
conn=(--conninfo "month=$(kovra_conninfo kovra_bench)")
if kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = 'kovra_bench_year'" | grep -q 1; then
  conn+=(--conninfo "year=$(kovra_conninfo kovra_bench_year)")
fi
for company in 0 1 2; do
  "$KOVRA_BUILD_DIR/bin/rows_check" "${conn[@]}" --runs 0 \
    --check "slaughter, company $company=$statement=$KOVRA_ROOT/bench/statements/slaughter_reference.sql" \
    --param "codigo_empresa=float:$company" --param id_linha_producao=float:0 \
    --param "data_inicial=date:$first" --param "data_final=date:$last" | grep -v '^rows checked' || status=1
done
[ $status = 0 ] && echo "slaughter rows: all the same" || echo "slaughter rows: DIFFERENCES"
exit $status
