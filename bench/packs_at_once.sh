#!/usr/bin/env bash
# Several filing packs at once: 1, 2, 4 and 8 `kovra-host --pack` runs of
# different months of 2026 (January on) started together on the twelve-month
# database kovra_bench_year, each count timed from the first start to the
# last end. Prints the throughput of N packs against one as
# "N packs / 1 pack: R" with its target, 0.75 times the smaller of N and the
# machine's cores, and the cluster's parallel worker settings that bound it
# (scripts/pg.sh sets them from the cores when it creates the cluster).
#
# Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/packs_at_once.sh [--counts "1 2 4 8"] [--database kovra_bench_year]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

counts="1 2 4 8"
database=kovra_bench_year
while [ $# -gt 0 ]; do
  case $1 in
    --counts) counts=$2; shift 2 ;;
    --database) database=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
kovra_require_bench_db packs_at_once "$database"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cores=$(nproc)
echo "== cluster: $(kovra_psql_admin postgres -tAc "SELECT string_agg(name || ' = ' || setting, ', ' ORDER BY name)
  FROM pg_settings WHERE name IN ('max_worker_processes', 'max_parallel_workers', 'max_parallel_workers_per_gather')"); $cores cores"

# Wall seconds for N packs of months 1..N started together.
packs() {
  local n=$1 started finished pids=() status=0
  started=$(date +%s.%N)
  for ((m = 1; m <= n; ++m)); do
    QT_QPA_PLATFORM=offscreen "$KOVRA_BUILD_DIR/bin/kovra-host" --conninfo "$(kovra_conninfo "$database")" \
      --pack "$out/pack-$n-$m" --company 1 --month "$(printf '%02d/2026' "$m")" >/dev/null 2>"$out/stderr-$n-$m" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
  finished=$(date +%s.%N)
  [ "$status" = 0 ] || { echo "packs_at_once: a pack of $n failed (status $status)" >&2; cat "$out"/stderr-"$n"-* >&2; exit 1; }
  rm -rf "$out"/pack-"$n"-*
  echo "$finished - $started" | bc
}

# One warm-up, then the counts; one pack alone again at the end, the median
# of the two single runs being the reference.
packs 1 >/dev/null
declare -A wall
for n in $counts; do
  wall[$n]=$(packs "$n")
  printf '%d packs at once: %.2f s\n' "$n" "${wall[$n]}"
done
again=$(packs 1)
one=$(echo "(${wall[1]:-$again} + $again) / 2" | bc -l)
printf '1 pack alone again: %.2f s; the single pack taken as %.2f s\n' "$again" "$one"
for n in $counts; do
  [ "$n" = 1 ] && continue
  awk -v n="$n" -v w="${wall[$n]}" -v one="$one" -v cores="$cores" 'BEGIN {
    printf "%d packs / 1 pack: %.2f\n(target %d packs / 1 pack >= %.2f)\n", n, (n / w) / (1 / one), n,
           0.75 * (n < cores ? n : cores) }'
done
