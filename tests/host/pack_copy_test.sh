#!/usr/bin/env bash
# The pack over a copy of the test plant made as a plant makes one
# (CREATE DATABASE ... TEMPLATE: the database's own settings, its
# search_path among them, stay behind), where every municipality's name
# holds a carriage return, a tab and a form feed: the pack is made and put
# in place, each CSV reads back as records of its header's width with the
# rows the summary counts, the names keep their characters, the PDF shows
# them as spaces, and the pack verifies. Then the copy without the
# compatibility objects: the host names them.
set -u
host=$1
out=$(mktemp -d)
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd); . "$KOVRA_ROOT/scripts/env.sh"
testdb=$(sed -n 's/.*dbname=\([^ ]*\).*/\1/p' <<<"$KOVRA_TEST_CONNINFO")
copy=${testdb:0:50}_copy
cleanup() {
  kovra_psql_admin postgres -q -c "DROP DATABASE IF EXISTS $copy WITH (FORCE)" >/dev/null 2>&1
  rm -rf "$out"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
conninfo=$(sed "s/dbname=$testdb/dbname=$copy/" <<<"$KOVRA_TEST_CONNINFO")
host_run() { # expected-status args...
  local expected=$1; shift
  env -u XDG_RUNTIME_DIR "$host" --conninfo "$conninfo" "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected for: $*"
    sed 's/^/  stdout: /' "$out/stdout"; sed 's/^/  stderr: /' "$out/stderr"
  fi
}

kovra_psql_admin postgres -q -c "SET client_min_messages = warning" -c "DROP DATABASE IF EXISTS $copy WITH (FORCE)" -c "CREATE DATABASE $copy TEMPLATE $testdb" >/dev/null ||
  { echo "cannot copy $testdb"; exit 1; }
[ "$(kovra_psql_admin "$copy" -Atc "SELECT count(*) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase WHERE d.datname = '$copy'")" = 0 ] ||
  fail "the copy kept the database's settings: the case is not shown"
kovra_psql_admin "$copy" -q -c "UPDATE kovra_fin.cidade SET descricao = substr(descricao, 1, 3) || E'\r' || substr(descricao, 4) || E'\t\f.'" ||
  fail "cannot change the municipalities' names"

host_run 0 --pack "$out/pack" --company 1 --month 03/2026
pack=$out/pack
[ -f "$pack/SHA256SUMS" ] || { echo "no pack was put in place"; exit 1; }
# Every CSV: records of the header's width; a map's rows as the summary
# counts them; the slaughter map's municipalities with their characters.
python3 - "$pack" <<'PY' || fail "the pack's CSVs are not well formed"
import csv, sys, os
pack = sys.argv[1]
bad = 0
def records(name):
    with open(os.path.join(pack, name), newline='', encoding='utf-8') as f:
        return list(csv.reader(f, strict=True))
summary = records('resumo.csv')
head = summary[0]
for row in summary[1:]:
    entry = dict(zip(head, row))
    for name in entry['arquivos'].split():
        if not name.endswith('.csv'):
            continue
        rows = records(name)
        width = {len(r) for r in rows}
        if width != {len(rows[0])}:
            print(f"{name}: records of {sorted(width)} fields"); bad = 1
        if str(len(rows) - 1) != entry['linhas']:
            print(f"{name}: {len(rows) - 1} rows, the summary says {entry['linhas']}"); bad = 1
for name in ('09-conferencia.csv',):
    rows = records(name)
    if {len(r) for r in rows} != {len(rows[0])}:
        print(f"{name}: records of several widths"); bad = 1
abate = records('01-abate.csv')
city = abate[0].index('CIDADE')
cities = [r[city] for r in abate[1:]]
if not cities or not all('\r' in c and c.endswith('\t\f. - ' + c[-2:]) for c in cities):
    print(f"01-abate.csv: municipalities without their characters: {cities[:3]!r}"); bad = 1
sys.exit(bad)
PY
# The same rows as the plant's own database gives, and the PDF prints each
# character as a space.
env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" --batch --company 1 --month 03/2026 \
  --pdf "$out/plain.pdf" --csv "$out/plain.csv" >/dev/null 2>&1 || fail "the slaughter map on $testdb did not print"
[ "$(python3 -c 'import csv,sys; print(len(list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))))' "$pack/01-abate.csv")" = \
  "$(tr -d '\r' <"$out/plain.csv" | wc -l)" ] || fail "the copy's slaughter map has other rows than the plant's"
first=$(sed -n '2p' "$out/plain.csv" | cut -d, -f3 | sed 's/ - [A-Z][A-Z]$//')
pdftotext -raw "$pack/01-abate.pdf" - | grep -qF "${first:0:3} ${first:3} ." ||
  fail "the PDF does not show '${first:0:3} ${first:3} .': $(pdftotext -raw "$pack/01-abate.pdf" - | grep -F "${first:0:3}" | head -2)"
host_run 0 --verify-pack "$pack"

# Without the compatibility objects the session is refused by name.
kovra_psql_admin "$copy" -q -c "DROP VIEW compat.dual CASCADE" >/dev/null
host_run 1 --batch --company 1 --month 03/2026 --pdf "$out/none.pdf"
grep -qF "não tem os objetos de compatibilidade Oracle (esquema compat" "$out/stderr" ||
  fail "a database without the compatibility objects is not named as such: $(cat "$out/stderr")"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "pack over a copied database: all passed"
