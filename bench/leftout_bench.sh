#!/usr/bin/env bash
# The left-out check's statements (the pack's 09-conferencia) that were
# rewritten for speed, each against the text it replaced
# (bench/statements/leftout_*_reference.sql), by the md5 of the sorted rows
# and by time (bench/rows_check.cpp), with the values the pack binds: on
# December 2026 of the large plant (kovra_bench) and of the year's database
# (kovra_bench_year), June 2026 there, and the demo month (March 2026 in
# KOVRA_TEST_DB, when it exists), for company 1, company 2 and all
# companies. A difference makes the exit status 1. Builds into build-bench/
# unless KOVRA_BUILD_DIR says otherwise; KOVRA_BENCH_NO_BUILD=1 skips the
# build.
#
#   bench/leftout_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
for db in kovra_bench kovra_bench_year; do kovra_require_bench_db leftout_bench "$db"; done
# The check's statements lie beside LeftOutCheck.cpp, wherever the host keeps it.
check=$(dirname "$(find "$KOVRA_ROOT/host" -name LeftOut_Abate.sql | head -n 1)")
refs=$KOVRA_ROOT/bench/statements
checks=(--check "check, slaughter=$check/LeftOut_Abate.sql=$refs/leftout_slaughter_reference.sql")
# As the pack binds them (LeftOutCheck.cpp).
fixed=(--param abertos=float:0 --param encerrados=float:1 --param Todos1=float:1
       --param TRANSF_P=float:1 --param RETORNO_E=float:1 --param TRANSF_T=float:1
       --param COMP_P=float:1 --param RETORNO_A=float:1 --param PROD_R=float:1 --param Todos2=float:0
       --param SIT_PED=string:F --param SIT_OP=string:R --param emp_permissao=float:1
       --param operacao=string:P --param especie_movimento=string:PRD)

status=0
run() { # label first last conninfo-args...
  local label=$1 first=$2 last=$3; shift 3
  for company in 1 2 0; do
    echo "== $label, company $company"
    "$KOVRA_BUILD_DIR/bin/rows_check" "$@" "${checks[@]}" "${fixed[@]}" \
      --param "codigo_empresa=float:$company" --param "data_inicial=date:$first" --param "data_final=date:$last" \
      ${runs:+--runs "$runs"} || status=1
  done
}
runs=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
run "December 2026" 2026-12-01 2026-12-31 \
  --conninfo "month=$(kovra_conninfo kovra_bench)" --conninfo "year=$(kovra_conninfo kovra_bench_year)"
run "June 2026" 2026-06-01 2026-06-30 --conninfo "year=$(kovra_conninfo kovra_bench_year)"
if kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$KOVRA_TEST_DB'" | grep -q 1; then
  run "March 2026 (demo)" 2026-03-01 2026-03-31 --conninfo "demo=$(kovra_conninfo "$KOVRA_TEST_DB")"
fi
[ $status = 0 ] && echo "left-out check rows: all the same" || echo "left-out check rows: DIFFERENCES"
exit $status
