#!/usr/bin/env bash
# The pack's cover on the test plant: for March 2026 each map's line holds
# the rows and totals of the CSV the map wrote and the charts hold the
# slaughter map's days; the cover is among the sums and the pack still
# verifies. For a month without any movement, empty lines and empty charts
# with their note.
set -u
host=$1
out=$(mktemp -d)
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd); . "$KOVRA_ROOT/scripts/env.sh"
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
host_run() { # expected-status args...
  local expected=$1; shift
  env -u XDG_RUNTIME_DIR "$host" --conninfo "$KOVRA_TEST_CONNINFO" "$@" >"$out/stdout" 2>"$out/stderr"
  local status=$?
  if [ "$status" != "$expected" ]; then
    fail "status $status, expected $expected for: $*"
    sed 's/^/  stdout: /' "$out/stdout"; sed 's/^/  stderr: /' "$out/stderr"
  fi
}

# A CSV line's fields into f[1..n] (quoted fields, doubled quotes; the maps'
# texts hold commas), for awk.
CSV_AWK='
  function csv(line, f,    n, i, c, q, v) {
    n = 0; v = ""; q = 0
    for (i = 1; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (q) { if (c == "\"") { if (substr(line, i + 1, 1) == "\"") { v = v c; i++ } else q = 0 } else v = v c }
      else if (c == "\"") q = 1
      else if (c == ",") { f[++n] = v; v = "" }
      else v = v c
    }
    f[++n] = v
    return n
  }'

# Sums of a map's CSV columns, by name, printed as the cover prints them
# (pt-BR: "1.234,567"). Arguments: csv, then column:decimals pairs; a first
# column "-" stands for the row count.
figures() {
  local csv=$1; shift
  tr -d '\r' <"$csv" | awk -v specs="$*" "$CSV_AWK"'
    function br(x, dec,    s, i, n, head, tail, neg) {
      neg = x < 0; if (neg) x = -x
      s = dec == 0 ? sprintf("%d", int(x + 0.5)) : sprintf("%." dec "f", x)
      n = index(s, "."); head = n ? substr(s, 1, n - 1) : s; tail = n ? "," substr(s, n + 1) : ""
      while (length(head) > 3) { tail = "." substr(head, length(head) - 2) tail; head = substr(head, 1, length(head) - 3) }
      return (neg ? "-" : "") head tail
    }
    { n = csv($0, f) }
    NR == 1 { for (i = 1; i <= n; i++) col[f[i]] = i; next }
    { rows++; for (k in want) if (want[k] != "-") sum[k] += f[col[want[k]]] }
    BEGIN { m = split(specs, s, " "); for (k = 1; k <= m; k++) { split(s[k], p, ":"); want[k] = p[1]; dec[k] = p[2] } }
    END {
      line = ""
      for (k = 1; k <= m; k++) line = line (k > 1 ? " " : "") (want[k] == "-" ? rows + 0 : br(sum[k], dec[k]))
      print line
    }'
}
# The figures on a map's line of the cover: every number after its number.
cover_line() { # cover-text map-number
  awk -v n="$2" '$1 == n { for (i = 2; i <= NF; i++) if ($i ~ /^-?[0-9][0-9.]*(,[0-9]+)?$/) printf "%s%s", (c++ ? " " : ""), $i; print ""; exit }' "$1"
}

# On a machine clock far from the plant's zone: every page of the pack is
# stamped with the plant's time, the cover's and the check's as the maps'.
TZ=Asia/Tokyo host_run 0 --pack "$out/pack" --company 1 --month 03/2026
stamp() { pdftotext "$1" - | grep -m1 -o 'Emissão: *[0-9/]* [0-9:]*' | sed 's/Emissão: *//'; }
epoch() { date -u -d "$(awk -F'[/ ]' '{ print $3 "-" $2 "-" $1 " " $4 }' <<<"$1")" +%s; }
maps_stamp=$(stamp "$out/pack/01-abate.pdf")
for f in 00-capa 09-conferencia; do
  other=$(stamp "$out/pack/$f.pdf")
  if [ -z "$maps_stamp" ] || [ -z "$other" ]; then
    fail "no emission stamp on 01-abate.pdf ($maps_stamp) or $f.pdf ($other)"
  else
    gap=$(( $(epoch "$other") - $(epoch "$maps_stamp") ))
    [ "${gap#-}" -le 120 ] || fail "$f.pdf is stamped $other, the maps $maps_stamp: not the plant's clock"
  fi
done
pack=$out/pack
[ -d "$pack" ] || { echo "no pack to look at"; exit 1; }
[ -f "$pack/00-capa.pdf" ] || fail "the pack has no cover: $(ls "$pack")"
grep -q "  00-capa.pdf$" "$pack/SHA256SUMS" || fail "the cover is not in SHA256SUMS"
(cd "$pack" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c does not pass on the pack"
host_run 0 --verify-pack "$pack"
pdftotext -layout "$pack/00-capa.pdf" "$out/capa.txt"
[ "$(pdfinfo "$pack/00-capa.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the cover is not one page"
# The charts are drawn, not pictures: the cover holds no image.
[ "$(pdfimages -list "$pack/00-capa.pdf" | tail -n +3 | wc -l)" = 0 ] || fail "the cover holds an image: $(pdfimages -list "$pack/00-capa.pdf")"

# Each map's line: rows, then head and kg of slaughter, the kg of the
# others (from the CSV the map wrote), and the summary's count of movements
# left out; a map that wrote no files shows that count only.
check_lines() { # pack cover-text
  local map outcome rows files leftout csv specs expected number got
  while IFS=, read -r map outcome rows files _message _due _company _from _to leftout; do
    [ "$map" = mapa ] && continue
    csv=$(tr ' ' '\n' <<<"$files" | grep '\.csv$')
    number=$(printf '%02d' "$(( $(grep -n "^$map," <(tr -d '\r' <"$1/resumo.csv") | cut -d: -f1) - 1 ))")
    if [ -n "$csv" ]; then
      case $map in
        abate) specs="- QUANTIDADE_LOTE:0 PESO_TOTAL_LOTE:3" ;;
        estoque) specs="- PESO:3" ;;
        listagem) specs="-" ;;
        *) specs="- QUANTIDADE:3" ;;
      esac
      expected="$(figures "$1/$csv" $specs)${leftout:+ $leftout}"
      [ "${expected%% *}" = "$rows" ] || fail "$map: the summary says $rows rows, the CSV holds ${expected%% *}"
    else
      expected=$leftout
    fi
    got=$(cover_line "$2" "$number")
    [ "$got" = "$expected" ] || fail "$map: the cover shows '$got', its CSV and the summary give '$expected'"
    grep -q "^ *$number .*$outcome" "$2" || fail "$map: the outcome '$outcome' is not on its line"
  done < <(tr -d '\r' <"$1/resumo.csv")
}
check_lines "$pack" "$out/capa.txt"
grep -c "\.csv" "$pack/resumo.csv" | grep -qx 8 || fail "not every map printed on the test month: $(cat "$pack/resumo.csv")"

# The charts: each day's value above its bar, the days of the month under
# them, and the total beside the title; nothing else.
chart() { # from-line to-line: the numbers between them, sorted
  sed -n "/$1/,/$2/p" "$out/capa.txt" | sed '$d' | tr -s ' ' '\n' | grep -E '^[0-9][0-9.]*(,[0-9]+)?$' | sort
}
by_day() { # column decimals: the day sums as the chart prints them, with the days and the total
  { tr -d '\r' <"$pack/01-abate.csv" | awk -v c="$1" "$CSV_AWK"'
      function br(x,    s, t) { s = sprintf("%d", int(x + 0.5)); t = ""
        while (length(s) > 3) { t = "." substr(s, length(s) - 2) t; s = substr(s, 1, length(s) - 3) } return s t }
      { n = csv($0, f) }
      NR == 1 { for (i = 1; i <= n; i++) if (f[i] == c) k = i; next }
      { d[f[1]] += f[k] } END { for (x in d) if (d[x] > 0) print br(d[x]) }'
    seq 1 31; figures "$pack/01-abate.csv" "$1:$2"; } | sort
}
diff <(chart "Cabeças abatidas por dia" "Quilos produzidos por dia") <(by_day QUANTIDADE_LOTE 0) >"$out/diff" ||
  fail "the head chart's figures are not the slaughter map's days: $(cat "$out/diff")"
diff <(chart "Quilos produzidos por dia" "Emissão:") <(by_day PESO_TOTAL_LOTE 3) >"$out/diff" ||
  fail "the kg chart's figures are not the slaughter map's days: $(cat "$out/diff")"

# A month without any movement: every map without rows but the product
# listing (no period of its own), its line without figures, both charts
# empty with their note.
host_run 0 --pack "$out/empty" --company 1 --month 03/2020
[ -f "$out/empty/00-capa.pdf" ] || fail "the empty month has no cover"
pdftotext -layout "$out/empty/00-capa.pdf" "$out/empty.txt"
check_lines "$out/empty" "$out/empty.txt"
[ "$(grep -c "Sem movimento de abate" "$out/empty.txt")" = 2 ] ||
  fail "the empty month's charts have no note: $(cat "$out/empty.txt")"
grep -q "^ *01 .*Mapa de Abate" "$out/empty.txt" || fail "the empty month's cover has no line for the slaughter map"
[ "$(grep -c "\.csv" "$out/empty/resumo.csv")" -le 1 ] || fail "the month 03/2020 has movements: $(cat "$out/empty/resumo.csv")"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "pack cover: all passed"
