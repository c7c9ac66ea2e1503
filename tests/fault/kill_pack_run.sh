#!/usr/bin/env bash
# Fault runs of the whole filing pack. Every run packs one of two months
# (March 2026, with rows, and January 2001, without) into the same folder,
# the other month than the folder holds, and is disturbed at a random moment:
# its database backend killed, or the host sent SIGTERM or SIGINT. After each
# run the folder must hold the earlier pack or the new one, whole (the same
# summary and CSVs as a clean run of that month, every PDF complete), beside
# a file of the user's that never changes, and nothing else; nothing may be
# left beside the folder, and no run may hang or crash.
#
#   tests/fault/kill_pack_run.sh [--runs N] [--default-runs N] [--seed S] [--host PATH]
#
# The number of runs: --runs, else KOVRA_FAULT_RUNS, else --default-runs
# (ctest gives a few), else 20. Uses the test database
# (KOVRA_TEST_CONNINFO, else KOVRA_TEST_DB's) and the superuser's passfile to
# kill the backend. Prints the seed and the counts; exit status 0 when every
# run left a sound folder.
set -uo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"
[ -n "${KOVRA_TEST_CONNINFO:-}" ] || eval "$(bash "$KOVRA_ROOT/scripts/pg.sh" env)"
host="$KOVRA_BUILD_DIR/bin/kovra-host"
runs= default_runs=20 seed=$RANDOM
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2 ;;
    --default-runs) default_runs=$2 ;;
    --seed) seed=$2 ;;
    --host) host=$2 ;;
    *) echo "usage: $0 [--runs N] [--default-runs N] [--seed S] [--host PATH]" >&2; exit 2 ;;
  esac
  shift 2
done
runs=${runs:-${KOVRA_FAULT_RUNS:-$default_runs}}
RANDOM=$seed
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp "$KOVRA_SETTINGS" "$out/kovra.conf"
printf '[batch]\nwatchdog_minutes=2\n' >>"$out/kovra.conf"
export KOVRA_SETTINGS="$out/kovra.conf" QT_QPA_PLATFORM=offscreen
testdb=$(sed -n 's/.*dbname=\([^ ]*\).*/\1/p' <<<"$KOVRA_TEST_CONNINFO")

pack() { # folder month [conninfo-extra]
  env -u XDG_RUNTIME_DIR "$host" --pack "$1" --company 1 --month "$2" --conninfo "$KOVRA_TEST_CONNINFO ${3:-}"
}
# What a whole pack is: its file names, and the bytes of its summary and
# CSVs (the PDFs carry the time they were made: complete is enough).
signature() { # folder
  (cd "$1" && ls -A | sort && md5sum -- *.csv 2>/dev/null)
}
pdfs_whole() { # folder
  local f
  for f in "$1"/*.pdf; do
    [ -e "$f" ] || continue
    tail -c 64 "$f" | grep -q '%%EOF' || return 1
  done
}

mkdir "$out/pack" "$out/clean-03"
echo "the office's own notes" >"$out/pack/notas.txt"
touch -d '2026-01-02 03:04:05' "$out/pack/notas.txt"
notes=$(stat -c '%Y %s' "$out/pack/notas.txt"; md5sum <"$out/pack/notas.txt")
cp -p "$out/pack/notas.txt" "$out/clean-03/"
started=$(date +%s%N)
pack "$out/clean-03" 03/2026 >/dev/null 2>"$out/clean.err" || { echo "the clean March pack failed:"; cat "$out/clean.err"; exit 1; }
duration_ms=$((($(date +%s%N) - started) / 1000000))
pack "$out/pack" 01/2001 >/dev/null 2>"$out/clean.err" || { echo "the clean January pack failed:"; cat "$out/clean.err"; exit 1; }
declare -A expected=([03/2026]="$(signature "$out/clean-03")" [01/2001]="$(signature "$out/pack")")
[ "${expected[03/2026]}" != "${expected[01/2001]}" ] || { echo "the two months' packs do not differ"; exit 1; }
current=01/2001

earlier=0 new=0 hung=0 crashed=0 broken=0
for ((i = 1; i <= runs; i++)); do
  month=$([ "$current" = 01/2001 ] && echo 03/2026 || echo 01/2001)
  app="kovra_packfault_$$_$i"
  # Up to half as long again as a clean pack: some runs end before the fault.
  delay_ms=$((RANDOM * (duration_ms + duration_ms / 2) / 32768))
  fault=$((RANDOM % 3))
  timeout -s KILL 300 env -u XDG_RUNTIME_DIR "$host" --pack "$out/pack" --company 1 --month "$month" \
    --conninfo "$KOVRA_TEST_CONNINFO application_name=$app" >/dev/null 2>"$out/run.err" &
  pid=$!
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  case $fault in
    0) what="backend killed"
       kovra_psql_admin postgres -Atc \
         "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '$app'" >/dev/null 2>&1 ;;
    1) what=SIGTERM; kill -TERM "$pid" 2>/dev/null ;;
    2) what=SIGINT; kill -INT "$pid" 2>/dev/null ;;
  esac
  wait "$pid"
  status=$?
  label="run $i ($month, $what after ${delay_ms} ms, status $status)"
  # A signal that comes while the system still loads the program's
  # libraries, before any of its code runs, ends it as the signal does by
  # default: 143 for SIGTERM (130 for SIGINT, the program's own status too).
  if [ "$status" = 143 ] && [ "$fault" = 1 ] && [ "$delay_ms" -lt 1000 ]; then
    status=1
  fi
  if [ "$status" = 137 ]; then
    hung=$((hung + 1)); echo "$label: hung"; continue
  elif [ "$status" -gt 128 ] && ! { [ "$status" = 130 ] && [ "$fault" = 2 ]; }; then
    crashed=$((crashed + 1)); echo "$label: crashed"; sed 's/^/  /' "$out/run.err"; continue
  fi
  now=$(signature "$out/pack")
  problems=()
  if [ "$status" = 0 ]; then
    [ "$now" = "${expected[$month]}" ] || problems+=("status 0 but the folder is not the new pack")
    current=$month
  elif [ "$status" = 1 ] || [ "$status" = 130 ]; then
    [ "$now" = "${expected[$current]}" ] || problems+=("status $status but the folder is not the earlier pack")
  else
    problems+=("unexpected status")
  fi
  [ "$status" != 130 ] || [ "$fault" = 2 ] || problems+=("status 130 without SIGINT")
  pdfs_whole "$out/pack" || problems+=("a PDF is not whole")
  [ "$(stat -c '%Y %s' "$out/pack/notas.txt"; md5sum <"$out/pack/notas.txt")" = "$notes" ] || problems+=("the user's file changed")
  left=$(ls -A "$out" | grep -v -x -e pack -e clean-03 -e kovra.conf -e clean.err -e run.err)
  [ -z "$left" ] || problems+=("left beside the folder: $left")
  if [ ${#problems[@]} -gt 0 ]; then
    broken=$((broken + 1)); echo "$label: ${problems[*]}"; sed 's/^/  stderr: /' "$out/run.err"
    diff <(echo "${expected[$current]}") <(echo "$now") | sed 's/^/  /'
    rm -rf "$out/pack"; mkdir "$out/pack"; cp -p "$out/clean-03/notas.txt" "$out/pack/"
    pack "$out/pack" 01/2001 >/dev/null 2>&1; current=01/2001
  elif [ "$status" = 0 ]; then
    new=$((new + 1))
  else
    earlier=$((earlier + 1))
  fi
done
echo "seed $seed, $runs runs (pack ${duration_ms} ms): $new put the new pack in place, $earlier left the earlier one," \
     "$hung hung, $crashed crashed, $broken left a folder that is neither"
[ $hung = 0 ] && [ $crashed = 0 ] && [ $broken = 0 ]
