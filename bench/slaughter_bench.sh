#!/usr/bin/env bash
# The slaughter map statement (the screen's own file) against the scan floor
# (reading the period's lots and their carcass weighings) on the large plant,
# all companies and lines, over the month the plant was loaded for (the
# generator adds one lot on each day around it). Builds into build-bench/
# unless KOVRA_BUILD_DIR says otherwise, so that the bench option does not
# touch the usual build.
#
#   bench/slaughter_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

if ! kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = 'kovra_bench'" | grep -q 1; then
  bash "$KOVRA_ROOT/bench/load_large.sh"
fi
first=$(kovra_psql_admin kovra_bench -tAc "SELECT to_char(min(data) + interval '1 day', 'YYYY-MM-DD') FROM kovra_pec.lote_abate")
last=$(kovra_psql_admin kovra_bench -tAc "SELECT to_char(max(data) - interval '1 day', 'YYYY-MM-DD') FROM kovra_pec.lote_abate")
echo "period $first to $last"

exec bash "$KOVRA_ROOT/bench/statement_ratio.sh" \
  --statement "$KOVRA_ROOT/src/reports/sigsif/sql/Q_RelMapaAbate.sql" \
  --baseline "$KOVRA_ROOT/bench/statements/slaughter_floor.sql" \
  --param codigo_empresa=float:0 --param id_linha_producao=float:0 \
  --param "data_inicial=date:$first" --param "data_final=date:$last" "$@"
