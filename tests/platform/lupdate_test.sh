#!/usr/bin/env bash
# Qt's update_translations target runs lupdate over the product's sources
# with -no-obsolete: every entry of the .ts files must be found there, or the
# target deletes it (and its translation with it). Runs lupdate on copies.
set -u
lupdate=$1
list=$2
shift 2
if [ ! -x "$lupdate" ]; then
  echo "SKIP: lupdate is not installed (Debian: qt6-l10n-tools)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -no-obsolete -locations none -silent "@$list" -ts "$copy" >"$work/log" 2>&1 || { echo "FAIL: lupdate failed on $ts"; cat "$work/log"; failures=$((failures + 1)); continue; }
  # Every context and source text of the file, before and after.
  python3 - "$ts" "$copy" <<'PY' || failures=$((failures + 1))
import sys
import xml.etree.ElementTree as ET

def entries(path):
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is not None and translation.get('type') in ('obsolete', 'vanished'):
                continue
            found[(name, message.findtext('source'))] = translation.text if translation is not None else None
    return found

before, after = entries(sys.argv[1]), entries(sys.argv[2])
lost = [key for key in before if key not in after]
changed = [key for key in before if key in after and before[key] != after[key]]
for context, source in lost:
    print(f"FAIL: {sys.argv[1]}: lupdate drops [{context}] {source!r}")
for context, source in changed:
    print(f"FAIL: {sys.argv[1]}: lupdate changes the translation of [{context}] {source!r}")
if not before:
    print(f"FAIL: {sys.argv[1]} has no entries")
sys.exit(1 if lost or changed or not before else 0)
PY
done
[ "$failures" = 0 ] && echo "every entry kept"
exit $((failures > 0))
