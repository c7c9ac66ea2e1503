#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed host in
# batch mode: it must find its module and the data layer where they were put.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
host="$prefix/bin/kovra-host"
[ -x "$host" ] || { echo "FAIL: no installed host"; exit 1; }
module=$(find "$prefix" -name kovra_sigsif.so)
case "$module" in "$prefix"/lib*/kovra/kovra_sigsif.so) ;; *) echo "FAIL: module installed at '$module'"; exit 1 ;; esac
[ -x "$prefix/share/kovra/hostdb/apply.sh" ] || { echo "FAIL: database scripts not installed"; exit 1; }
# Nothing of the build tree may be reached by the installed program.
if ldd "$host" | grep -q "$build"; then echo "FAIL: the installed host loads from the build tree"; exit 1; fi
"$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 --from 01/03/2026 --to 31/03/2026 \
  --pdf "$prefix/abate.pdf" >/dev/null 2>"$prefix/stderr"
status=$?
[ "$status" = 0 ] || { echo "FAIL: the installed host's batch run ended with $status"; cat "$prefix/stderr"; exit 1; }
[ -s "$prefix/abate.pdf" ] || { echo "FAIL: no PDF"; exit 1; }
echo "install: all checks passed"
