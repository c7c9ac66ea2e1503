#!/usr/bin/env bash
# The month's filing pack on the large plant: the whole `kovra-host --pack`
# over one month (December 2026 in kovra_bench unless told), one run, with
# each map's time split into its statements, its pages and its PDF (the
# host's KOVRA_TIMINGS=1 lines). "other" is the rest of the map's time: the
# screen opening and its checks, the CSV, the files put in place.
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

bash "$KOVRA_ROOT/scripts/build.sh" >/dev/null
if ! kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$database'" | grep -q 1; then
  bash "$KOVRA_ROOT/bench/load_large.sh"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
started=$(date +%s.%N)
KOVRA_TIMINGS=1 QT_QPA_PLATFORM=offscreen "$KOVRA_BUILD_DIR/bin/kovra-host" --conninfo "$(kovra_conninfo "$database")" \
  --pack "$out/pack" --company "$company" --month "$month" >/dev/null 2>"$out/stderr" || status=$?
finished=$(date +%s.%N)

echo "== the filing pack of $month, company $company, in $database (exit status $status)"
awk -v wall="$(echo "$finished - $started" | bc)" '
  # 01-abate: printed, 45000 rows (12.3 s)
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
    printf "whole run (start-up, connection, settings, summary included): %.3f s\n", wall
  }' "$out/stderr"
grep -v -e ' timings: ' -e '^[0-9][0-9]-[a-z-]*: ' "$out/stderr" | sed 's/^/  stderr: /' || true
