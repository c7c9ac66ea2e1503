#!/usr/bin/env bash
# The demo: what the demo plant holds and how to reach it.
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

conninfo=$(kovra_conninfo "$KOVRA_DB")

echo
echo "Demo plant in database '$KOVRA_DB':"
# Exact row counts of every plant table the application's login can read.
psql -X -q -A -F ' ' -t -v ON_ERROR_STOP=1 "$conninfo" <<'SQL' | awk '$2 > 0 { printf "  %-48s %10d\n", $1, $2 }'
SELECT format('SELECT %L, count(*) FROM %I.%I',
              n.nspname || '.' || c.relname, n.nspname, c.relname)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind = 'r'
   AND n.nspname IN ('kovra','kovra_fis','kovra_fin','kovra_mat','kovra_pcp','kovra_pec','kovra_ven')
   AND has_table_privilege(c.oid, 'SELECT')
 ORDER BY n.nspname, c.relname
\gexec
SQL

# The plant's today: the demo plant holds the previous month whole and the
# current one up to today (hostdb/demo/load.sh without --ref-date).
today=$(TZ=America/Sao_Paulo date +%F)
month_start=$(date -d "$today" +%Y-%m-01)
first=$(date -d "$month_start -1 month" +%d/%m/%Y)
last=$(date -d "$today" +%d/%m/%Y)
echo
echo "Demo period: $first a $last (the previous month whole, the current one up to today)"
echo
echo "Connect to it:"
echo "  eval \"\$(bash scripts/pg.sh env)\" && psql \"\$KOVRA_CONNINFO\""
echo "  ($conninfo)"
echo "Module settings (connection, role password): $KOVRA_SETTINGS"

host="$KOVRA_BUILD_DIR/bin/kovra-host"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Opening the PCP063 screen on the demo plant..."
  "$host" --conninfo "$conninfo"
else
  # No display: the demo slaughter map of the month, printed by the screen
  # itself in batch mode.
  outdir="$KOVRA_ROOT/out"
  mkdir -p "$outdir"
  echo
  echo "No display: writing the demo slaughter map ($first a $last)..."
  "$host" --batch --conninfo "$conninfo" --company 1 --from "$first" --to "$last" \
    --pdf "$outdir/mapa_abate.pdf" --csv "$outdir/mapa_abate.csv" >/dev/null 2>"$outdir/mapa_abate.log" || {
      echo "The batch run failed:"; cat "$outdir/mapa_abate.log"; exit 1; }
  echo "  $outdir/mapa_abate.pdf"
  echo "  $outdir/mapa_abate.csv"
  # And the filing pack of the month due now, every map: the previous
  # month (in January, December), whose maps are due in this one; once its
  # due date has passed, the current month, due in the next.
  make_pack() { # yyyy-mm-01
    pack="$outdir/pacote-$(date -d "$1" +%Y-%m)"
    status=0
    "$host" --pack "$pack" --conninfo "$conninfo" --company 1 --month "$(date -d "$1" +%m/%Y)" >/dev/null 2>"$pack.log" ||
      status=$?
    [ "$status" = 0 ] || { echo "The pack ended with status $status:"; cat "$pack.log"; exit 1; }
    # The due date, counted from the end of the line: no field after it
    # (dates and numbers) holds a comma, the message before it may.
    due=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "prazo") after = NF - i }
                   NR == 2 { print $(NF - after) }' "$pack/resumo.csv")
  }
  echo "The filing pack of the month due now, every map..."
  make_pack "$(date -d "$month_start -1 month" +%F)"
  due_iso=$(echo "$due" | awk -F/ '{ print $3 "-" $2 "-" $1 }')
  if [[ "$due_iso" < "$today" ]]; then
    rm -rf "$pack" "$pack.log"
    make_pack "$month_start"
  fi
  echo "  $pack/ (due $due; the summary: $pack/resumo.csv)"
  echo "On a desktop, 'bash scripts/setup.sh' (or $host) opens the PCP063 screen."
fi
