#!/usr/bin/env bash
# Loads the large demo plant for the month every bench measures, December
# 2026 (whatever today is), into the database kovra_bench (creating it and its
# schema when missing), and reports the load time and the rows and size of
# every plant table.
#
#   bench/load_large.sh [--year] [--compare-indexes] [load.sh options: --seed N]
#
# --year loads, besides, kovra_bench_year: the twelve months of 2026 (365 days
# from 2026-01-01), the history the year and twelve-month figures are measured
# on; the benches' twelve-month period is 01/01/2026 to 31/12/2026 there.
# --compare-indexes loads a second time keeping the indexes up to date during
# the load, to show what building them after the load saves.
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

compare=0
year=0
args=()
for a in "$@"; do
  case $a in
    --compare-indexes) compare=1 ;;
    --year) year=1 ;;
    --ref-date|--days) echo "the benches measure December 2026: $a is not taken" >&2; exit 2 ;;
    *) args+=("$a") ;;
  esac
done

load() {
  local db=$1
  shift
  if [ "$(kovra_psql_admin postgres -At -c "SELECT count(*) FROM pg_database WHERE datname = '$db'")" = 0 ] ||
     [ "$(kovra_psql_admin "$db" -At -c "SELECT to_regclass('kovra_pcp.lote_entrada') IS NOT NULL")" != t ]; then
    bash "$KOVRA_ROOT/hostdb/apply.sh" "$db"
  fi

  echo "== $db: indexes built after the load"
  bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$db" --size large "${args[@]}" "$@"
  if [ $compare = 1 ]; then
    echo "== indexes kept up to date during the load"
    bash "$KOVRA_ROOT/hostdb/demo/load.sh" "$db" --size large "${args[@]}" "$@" --keep-indexes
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
}

load kovra_bench --ref-date 2026-12-01 --days 31
[ $year = 0 ] || load kovra_bench_year --ref-date 2026-01-01 --days 365
