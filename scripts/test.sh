#!/usr/bin/env bash
# The test command: makes sure the cluster runs (creating it when
# missing), builds, rebuilds the test database with the small demo plant at
# fixed dates, and runs ctest. Extra arguments go to ctest.
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

bash "$KOVRA_ROOT/scripts/deps.sh"
bash "$KOVRA_ROOT/scripts/pg.sh" ensure
bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_WERROR=ON

bash "$KOVRA_ROOT/hostdb/apply.sh" "$KOVRA_TEST_DB" --recreate
bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$KOVRA_TEST_DB" --size small --seed 1 --ref-date 2026-03-01 --days 31

eval "$(bash "$KOVRA_ROOT/scripts/pg.sh" env)"
cd "$KOVRA_BUILD_DIR"
ctest --output-on-failure -j 2 "$@"
