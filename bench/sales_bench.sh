#!/usr/bin/env bash
# The interstate and international sales map statements on the large plant
# (kovra_bench, one month), December 2026, all the user's companies: against
# reading the period's orders and items (the floor), against the maps' plain
# form (bench/statements/sales_*_plain.sql), and the same month in
# kovra_bench_year (365 days from 2026-01-01), whose history must not slow a
# month down. Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/sales_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

for db in kovra_bench kovra_bench_year; do kovra_require_bench_db sales_bench "$db"; done
[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
exec "$KOVRA_BUILD_DIR/bin/sales_bench" \
  --month "$(kovra_conninfo kovra_bench)" --year "$(kovra_conninfo kovra_bench_year)" \
  --sql-dir "$KOVRA_ROOT/src/reports/sigsif/sql" --bench-dir "$KOVRA_ROOT/bench/statements" \
  --from 2026-12-01 --to 2026-12-31 "$@"
