#!/usr/bin/env bash
# The filing pack's stock map against the stock map run alone (batch mode,
# --map estoque) over the same month of the test plant: the pack takes its
# sources' rows from the maps that ran before it, and its CSV must be the
# same, byte for byte, as the one the stand-alone run writes from a second
# reading of every source.
set -u
host=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" --pack "$out/pack" --company 1 --month 03/2026 \
  >"$out/stdout" 2>"$out/stderr" || { fail "pack status $?"; sed 's/^/  stderr: /' "$out/stderr"; }
env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --map estoque --company 1 \
  --from 01/03/2026 --to 31/03/2026 --pdf "$out/estoque.pdf" --csv "$out/estoque.csv" \
  >"$out/stdout" 2>"$out/stderr" || { fail "stand-alone stock status $?"; sed 's/^/  stderr: /' "$out/stderr"; }
[ "$(wc -l <"$out/estoque.csv")" -gt 1 ] || fail "the stand-alone stock map has no rows"
cmp "$out/pack/07-estoque.csv" "$out/estoque.csv" || fail "the pack's stock CSV differs from the stand-alone run's"
# The other maps of the pack: each of the five sources was printed, so the
# stock map had rows to take from every one that has any.
for map in 02-recebimento-interestadual 04-vendas-interestaduais 06-producao; do
  [ -s "$out/pack/$map.csv" ] || fail "the pack wrote no $map.csv"
done
[ "$failures" = 0 ] && echo "pack stock test passed"
exit "$failures"
