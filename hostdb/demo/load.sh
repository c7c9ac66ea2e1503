#!/usr/bin/env bash
# Loads the demo plant into a database that hostdb/apply.sh has set up.
#
#   hostdb/demo/load.sh <dbname> [--size small|large] [--seed N]
#                                [--ref-date YYYY-MM-DD] [--days N] [--keep-indexes]
#
# The period starts on --ref-date and lasts --days days (default: the days of
# the month of the start date). Without --ref-date it is what a plant holds
# today: the previous month whole and the current one up to today, the
# plant's (America/Sao_Paulo), so that the month due for filing now is whole
# and no day after today has movements. The same size, seed, start date and days always give the same rows;
# loading empties the plant tables first, so loading twice is the same as
# loading once. Runs as the cluster's superuser; the rows that link users to
# companies and production lines name the application's login
# (KOVRA_APP_LOGIN, default kovra_app).
#
# The secondary indexes of the biggest tables are dropped during the load and
# built again at its end; --keep-indexes maintains them row by row instead
# (slower, for comparison).
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"
DEMO_SQL="$KOVRA_ROOT/hostdb/demo/sql"

usage() {
  echo "usage: $0 <dbname> [--size small|large] [--seed N] [--ref-date YYYY-MM-DD] [--days N] [--keep-indexes]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
db=$1; shift
case "$db" in -*|'') usage ;; esac
size=small seed=1 ref_date='' days='' rebuild_indexes=true
while [ $# -gt 0 ]; do
  if [ "$1" = --keep-indexes ]; then rebuild_indexes=false; shift; continue; fi
  [ $# -ge 2 ] || usage
  case "$1" in
    --size) size=$2 ;;
    --seed) seed=$2 ;;
    --ref-date) ref_date=$2 ;;
    --days) days=$2 ;;
    *) usage ;;
  esac
  shift 2
done

case "$size" in small|large) ;; *) echo "size must be small or large" >&2; exit 2 ;; esac
[[ "$seed" =~ ^-?[0-9]{1,18}$ ]] || { echo "seed must be a whole number" >&2; exit 2; }
if [ -z "$ref_date" ]; then
  today=$(TZ=America/Sao_Paulo date +%F)
  ref_date=$(date -d "$(date -d "$today" +%Y-%m-01) -1 month" +%F)
  if [ -z "$days" ]; then
    days=$(( ($(date -u -d "$today" +%s) - $(date -u -d "$ref_date" +%s)) / 86400 + 1 ))
  fi
fi
if ! [[ "$ref_date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || [ "$(date -d "$ref_date" +%F 2>/dev/null)" != "$ref_date" ]; then
  echo "ref-date must be a date written YYYY-MM-DD" >&2; exit 2
fi
if [ -z "$days" ]; then
  days=$(date -d "$(date -d "$ref_date" +%Y-%m-01) +1 month -1 day" +%-d)
fi
[[ "$days" =~ ^[0-9]{1,3}$ ]] && [ "$days" -ge 1 ] && [ "$days" -le 366 ] ||
  { echo "days must lie between 1 and 366" >&2; exit 2; }

if [ "$(kovra_psql_admin "$db" -At -c "SELECT to_regclass('kovra_pcp.lote_entrada') IS NOT NULL")" != t ]; then
  echo "database $db has no host schema: run hostdb/apply.sh $db first" >&2
  exit 1
fi

# Seconds since a `date +%s.%N`, by awk, which every Debian system has.
elapsed() { awk -v now="$(date +%s.%N)" -v start="$1" 'BEGIN { printf "%.3f\n", now - start }'; }

# The load runs in one transaction; then the plant tables are vacuumed and
# analysed, so that the maps are planned on real statistics right away.
start=$(date +%s.%N)
{
  echo 'SET client_min_messages = warning;'
  echo "SET work_mem = '64MB';"
  echo "SET maintenance_work_mem = '256MB';"
  echo 'BEGIN;'
  for f in "$DEMO_SQL"/*.sql; do
    printf "\\i '%s'\n" "$f"
  done
  echo "CALL demo.load_plant(:'seed', :'ref_date', :'days', :'size', :'login', :'rebuild_indexes');"
  echo 'COMMIT;'
} | kovra_psql_admin "$db" -v seed="$seed" -v ref_date="$ref_date" -v days="$days" \
      -v size="$size" -v login="$KOVRA_APP_LOGIN" -v rebuild_indexes="$rebuild_indexes" >/dev/null
load_time=$(elapsed "$start")

start=$(date +%s.%N)
echo "SELECT format('VACUUM (ANALYZE) %s', t) FROM unnest(demo.plant_tables()) t \gexec" |
  kovra_psql_admin "$db" >/dev/null
vacuum_time=$(elapsed "$start")

summary=$(kovra_psql_admin "$db" -At -c "
  SELECT string_agg(row_count || ' ' || split_part(table_name, '.', 2), ', ' ORDER BY table_name)
    FROM demo.row_counts()
   WHERE table_name IN ('kovra_pec.lote_abate', 'kovra_pec.carcaca_pesagem', 'kovra_pcp.lote_entrada',
                        'kovra_pcp.pesagem_produto', 'kovra_ven.recepcao_produto', 'kovra_ven.pedido')")
unit=days; [ "$days" = 1 ] && unit=day
printf 'demo plant %s (seed %s, %s, %s %s) loaded into %s in %.1f s, vacuumed and analysed in %.1f s: %s\n' \
  "$size" "$seed" "$ref_date" "$days" "$unit" "$db" "$load_time" "$vacuum_time" "$summary"
