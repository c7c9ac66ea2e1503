#!/usr/bin/env bash
# The filing pack against the plant's history: the pack of December 2026 on
# kovra_bench (the month alone) and on kovra_bench_year (the month inside the
# twelve months of 2026), interleaved, three runs each, and the pack of the
# whole twelve-month period (01/01/2026 to 31/12/2026) on kovra_bench_year.
# Prints, from the medians, each map's and the whole pack's
# "year / month <map>: R" (target 1.1 or less) and "twelve months / month
# pack: R" (target 10 or less). A plant whose lot entries are not stored in
# the order of their production dates reads a month from pages spread over
# the whole history; the README says what to do about it.
#
# Builds into build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/pack_history.sh [--runs 3]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

runs=3
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
kovra_require_bench_db pack_history kovra_bench
kovra_require_bench_db pack_history kovra_bench_year

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One pack: its maps' and its registers' totals (KOVRA_TIMINGS=1 lines) and
# their sum, as "part seconds" lines, into $out/<name>.<run>.
pack() { # name database period-options...
  local name=$1 db=$2 run=$3
  shift 3
  rm -rf "$out/pack"
  KOVRA_TIMINGS=1 QT_QPA_PLATFORM=offscreen "$KOVRA_BUILD_DIR/bin/kovra-host" --conninfo "$(kovra_conninfo "$db")" \
    --pack "$out/pack" --company 1 "$@" >/dev/null 2>"$out/stderr" ||
    { echo "pack_history: the pack on $db failed" >&2; cat "$out/stderr" >&2; exit 1; }
  awk '/ timings: / && $1 != "pack" { t = 0; for (i = 1; i < NF; ++i) if ($i == "total") t = $(i + 1); print $1, t; s += t }
       END { print "pack", s }' "$out/stderr" >"$out/$name.$run"
}

for ((r = 1; r <= runs; ++r)); do
  pack month kovra_bench "$r" --month 12/2026
  pack year kovra_bench_year "$r" --month 12/2026
done
pack twelve kovra_bench_year 1 --from 01/01/2026 --to 31/12/2026

# The median of each map's runs.
median() { # name
  cat "$out/$1".* | awk '{ v[$1] = v[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
    END { for (i = 1; i <= n; ++i) { k = split(substr(v[order[i]], 2), a, " ");
            for (x = 1; x <= k; ++x) for (y = x + 1; y <= k; ++y) if (a[y] < a[x]) { t = a[x]; a[x] = a[y]; a[y] = t }
            print order[i], (k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2) } }'
}
median month >"$out/m"
median year >"$out/y"
median twelve >"$out/t"
echo "== December 2026: the month alone against the month in twelve months of history (medians of $runs runs, seconds)"
join <(sort "$out/m") <(sort "$out/y") |
  awk '{ printf "%-32s month %7.3f  year %7.3f\n", $1, $2, $3; r[++n] = $1; v[$1] = $3 / $2 }
       END { for (i = 1; i <= n; ++i) if (r[i] != "pack")
               printf "year / month %s: %.2f\n(target year / month %s <= 1.1)\n", r[i], v[r[i]], r[i]
             printf "year / month pack: %.2f\n(target year / month pack <= 1.1)\n", v["pack"] }'
echo "== the twelve months of 2026 on kovra_bench_year (one run, seconds)"
sort "$out/t" | awk '{ printf "%-32s %7.3f\n", $1, $2 }'
awk -v twelve="$(awk '$1 == "pack" { print $2 }' "$out/t")" '$1 == "pack" {
  printf "twelve months / month pack: %.2f\n(target twelve months / month pack <= 10)\n", twelve / $2 }' "$out/m"
