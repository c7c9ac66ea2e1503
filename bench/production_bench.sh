#!/usr/bin/env bash
# The production map statement ("Automática", the screen's own file, blocks
# switched off as a run without filters leaves them) on the large plant for
# December 2026, company 1, against the scan floor (reading the period's lot
# entries and weighings), the joined rows (bench/statements/production_joined_rows.sql:
# the map's rows read, filtered and joined without grouping), the plain form
# (bench/statements/production_plain.sql) and the same month on
# kovra_bench_year (a year of history), and the twelve months of 2026 there.
# Then both templates' rows, under six filter sets, on the month, the year's
# same month and its twelve months, against their references
# (bench/statements/production_*_reference.sql: the statements as they stood
# before their rows were grouped by category and SIF group alone), by the md5
# of the sorted rows; a difference makes the exit status 1. Both databases
# need the schema's current indexes (hostdb/apply.sh adds a missing one);
# KOVRA_BENCH_DB and KOVRA_BENCH_YEAR_DB name other copies. Builds into
# build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/production_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
month_db=${KOVRA_BENCH_DB:-kovra_bench}
year_db=${KOVRA_BENCH_YEAR_DB:-kovra_bench_year}
for db in "$month_db" "$year_db"; do kovra_require_bench_db production_bench "$db"; done
year=(--year-conninfo "$(kovra_conninfo "$year_db")" --twelve-months 2026-01-01:2026-12-31)
exec "$KOVRA_BUILD_DIR/bin/production_bench" --conninfo "$(kovra_conninfo "$month_db")" "${year[@]}" \
  --map "$KOVRA_ROOT/src/reports/sigsif/sql/Q_MapaProdAuto.sql" \
  --floor "$KOVRA_ROOT/bench/statements/production_floor.sql" \
  --joined "$KOVRA_ROOT/bench/statements/production_joined_rows.sql" \
  --check "automatic=$KOVRA_ROOT/src/reports/sigsif/sql/Q_MapaProdAuto.sql=$KOVRA_ROOT/bench/statements/production_auto_reference.sql" \
  --check "manual=$KOVRA_ROOT/src/reports/sigsif/sql/Q_MapaProdManual.sql=$KOVRA_ROOT/bench/statements/production_manual_reference.sql" \
  --plain "$KOVRA_ROOT/bench/statements/production_plain.sql" \
  --param CODIGO_EMPRESA=float:1 --param CODIGO_INSP=float:0 --param CODIGO_CATEGORIA=float:0 \
  --param operacao=string:P --param especie_movimento=string:PRD --param ID_LOCAL_PRODUCAO=string: \
  --param DATA_INICIAL=date:2026-12-01 --param DATA_FINAL=date:2026-12-31 "$@"
