#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz, clang with the address and
# undefined-behaviour sanitizers) into their own build folder and runs each
# for the given seconds (default 60), starting from seeds made from the
# project's own statements, layouts and settings. Prints each target's
# executions and any finding (the input is kept under <build>/findings).
# Exit status 1 when any target found something.
#
#   scripts/fuzz.sh [seconds] [target...]      e.g. scripts/fuzz.sh 600 fuzz_sql_lexer
#
# KOVRA_FUZZ_BUILD_DIR: the build folder (default build-fuzz).
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

seconds=${1:-60}
shift || true
build=${KOVRA_FUZZ_BUILD_DIR:-$KOVRA_ROOT/build-fuzz}

# clang and its fuzzer and sanitizer runtimes.
if ! command -v clang++ >/dev/null || [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ]; then
  echo "Installing: clang libclang-rt-14-dev"
  export DEBIAN_FRONTEND=noninteractive
  kovra_sudo apt-get update -qq
  kovra_sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$KOVRA_ROOT" -B "$build" -G Ninja -DKOVRA_FUZZ=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target kovra_fuzzers

# Seeds, made afresh from the repository's files at every run.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_sql_lexer,fuzz_block_switch,fuzz_number_date_texts,fuzz_layout_loader,fuzz_settings,fuzz_numeric_edit,fuzz_batch_options,fuzz_pack_files}
# Small inputs run fast: the statements in pieces of about 2 kB, cut at line
# ends, and each optional block of the templates with its name.
n=0
while IFS= read -r -d '' file; do
  n=$((n + 1))
  split -C 2048 -d -a 3 "$file" "$seeds/fuzz_sql_lexer/$n-"
  for name in $({ grep -o '/\*[A-Za-z0-9_]*(I)\*/' "$file" || true; } | sed 's,^/\*,,; s,(I)\*/$,,' | sort -u); do
    { printf '%s\n' "$name"
      awk -v s="/*$name(I)*/" -v e="/*$name(F)*/" 'index($0, s) { on = 1 } on { print } on && index($0, e) { on = 0 }' "$file"
    } | head -c 4096 > "$seeds/fuzz_block_switch/$n-$name.sql"
  done
done < <(find "$KOVRA_ROOT/src" "$KOVRA_ROOT/hostdb" -name '*.sql' -print0)

n=0
while IFS= read -r -d '' file; do
  n=$((n + 1))
  cp "$file" "$seeds/fuzz_layout_loader/$n.json"
  # Each display format of the layouts, after the double 1234.5.
  { grep -o '"format": *"[^"]*"' "$file" || true; } | sed 's/^"format": *"//; s/"$//' | sort -u | while IFS= read -r format; do
    { printf '\x00\x00\x00\x00\x00\x4a\x93\x40'; printf '%s' "$format"; } > "$seeds/fuzz_number_date_texts/$n-$(printf '%s' "$format" | md5sum | cut -c1-8)"
  done
done < <(find "$KOVRA_ROOT/src" -name '*.json' -print0)
for date in 01/03/2026 31032026 29/02/2024 ' 15/11/2026 '; do
  { printf '\x00\x00\x00\x00\x00\x00\xf0\x3f'; printf '%s' "$date"; } > "$seeds/fuzz_number_date_texts/date-${date//[^0-9]/}"
done

# The settings file as scripts/pg.sh writes it, then with every section the
# module and the host read.
conf=$(sed -n '/<<CONF$/,/^CONF$/p' "$KOVRA_ROOT/scripts/pg.sh" | sed '1d;$d')
printf '%s\n' "$conf" > "$seeds/fuzz_settings/pg"
printf '%s\n' "$conf" '[parameters]' 'DEFAULT COMPANY=2' '[module]' 'time_zone=America/Sao_Paulo' \
  '[session]' 'lock_timeout=10s' 'statement_timeout=30min' '[batch]' 'watchdog_minutes=60' \
  '[pack]' 'due_business_day=10' 'holidays=01-01,04-21,05-01,09-07,10-12,11-02,11-15,11-20/2024,12-25,good-friday' \
  > "$seeds/fuzz_settings/full"

# The numeric edit: first byte the decimals, then keys (see the target):
# 2 decimals, select all, 5 0 -, Left, Shift+Home, the separator.
printf '\x02\x0a\x12\x0d\x19\x02\x08\x17' > "$seeds/fuzz_numeric_edit/sign"
printf '\x02\x0a\x13\x0e\x0f\x17\x14\x15' > "$seeds/fuzz_numeric_edit/digits"
printf '\x00\x0a\x14\x0c\x1d\x1e\x1f\x00\x18' > "$seeds/fuzz_numeric_edit/commit"

# The batch shorthands the README documents, with a value each.
{ grep -o '^| `--[a-z-]*[^`]*`' "$KOVRA_ROOT/README.md" || true; } | sed 's/^| `--//; s/`$//' | while IFS= read -r option; do
  name=${option%% *}
  case "$option" in
    *"<n>"* | *"<id>"*) value=11 ;;
    *auto*) value=manual ;;
    *"<text>"*) value=SP ;;
    *) value= ;;
  esac
  printf '%s %s\n' "$name" "$value"
done > "$seeds/fuzz_batch_options/readme"
printf 'type E\ntype C\nsituation abertos\nproduction-lines 1, 2,3\nskip-sif-groups 9104\n' > "$seeds/fuzz_batch_options/lists"

# The pack's files as a demo pack wrote them, and a map's rows against the
# same rows moved, one weight edited and one row gone (NUL between them).
pack="$KOVRA_ROOT/tests/fuzz/seeds/pack"
cp "$pack"/* "$seeds/fuzz_pack_files/"
{ cat "$pack/06-producao.csv"; printf '\0'; head -n 1 "$pack/06-producao.csv"
  tail -n +2 "$pack/06-producao.csv" | sed '$d' | sed '1s/,[0-9.]*\(\r*\)$/,1\1/' | tac; } > "$seeds/fuzz_pack_files/rows"

export QT_QPA_PLATFORM=offscreen
# libFuzzer's link puts the C++ library ahead of the shared sanitizer
# runtime; the runtime still interposes malloc, so its order check is off.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$KOVRA_ROOT/tests/sanitize/lsan.supp:print_suppressions=0}

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_sql_lexer fuzz_block_switch fuzz_number_date_texts fuzz_layout_loader fuzz_settings fuzz_numeric_edit fuzz_batch_options fuzz_pack_files)
mkdir -p "$build/findings" "$build/logs"
found=0
printf '%-24s %12s  %s\n' target executions result
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/logs/$target.log"
  status=0
  (cd "$build" && "$build/bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=4096 \
     -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds/$target") >"$log" 2>&1 || status=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ -z "$execs" ]; then
    execs=$(grep -o '^#[0-9]*' "$log" | tr -d '#' | tail -1)
  fi
  if [ "$status" -eq 0 ]; then
    printf '%-24s %12s  %s\n' "$target" "${execs:-?}" clean
  else
    found=1
    what=$(grep -m1 -E 'INVARIANT BROKEN|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|ALARM' "$log" || echo "exit status $status")
    input=$(grep -o "$build/findings/$target-[^ ]*" "$log" | tail -1)
    printf '%-24s %12s  FINDING: %s\n' "$target" "${execs:-?}" "$what"
    printf '%-24s %12s  input %s, log %s\n' '' '' "${input:-?}" "$log"
  fi
done
exit $found
