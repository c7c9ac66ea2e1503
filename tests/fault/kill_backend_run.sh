#!/usr/bin/env bash
# Fault run, not part of ctest: batch runs of the slaughter map whose database
# backend is killed at a random moment, N times. Every run must either end
# with status 1 and no file at the requested names, or succeed with the same
# CSV and the same PDF text as a clean run (the emission line aside); none may
# hang or crash.
#
#   tests/fault/kill_backend_run.sh [--runs N] [--seed S] [--max-delay-ms M]
#
# Uses the test database (KOVRA_TEST_DB, the small plant of March 2026) and
# the superuser's passfile to kill the backend. Prints the seed and the counts;
# exit status 0 when there was no hang, no crash and no false success.
set -uo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"
eval "$(bash "$KOVRA_ROOT/scripts/pg.sh" env)"
host="$KOVRA_BUILD_DIR/bin/kovra-host"
runs=200 seed=$RANDOM max_delay=1500
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2 ;;
    --seed) seed=$2 ;;
    --max-delay-ms) max_delay=$2 ;;
    *) echo "usage: $0 [--runs N] [--seed S] [--max-delay-ms M]" >&2; exit 2 ;;
  esac
  shift 2
done
RANDOM=$seed
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A short watchdog: a hang is a run still alive 10 s past it.
cp "$KOVRA_SETTINGS" "$out/kovra.conf"
printf '[batch]\nwatchdog_minutes=0.5\n' >>"$out/kovra.conf"
export KOVRA_SETTINGS="$out/kovra.conf"
period=(--company 1 --from 01/03/2026 --to 31/03/2026)
pdf_text() { pdftotext -layout "$1" - 2>/dev/null | grep -v "Emissão"; }

"$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" "${period[@]}" --pdf "$out/clean.pdf" --csv "$out/clean.csv" \
  >/dev/null 2>"$out/clean.err" || { echo "the clean run failed:"; cat "$out/clean.err"; exit 1; }
pdf_text "$out/clean.pdf" >"$out/clean.txt"

failed_clean=0 succeeded=0 hung=0 crashed=0 false_success=0 other=0
for ((i = 1; i <= runs; i++)); do
  app="kovra_fault_$$_$i"
  rm -f "$out/run.pdf" "$out/run.csv"
  delay_ms=$((RANDOM % max_delay))
  timeout -s KILL 40 "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO application_name=$app" "${period[@]}" \
    --pdf "$out/run.pdf" --csv "$out/run.csv" >/dev/null 2>"$out/run.err" &
  pid=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  kovra_psql_admin postgres -Atc \
    "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '$app'" >/dev/null 2>&1
  wait "$pid"
  status=$?
  if [ "$status" = 137 ]; then
    hung=$((hung + 1)); echo "run $i (delay ${delay_ms} ms): hung"
  elif [ "$status" -gt 128 ]; then
    crashed=$((crashed + 1)); echo "run $i (delay ${delay_ms} ms): crashed, status $status"
  elif [ "$status" = 1 ]; then
    if [ -e "$out/run.pdf" ] || [ -e "$out/run.csv" ] || ls -A "$out" | grep -q '^\.'; then
      false_success=$((false_success + 1)); echo "run $i: status 1 but files were left"
    else
      failed_clean=$((failed_clean + 1))
    fi
  elif [ "$status" = 0 ]; then
    if cmp -s "$out/run.csv" "$out/clean.csv" && diff -q <(pdf_text "$out/run.pdf") "$out/clean.txt" >/dev/null; then
      succeeded=$((succeeded + 1))
    else
      false_success=$((false_success + 1)); echo "run $i (delay ${delay_ms} ms): status 0 with other output"
    fi
  else
    other=$((other + 1)); echo "run $i (delay ${delay_ms} ms): status $status"; sed 's/^/  /' "$out/run.err"
  fi
done
echo "seed $seed, $runs runs: $failed_clean ended with status 1 and no files, $succeeded succeeded identically," \
     "$hung hung, $crashed crashed, $false_success false successes, $other other statuses"
[ $hung = 0 ] && [ $crashed = 0 ] && [ $false_success = 0 ] && [ $other = 0 ]
