#!/usr/bin/env bash
# Builds the Debian package from the build folder, as `cpack -G DEB` does,
# and checks it: lintian finds no error and no warning, the control fields,
# the files a Debian package carries (copyright, changelog, manual page,
# desktop entry, icon, completion, units), the units pass systemd-analyze,
# and the program unpacked from it answers --version and --help and prints
# a map of the test plant.
# Usage: package_test.sh <build folder> <project version>
set -u
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack lintian dpkg-deb systemd-analyze; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (bash scripts/deps.sh installs it)"; exit 1; }
done

# Into a folder of its own, so that a package the user made stays as it is.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack"; cat "$work/cpack.log"; exit 1
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single package: ${debs[*]}"; exit 1; }
deb=${debs[0]}

# Every tag lintian gives is listed; an error or a warning fails the test.
lintian --info --display-info "$deb" >"$work/lintian" 2>&1
lintian_status=$?
grep -E '^[EWIPX]: ' "$work/lintian" | sed 's/^/  lintian: /'
if grep -qE '^[EW]: ' "$work/lintian"; then
  fail "lintian reports errors or warnings"
  cat "$work/lintian"
elif [ "$lintian_status" != 0 ]; then
  fail "lintian ended with status $lintian_status"
  cat "$work/lintian"
fi

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
release=$(sed -n '1s/^kovra-sigsif (\(.*\)) .*/\1/p' "$(dirname "$0")/../../debian/changelog")
[ "$(field Version)" = "$release" ] || fail "Version is '$(field Version)', the changelog's entry '$release'"
case $release in "$version"-*) ;; *) fail "the changelog's version '$release' is not of the project's version $version" ;; esac
grep -qE '(^|, )postgresql-15($|[ ,])' <<<"$(field Recommends)" || fail "postgresql-15 is not recommended: '$(field Recommends)'"
[ "$(field Description | wc -l)" -ge 4 ] || fail "the description has no extended part: $(field Description)"
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm postrm; do
  cmp -s "$work/control/$script" "$(dirname "$0")/../../debian/$script" || fail "the package's $script is not debian/$script"
done
for script in "$work"/control/{preinst,postinst,prerm,postrm}; do
  [ -f "$script" ] || continue
  ! grep -v '^[[:space:]]*#' "$script" | grep -qw ldconfig || fail "$(basename "$script") calls ldconfig for the private libraries"
done

# The files.
root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/kovra-sigsif
for f in usr/bin/kovra-host usr/lib/kovra/kovra_sigsif.so usr/libexec/kovra/kovra-agenda \
  usr/share/doc/kovra-sigsif/copyright usr/share/doc/kovra-sigsif/changelog.Debian.gz \
  usr/share/doc/kovra-sigsif/README.md usr/share/man/man1/kovra-host.1.gz \
  usr/share/applications/kovra-sigsif.desktop usr/share/icons/hicolor/scalable/apps/kovra-sigsif.svg \
  usr/share/bash-completion/completions/kovra-host; do
  [ -s "$root/$f" ] || fail "the package has no $f"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" &&
  grep -q '^License: Apache-2.0' "$doc/copyright" || fail "the copyright file is not machine-readable with the Apache-2.0 licence"
zcat "$root/usr/share/man/man1/kovra-host.1.gz" | grep -qF 'verify\-pack' ||
  fail "the manual page does not list the options of --help"
[ -x "$root/usr/share/kovra/scripts/pg.sh" ] || fail "pg.sh is not executable"
[ -f "$root/usr/share/kovra/scripts/env.sh" ] && [ ! -x "$root/usr/share/kovra/scripts/env.sh" ] ||
  fail "env.sh, which is sourced, is not a plain file"
find "$root/usr/share/kovra" -name '*.md' | grep -q . && fail "documentation outside /usr/share/doc: $(find "$root/usr/share/kovra" -name '*.md')"

# The desktop entry: Portuguese, in the Office menu, opening the screen.
desktop=$root/usr/share/applications/kovra-sigsif.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
fi
grep -qx 'Name=Relatório Mapa SIGSIF' "$desktop" || fail "the desktop entry's name is not the screen's Portuguese one"
grep -q '^Comment=Gera os mapas SIGSIF' "$desktop" || fail "the desktop entry's comment is not in Portuguese"
grep -qx 'Categories=Office;' "$desktop" || fail "the desktop entry is not in the Office category"
grep -qx 'Exec=kovra-host' "$desktop" && grep -qx 'Icon=kovra-sigsif' "$desktop" ||
  fail "the desktop entry does not open kovra-host with the package's icon"

# The units: shipped disabled (no link into a .wants folder), naming the
# installed script, and sound for systemd. systemd-analyze checks commands
# on this machine's disk, so the copies it reads name the unpacked script;
# the manual page they cite is the unpacked one.
units=$root/usr/lib/systemd/system
[ -z "$(find "$root" -path '*/systemd/system/*.wants/*' -o -path '*/etc/systemd/*' | head -1)" ] ||
  fail "the package enables units by itself"
mkdir "$work/units"
for unit in kovra-pacote@.service kovra-pacote@.timer kovra-conferencia@.service kovra-conferencia@.timer; do
  [ -f "$units/$unit" ] || { fail "the package has no $unit"; continue; }
  if grep -q '^ExecStart=' "$units/$unit"; then
    grep -qE '^ExecStart=/usr/libexec/kovra/kovra-agenda (pacote|conferencia) %i$' "$units/$unit" ||
      fail "$unit does not run the installed script: $(grep '^ExecStart=' "$units/$unit")"
  fi
  sed "s|^ExecStart=/usr/|ExecStart=$root/usr/|" "$units/$unit" >"$work/units/$unit"
done
if command -v man >/dev/null; then man_check=(); else man_check=(--man=no); fi
MANPATH=$root/usr/share/man systemd-analyze verify "${man_check[@]}" \
  "$work/units/kovra-pacote@1.service" "$work/units/kovra-pacote@1.timer" \
  "$work/units/kovra-conferencia@1.service" "$work/units/kovra-conferencia@1.timer" >"$work/verify" 2>&1 ||
  { fail "systemd-analyze verify refuses the units"; cat "$work/verify"; }
# A value it cannot parse or a key it does not know is only a warning, the
# setting left out.
! grep -qF 'kovra-' "$work/verify" || { fail "systemd-analyze verify warns about the units"; cat "$work/verify"; }

# The program as installed: it answers without a display or a database,
# and finds its own libraries in the package (Qt and libpq are the system's).
host=$root/usr/bin/kovra-host
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --version 2>&1)
[ "$out" = "kovra-host $version" ] || fail "the unpacked kovra-host --version says '$out'"
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --help >"$work/help" 2>&1; then
  grep -q -- '--verify-pack' "$work/help" && grep -q 'abate' "$work/help" || fail "the unpacked kovra-host --help lacks its options"
else
  fail "the unpacked kovra-host --help failed: $(cat "$work/help")"
fi
libraries=$(ldd "$host")
for library in libkovra_data.so libkovra_runtimes.so; do
  found=$(awk -v name="$library" '$1 == name { print $3 }' <<<"$libraries")
  [ -n "$found" ] && [ "$(readlink -f "$found")" = "$(readlink -f "$root/usr/lib/kovra/$library")" ] ||
    fail "the unpacked kovra-host loads $library from '$found', not from the package"
done
! grep -qF "$(readlink -f "$build")" <<<"$libraries" || fail "the unpacked kovra-host loads a library of the build folder"

# The stripped module still loads and prints: a map of the test plant.
env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 --month 03/2026 \
  --pdf "$work/abate.pdf" >"$work/batch.out" 2>&1
status=$?
[ "$status" = 0 ] && [ -s "$work/abate.pdf" ] ||
  fail "the unpacked kovra-host's batch run ended with $status: $(cat "$work/batch.out")"

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "package: $(basename "$deb"): all checks passed"
