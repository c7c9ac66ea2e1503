#!/bin/bash
# Makes kovra-host's manual page from its own --help and --version, so the
# page cannot drift from the program: make-man.sh <kovra-host> <include> <out.1.gz>
set -euo pipefail
host=$(readlink -f "$1") include=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# help2man runs the program by name: the page shows "kovra-host", never the
# build folder. The page is in English, as Debian's manual pages are.
cat >"$work/kovra-host" <<WRAPPER
#!/bin/bash
exec -a kovra-host "$host" --language 3 "\$@"
WRAPPER
chmod 755 "$work/kovra-host"
PATH=$work:$PATH help2man --locale=C.UTF-8 --no-info --no-discard-stderr --section 1 \
  --name 'SIGSIF maps of a meat plant: the PCP063 screen, batch mode and the filing pack' \
  --include "$include" --output "$work/kovra-host.1" kovra-host
# Debian keeps manual pages compressed at the highest level, without a stamp.
gzip -9n <"$work/kovra-host.1" >"$out.tmp"
mv -f "$out.tmp" "$out"
