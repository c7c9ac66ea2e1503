#!/usr/bin/env bash
# Runs statement_ratio against the large plant (database kovra_bench; when it
# is missing, says the command that loads it). Without arguments it measures the
# example pair in bench/statements/; a map's issue passes its own:
#   bench/statement_ratio.sh --statement S.sql --baseline B.sql --param ...
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
kovra_require_bench_db statement_ratio kovra_bench
ref=$(kovra_psql_admin kovra_bench -tAc "SELECT to_char(min(data), 'YYYY-MM-DD') FROM kovra_pec.lote_abate")
last=$(kovra_psql_admin kovra_bench -tAc "SELECT to_char(max(data), 'YYYY-MM-DD') FROM kovra_pec.lote_abate")
if [ $# -eq 0 ]; then
  set -- --statement "$KOVRA_ROOT/bench/statements/lot_entries_by_day.sql" \
         --baseline "$KOVRA_ROOT/bench/statements/lot_entries_read.sql" \
         --param "DATA_INICIAL=date:$ref" --param "DATA_FINAL=date:$last"
fi
"$KOVRA_BUILD_DIR/bin/statement_ratio" --conninfo "$(kovra_conninfo kovra_bench)" "$@"
