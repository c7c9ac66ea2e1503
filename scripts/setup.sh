#!/usr/bin/env bash
# The main job: installs what is missing, builds, creates and starts the
# PostgreSQL cluster (one of Debian's as root, see scripts/pg.sh), creates the
# database with the demo plant of the current month and runs the demo. Safe to run again: the cluster is reused
# and the demo plant reloaded.
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

bash "$KOVRA_ROOT/scripts/deps.sh"
# The demo needs the product alone; the tests are built by the test command.
# Both configure the same way, so the test command reuses what this built
# instead of compiling the product again under other flags.
KOVRA_BUILD_TARGET=product bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_WERROR=ON
bash "$KOVRA_ROOT/scripts/pg.sh" ensure
bash "$KOVRA_ROOT/hostdb/apply.sh" "$KOVRA_DB"
bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$KOVRA_DB" --size small
bash "$KOVRA_ROOT/scripts/demo.sh"
