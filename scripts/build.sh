#!/usr/bin/env bash
# Configures and builds the project into build/ (or $KOVRA_BUILD_DIR).
# Extra arguments go to the cmake configure step (e.g. -DKOVRA_BUILD_BENCH=ON).
# With KOVRA_BUILD_TARGET set (e.g. product: the host, the module and the data
# layer) only that target and what it needs is built.
# KOVRA_SANITIZE=address,undefined in the environment builds with those
# sanitizers (use a build folder of its own: KOVRA_BUILD_DIR).
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

generator=()
if [ ! -f "$KOVRA_BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
sanitize=()
[ -z "${KOVRA_SANITIZE:-}" ] || sanitize=("-DKOVRA_SANITIZE=$KOVRA_SANITIZE")
cmake -S "$KOVRA_ROOT" -B "$KOVRA_BUILD_DIR" "${generator[@]}" "${sanitize[@]}" "$@" >/dev/null
cmake --build "$KOVRA_BUILD_DIR" -j "$(nproc)" ${KOVRA_BUILD_TARGET:+--target "$KOVRA_BUILD_TARGET"}
