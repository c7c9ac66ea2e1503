#!/usr/bin/env bash
# Loads the large demo plant into the database kovra_bench (creating it and
# its schema when missing) and reports the load time and the rows and size of
# every plant table.
#
#   bench/load_large.sh [--compare-indexes] [load.sh options: --seed N --ref-date D --days N]
#
# --compare-indexes loads a second time keeping the indexes up to date during
# the load, to show what building them after the load saves.
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"
db=kovra_bench

compare=0
args=()
for a in "$@"; do
  if [ "$a" = --compare-indexes ]; then compare=1; else args+=("$a"); fi
done

if [ "$(kovra_psql_admin postgres -At -c "SELECT count(*) FROM pg_database WHERE datname = '$db'")" = 0 ] ||
   [ "$(kovra_psql_admin "$db" -At -c "SELECT to_regclass('kovra_pcp.lote_entrada') IS NOT NULL")" != t ]; then
  bash "$KOVRA_ROOT/hostdb/apply.sh" "$db"
fi

echo "== indexes built after the load"
bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$db" --size large "${args[@]}"
if [ $compare = 1 ]; then
  echo "== indexes kept up to date during the load"
  bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$db" --size large "${args[@]}" --keep-indexes
fi

echo "== rows and size per table"
kovra_psql_admin "$db" -P footer=off -c "
  SELECT r.table_name AS \"table\", r.row_count AS \"rows\",
         pg_size_pretty(pg_total_relation_size(r.table_name::regclass)) AS \"size with indexes\"
    FROM demo.row_counts() r
   ORDER BY r.row_count DESC, r.table_name"
kovra_psql_admin "$db" -At -c "
  SELECT 'total: ' || sum(r.row_count) || ' rows, '
         || pg_size_pretty(sum(pg_total_relation_size(r.table_name::regclass))::bigint)
    FROM demo.row_counts() r"
