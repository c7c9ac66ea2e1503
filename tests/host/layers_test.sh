#!/usr/bin/env bash
# The host's three jobs depend on each other downhill only: the command line
# (host/) uses the filing (host/filing/), the filing uses batch (host/batch/),
# and the left-out check (host/filing/leftout/) knows nothing of the pack;
# the quarterly sample (host/filing/sample/) reads packs and nothing below
# it knows of it.
# A header included from a folder above is a climb back up: it fails here.
#
#   layers_test.sh <source-root>
set -euo pipefail
host=${1:?usage: layers_test.sh <source-root>}/host

headers() { # folder: the names of its own headers
  (cd "$1" && ls -1 -- *.h 2>/dev/null) || true
}

status=0
# folder:folders above it
for rule in "batch:. filing filing/leftout filing/sample" "filing/leftout:. filing filing/sample" "filing:. filing/sample" \
  "filing/sample:."; do
  below=${rule%%:*}
  for above in ${rule#*:}; do
    for header in $(headers "$host/$above"); do
      if hits=$(grep -nF "#include \"$header\"" "$host/$below"/*.cpp "$host/$below"/*.h 2>/dev/null); then
        echo "host/$below includes $header of host/$above:"
        echo "$hits"
        status=1
      fi
    done
  done
done
[ $status = 0 ] && echo "host/, host/filing/sample/, host/filing/, host/batch/: every include goes downhill"
exit $status
