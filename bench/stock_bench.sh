#!/usr/bin/env bash
# The stock map's whole stock mode on the large plant, December 2026,
# company 1, as the screen runs it (the five sources opened without output,
# the work table filled row by row, the stock statement opened; the report
# itself not generated), against the sum of the five source statements run
# alone with the same parameters. Prints the ratio from one run.
#
# The stock step writes the work table, so it runs on a copy of kovra_bench
# (kovra_bench_stock, made from it as a template and dropped at the end;
# KOVRA_BENCH_DB names another database to use as it is). Builds into
# build-bench/ unless KOVRA_BUILD_DIR says otherwise.
#
#   bench/stock_bench.sh [--runs N]
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export KOVRA_BUILD_DIR=${KOVRA_BUILD_DIR:-$KOVRA_ROOT/build-bench}
. "$KOVRA_ROOT/scripts/env.sh"

bash "$KOVRA_ROOT/scripts/build.sh" -DKOVRA_BUILD_BENCH=ON >/dev/null
db=${KOVRA_BENCH_DB:-}
if [ -z "$db" ]; then
  kovra_require_bench_db stock_bench kovra_bench
  db=kovra_bench_stock
  kovra_psql_admin postgres -qc "DROP DATABASE IF EXISTS $db" >/dev/null
  # A template in use by another session cannot be copied: wait for it.
  for attempt in $(seq 1 30); do
    kovra_psql_admin postgres -qc "CREATE DATABASE $db TEMPLATE kovra_bench" >/dev/null 2>&1 && break
    [ "$attempt" = 30 ] && { echo "cannot copy kovra_bench (in use)"; exit 1; }
    sleep 2
  done
  trap 'kovra_psql_admin postgres -qc "DROP DATABASE IF EXISTS $db" >/dev/null' EXIT
  # A copy does not take the database's own settings (search path, date
  # style, time zone): they are copied one by one.
  kovra_psql_admin postgres -tAc "SELECT format('ALTER DATABASE $db SET %s TO %s', name, CASE WHEN val LIKE '%,%' THEN val ELSE quote_literal(val) END)
                                    FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase,
                                         unnest(s.setconfig) c,
                                         LATERAL (SELECT split_part(c, '=', 1) AS name, substr(c, strpos(c, '=') + 1) AS val) v
                                   WHERE d.datname = 'kovra_bench' AND s.setrole = 0" |
    while IFS= read -r statement; do kovra_psql_admin postgres -qc "$statement" >/dev/null; done
fi
QT_QPA_PLATFORM=offscreen "$KOVRA_BUILD_DIR/bin/stock_bench" --conninfo "$(kovra_conninfo "$db")" \
  --company 1 --from 01/12/2026 --to 31/12/2026 "$@"
