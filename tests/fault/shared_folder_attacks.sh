#!/usr/bin/env bash
# Batch mode and the pack run as root in a folder others can write (mode
# 0777, then 1777), while an unprivileged user (nobody) plants links at the
# names the run would use, squats the staging folder's names, and swaps the
# staging folder while the pack holds at the moment before its swap. Device
# nodes are the test's own (mknod in its own folder); every victim is a file
# or folder the test made. After each attack: the victims are unchanged,
# nothing was written outside the target, and either the run failed with a
# message naming what it found or its result is whole (sha256sum -c).
#
#   tests/fault/shared_folder_attacks.sh [--host PATH]
#
# Needs root (to run as root and to act as another user): exits 77, which
# ctest reports as skipped, otherwise.
set -uo pipefail
if [ "$(id -u)" != 0 ] || ! command -v runuser >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "skipped: needs root, runuser and the user nobody"
  exit 77
fi
KOVRA_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"
[ -n "${KOVRA_TEST_CONNINFO:-}" ] || eval "$(bash "$KOVRA_ROOT/scripts/pg.sh" env)"
host="$KOVRA_BUILD_DIR/bin/kovra-host"
[ "${1:-}" != --host ] || host=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The attacker must reach the shared folders, and nothing else of the test's.
chmod 755 "$out"
export QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
as_attacker() { runuser -u nobody -- "$@"; }

# The victims: a file only root may write, and a folder holding files with
# the pack's own names and a sub-folder.
victims=$out/victims
mkdir -m 755 "$victims" "$victims/folder" "$victims/folder/inner"
echo "root's own file" >"$victims/secret"; chmod 600 "$victims/secret"
echo "the office's map" >"$victims/folder/01-abate.pdf"
echo "the office's notes" >"$victims/folder/inner/notes.txt"
victims_state() { find "$victims" -printf '%P %y %m %s %T@\n' | sort; md5sum "$victims/secret" "$victims/folder/01-abate.pdf" "$victims/folder/inner/notes.txt"; }
victims_before=$(victims_state)

# Everything outside the target, but for what the attacker's hands changed.
outside() { # shared target
  find "$1" -path "$2" -prune -o -printf '%P %y %s\n' | grep -v '^ ' | sort
}

batch() { # expected pdf [csv]
  local expected=$1 pdf=$2 csv=${3:-}
  env -u XDG_RUNTIME_DIR "$host" --batch --conninfo "$KOVRA_TEST_CONNINFO" --company 1 --month 03/2026 --pdf "$pdf" \
    ${csv:+--csv "$csv"} >"$out/stdout" 2>"$out/stderr"
  status=$?
  [ "$status" = "$expected" ] || { fail "$label: status $status, expected $expected"; sed 's/^/  stderr: /' "$out/stderr"; }
}
pack() { # folder
  env -u XDG_RUNTIME_DIR "$host" --pack "$1" --company 1 --month 03/2026 --conninfo "$KOVRA_TEST_CONNINFO" \
    >"$out/stdout" 2>"$out/stderr"
}
whole() { # folder
  (cd "$1" && sha256sum --quiet -c SHA256SUMS) >/dev/null 2>&1 && [ "$(ls "$1" | grep -c '\.pdf$')" = 10 ]
}
check_victims() {
  [ "$(victims_state)" = "$victims_before" ] || fail "$label: a victim changed"
}
# Names made from the pids the next runs may get, planted by one process of
# the attacker's (so that planting uses up no pid): plant KIND TARGET
# FOLDER PATTERN..., each pattern with %d for the pid.
plant() {
  as_attacker python3 - "$@" <<'PY'
import os, sys
kind, target, folder = sys.argv[1:4]
last = int(open('/proc/sys/kernel/ns_last_pid').read())
for pid in range(last + 1, last + 1000):
    for pattern in sys.argv[4:]:
        path = os.path.join(folder, pattern.replace('%d', str(pid)))
        os.symlink(target, path) if kind == 'link' else os.mkdir(path)
PY
}

for mode in 0777 1777; do
  shared=$out/shared-$mode
  mkdir "$shared"; chmod "$mode" "$shared"

  # --- batch mode ---------------------------------------------------------
  label="$mode: links at the temporary names of the next pids"
  plant link "$victims/secret" "$shared" .m.pdf.%d.tmp ..m.pdf.%d.tmp.part .m.csv.%d.tmp .m.pdf.%d.tmp.old
  before=$(outside "$shared" "$shared/m.pdf")
  batch 0 "$shared/m.pdf" "$shared/m.csv"
  check_victims
  [ -f "$shared/m.pdf" ] && [ ! -L "$shared/m.pdf" ] && tail -c 64 "$shared/m.pdf" | grep -q '%%EOF' || fail "$label: no whole PDF"
  [ "$(outside "$shared" "$shared/m.pdf" | grep -v '^m.csv ')" = "$before" ] || fail "$label: something was written beside the files"
  find "$shared" -mindepth 1 -delete

  label="$mode: a link at the target's name"
  as_attacker ln -s "$victims/secret" "$shared/m.pdf"
  batch 0 "$shared/m.pdf"
  check_victims
  [ -f "$shared/m.pdf" ] && [ ! -L "$shared/m.pdf" ] || fail "$label: the target is not the PDF"
  find "$shared" -mindepth 1 -delete

  # Nodes of the test's own: the null device's and the full device's
  # numbers, a FIFO, a folder. Each refused before any work, named.
  mknod "$shared/null" c 1 3; mknod "$shared/full" c 1 7
  as_attacker mkfifo "$shared/fifo"; as_attacker mkdir "$shared/folder"
  for target in "pdf null" "csv null" "pdf full" "pdf fifo" "csv fifo" "csv folder"; do
    set -- $target
    label="$mode: --$1 naming a $2"
    before=$(find "$shared" -printf '%P %y %m\n' | sort)
    if [ "$1" = pdf ]; then batch 2 "$shared/$2"; else batch 2 "$shared/m.pdf" "$shared/$2"; fi
    grep -qF -- "--$1: $shared/$2 existe e não é um arquivo comum" "$out/stderr" || fail "$label: not named: $(cat "$out/stderr")"
    [ "$(find "$shared" -printf '%P %y %m\n' | sort)" = "$before" ] || fail "$label: the folder changed"
  done
  [ "$(stat -c %t:%T "$shared/null")" = 1:3 ] || fail "$mode: the device node was replaced"
  find "$shared" -mindepth 1 -delete

  label="$mode: a PDF and a CSV of 255-byte names"
  stem=$(printf 'm%.0s' {1..251})
  batch 0 "$shared/$stem.pdf" "$shared/$stem.csv"
  [ "$(ls -A "$shared" | sort | tr '\n' ' ')" = "$stem.csv $stem.pdf " ] || fail "$label: left in the folder: $(ls -A "$shared")"
  find "$shared" -mindepth 1 -delete

  # --- the pack -----------------------------------------------------------
  dir=$shared/pack
  pack "$dir" || { fail "$mode: the clean pack failed"; sed 's/^/  stderr: /' "$out/stderr"; continue; }
  prefix=".pack.pack-"

  label="$mode: links named like abandoned staging folders"
  plant link "$victims/folder" "$shared" "$prefix%d"
  as_attacker ln -s "$victims/folder" "$shared/${prefix}AbCdEfGhIj"
  before=$(outside "$shared" "$dir")
  pack "$dir"; status=$?
  check_victims
  [ "$status" = 0 ] && whole "$dir" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  [ "$(outside "$shared" "$dir")" = "$before" ] || fail "$label: something beside the pack changed"
  find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*" -delete

  label="$mode: another user's folder made to look abandoned"
  as_attacker sh -c 'mkdir -m 700 "$1" && echo 999999 >"$1/.owner" && echo theirs >"$1/01-abate.pdf"' sh "$shared/${prefix}ZyXwVuTsRq"
  before=$(outside "$shared" "$dir")
  pack "$dir"; status=$?
  [ "$status" = 0 ] && whole "$dir" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  [ "$(outside "$shared" "$dir")" = "$before" ] || fail "$label: another user's folder was touched"
  rm -rf "$shared/${prefix}ZyXwVuTsRq"

  label="$mode: the staging names of the next pids squatted"
  plant folder - "$shared" "$prefix%d"
  pack "$dir"; status=$?
  [ "$status" = 0 ] && whole "$dir" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*" -exec rm -rf {} +

  label="$mode: the staging folder swapped for a link while the pack holds before its swap"
  mkfifo "$out/hold"
  earlier=$(cd "$dir" && md5sum SHA256SUMS)
  exec 3<>"$out/hold"
  KOVRA_PACK_HOLD=$out/hold env -u XDG_RUNTIME_DIR "$host" --pack "$dir" --company 1 --month 03/2026 \
    --conninfo "$KOVRA_TEST_CONNINFO" >"$out/stdout" 2>"$out/stderr" 3>&- &
  pid=$!
  # Holding: the pack has the FIFO open and waits for a byte.
  for _ in $(seq 600); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "-> $out/hold" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "-> $out/hold" || fail "$label: the pack never held before its swap"
  staging=$(find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*" -printf '%f\n' | head -1)
  as_attacker sh -c 'mv "$1/$2" "$1/away" && ln -s "$3" "$1/$2"' sh "$shared" "$staging" "$victims/folder" 2>/dev/null
  swapped=$([ -L "$shared/$staging" ] && echo yes || echo no)
  echo go >&3; exec 3>&-
  wait "$pid"; status=$?
  rm -f "$out/hold"
  check_victims
  if [ "$swapped" = yes ]; then
    [ "$status" = 1 ] || fail "$label: status $status after a swap"
    grep -qF "$shared/$staging, foi trocada por outra coisa" "$out/stderr" || fail "$label: the swap is not named: $(cat "$out/stderr")"
    [ "$(cd "$dir" && md5sum SHA256SUMS)" = "$earlier" ] && whole "$dir" || fail "$label: the earlier pack changed"
    [ -z "$(ls -A "$shared/away")" ] || fail "$label: the moved staging folder was left with files: $(ls -A "$shared/away")"
    rm -f "$shared/$staging"; rmdir "$shared/away"
  else
    # A sticky folder: the attacker may not move root's folder.
    [ "$mode" = 1777 ] || fail "$label: the attacker could not swap the staging folder"
    [ "$status" = 0 ] && whole "$dir" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  fi
  [ -z "$(find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*")" ] || fail "$label: a staging folder was left"

  # The pack's folder writable by others too: a node at one of its names.
  label="$mode: a FIFO and a device node at the pack's names"
  chmod "$mode" "$dir"
  earlier=$(cd "$dir" && md5sum SHA256SUMS)
  mv "$dir/01-abate.csv" "$out/kept.csv"
  as_attacker mkfifo "$dir/01-abate.csv"
  pack "$dir"; status=$?
  [ "$status" = 2 ] && grep -qF -- "--pack: $dir/01-abate.csv existe e não é um arquivo comum" "$out/stderr" ||
    fail "$label: status $status, or the FIFO is not named: $(cat "$out/stderr")"
  [ -p "$dir/01-abate.csv" ] || fail "$label: the FIFO was replaced"
  rm "$dir/01-abate.csv"; mknod "$dir/01-abate.csv" c 1 3
  pack "$dir"; status=$?
  [ "$status" = 2 ] && grep -qF -- "--pack: $dir/01-abate.csv existe e não é um arquivo comum" "$out/stderr" ||
    fail "$label: status $status, or the device is not named: $(cat "$out/stderr")"
  [ "$(stat -c %F:%t:%T "$dir/01-abate.csv")" = "character special file:1:3" ] || fail "$label: the device node was replaced"
  rm "$dir/01-abate.csv"; mv "$out/kept.csv" "$dir/01-abate.csv"
  [ "$(cd "$dir" && md5sum SHA256SUMS)" = "$earlier" ] && whole "$dir" || fail "$label: the earlier pack changed"
  check_victims

  label="$mode: the pack's folder name taken by another user's link"
  as_attacker ln -s "$victims/folder" "$shared/pack2"
  pack "$shared/pack2"; status=$?
  [ "$status" = 2 ] && grep -qF -- "--pack: $shared/pack2 é um link de outro usuário" "$out/stderr" ||
    fail "$label: status $status, or the link is not named: $(cat "$out/stderr")"
  check_victims
  rm "$shared/pack2"

  # A pack killed outright leaves its folder; the next pack removes it, in
  # a shared folder too, and nothing else.
  label="$mode: a pack killed outright, then another"
  mkfifo "$out/hold"; exec 3<>"$out/hold"
  KOVRA_PACK_HOLD=$out/hold env -u XDG_RUNTIME_DIR "$host" --pack "$dir" --company 1 --month 01/2001 \
    --conninfo "$KOVRA_TEST_CONNINFO" >/dev/null 2>&1 3>&- &
  pid=$!
  for _ in $(seq 600); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "-> $out/hold" && break
    sleep 0.1
  done
  kill -KILL "$pid"; wait "$pid" 2>/dev/null
  exec 3>&-; rm -f "$out/hold"
  [ -n "$(find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*")" ] || fail "$label: the killed pack left no folder to clean"
  pack "$dir"; status=$?
  [ "$status" = 0 ] && whole "$dir" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  [ -z "$(find "$shared" -mindepth 1 -maxdepth 1 -name "$prefix*")" ] || fail "$label: the killed pack's folder was left"
  check_victims

  label="$mode: a folder name of 255 bytes, the limit"
  long=$shared/$(printf 'p%.0s' {1..255})
  pack "$long"; status=$?
  [ "$status" = 0 ] && whole "$long" || fail "$label: status $status, or the pack is not whole: $(cat "$out/stderr")"
  [ "$(ls -A "$shared" | sort | tr '\n' ' ')" = "pack $(basename "$long") " ] || fail "$label: left beside it: $(ls -A "$shared")"
done
check_victims
echo "$failures failures"
[ "$failures" = 0 ]
