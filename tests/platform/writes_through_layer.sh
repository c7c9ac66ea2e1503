#!/usr/bin/env bash
# Every file the product writes goes through the file layer
# (src/platform/SafeFiles.*): temporaries made exclusively, put in place by a
# rename after fsync. A writer that opens an output file by itself bypasses
# all of that, so no code outside the layer may open a file for writing.
# Checked over src/ and host/ of the tree given; first over a small tree of
# its own with one such open per pattern, which must all be found.
#
#   writes_through_layer.sh <source-root>
set -euo pipefail
root=${1:?usage: writes_through_layer.sh <source-root>}

# Ways of opening a file for writing (Perl regular expressions).
patterns=(
  'QIODevice::(WriteOnly|ReadWrite|Append|Truncate)'
  '\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b'
  '\b(o|)fstream\b'
  '\bf(re)?open\s*\([^;]*"[^"]*[wa+][^"]*"'
  '\bQSaveFile\b'
  '\bQTemporaryFile\b'
  '\bsetOutputFileName\s*\('
  '\bQPdfWriter\s+\w+\s*\(\s*[^&\s)]'
  '\b(creat|mkstemp|mkostemp)\s*\('
)

# The places that may, each with its reason: a file, and a text its line holds.
allowed=(
  # A QFile over the descriptor of the temporary the layer made: the PDF
  # writer needs a QIODevice, the file itself is the layer's.
  'src/report/Printing.cpp|device.open(file.fd(), QIODevice::WriteOnly'
  # The print dialog's answer only names the PDF; the engine's printing then
  # writes it through the layer.
  'src/report/Printing.cpp|printDialog->printer()->setOutputFileName(pdfPath)'
  'host/batch/BatchRun.cpp|print->printer()->setOutputFileName(pdf_)'
)

# Lines of src/ and host/ under dir that open a file for writing outside the
# layer and are not allowed: "path:line: text".
offenders() {
  local dir=$1 pattern hit path text entry ok
  for pattern in "${patterns[@]}"; do
    while IFS= read -r hit; do
      [ -n "$hit" ] || continue
      path=${hit%%:*}
      text=${hit#*:*:}
      ok=0
      for entry in "${allowed[@]}"; do
        [ "$path" = "${entry%%|*}" ] && [[ $text == *"${entry#*|}"* ]] && ok=1
      done
      [ $ok = 1 ] || printf '%s\n' "$hit"
    done < <(cd "$dir" && grep -rnP --include='*.cpp' --include='*.h' --include='*.c' --include='*.hpp' \
               --exclude='SafeFiles.cpp' --exclude='SafeFiles.h' "$pattern" src host 2>/dev/null || true)
  done | sort -u
}

# The check's own victims: one writer per pattern, and the allowed lines.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/report" "$fixture/src/platform" "$fixture/host/batch" "$fixture/host/filing"
cat > "$fixture/host/filing/Writers.cpp" <<'CPP'
void a() { QFile f(p); f.open(QIODevice::WriteOnly); }
void b() { int fd = ::open(p, O_WRONLY | O_CREAT, 0600); }
void c() { std::ofstream out(p); }
void d() { FILE *f = fopen(p, "wb"); }
void e() { QSaveFile f(p); }
void f() { QTemporaryFile t; }
void g() { printer.setOutputFileName(p); }
void h() { QPdfWriter writer(p); }
void i() { int fd = mkstemp(name); }
void j() { FILE *f = std::fopen(p, "a"); }
CPP
cat > "$fixture/src/report/Printing.cpp" <<'CPP'
        if (!device.open(file.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    printDialog->printer()->setOutputFileName(pdfPath);
    QPdfWriter writer(&device);
    FILE *f = fopen(p, "rb");
CPP
printf 'int fd = ::open(p, O_WRONLY | O_CREAT | O_EXCL);\n' > "$fixture/src/platform/SafeFiles.cpp"
found=$(offenders "$fixture")
status=0
for line in 1 2 3 4 5 6 7 8 9 10; do
  grep -q "^host/filing/Writers.cpp:$line:" <<<"$found" || { echo "the check misses line $line of its fixture:"; sed -n "${line}p" "$fixture/host/filing/Writers.cpp"; status=1; }
done
if grep -v '^host/filing/Writers.cpp:' <<<"$found" | grep -q .; then
  echo "the check refuses what it allows:"; grep -v '^host/filing/Writers.cpp:' <<<"$found"; status=1
fi
[ $status = 0 ] || exit 1

found=$(offenders "$root")
if [ -n "$found" ]; then
  echo "files opened for writing outside the file layer (src/platform/SafeFiles.*); write them through it:"
  printf '%s\n' "$found"
  exit 1
fi
echo "every file is written through the file layer"
