#!/usr/bin/env bash
# The package's maintainer scripts (debian/postinst, prerm, postrm), run as
# dpkg runs them, for each action of the table below: what they ask of
# systemd and what they leave of the links in /etc/systemd/system. systemd
# is asked nothing where it does not run or for another root (DPKG_ROOT);
# removing the package stops the instances started from its units, so that
# no timer is left failed; purging it removes the links that enabling or
# masking an instance made, and nothing else.
#
# systemctl and deb-systemd-invoke are replaced by recorders (what they do
# with those requests is tried under a real systemd by
# packaging/trial/systemd_trial.sh). "systemd runs" and the machine's
# /etc/systemd/system are made in a mount namespace of the test's own, so
# the machine's own folders are never touched; without the right to make
# one (not root) only the DPKG_ROOT cases run and the test is skipped.
# Usage: maintainer_scripts_test.sh <debian folder>
set -u
debian=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 skipped=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
for tool in systemctl deb-systemd-invoke; do
  printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"$KOVRA_RECORD"\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# /etc/systemd/system as an administrator leaves it: two instances enabled,
# one masked, a drop-in of their own, and links that are not the package's.
fixture() { # folder
  mkdir -p "$1/timers.target.wants" "$1/kovra-pacote@.service.d"
  ln -s /lib/systemd/system/kovra-pacote@.timer "$1/timers.target.wants/kovra-pacote@1.timer"
  ln -s /lib/systemd/system/kovra-conferencia@.timer "$1/timers.target.wants/kovra-conferencia@12.timer"
  ln -s /dev/null "$1/kovra-pacote@3.service"
  ln -s /lib/systemd/system/apt-daily.timer "$1/timers.target.wants/apt-daily.timer"
  ln -s /opt/outro/kovra-pacotes@.timer "$1/timers.target.wants/kovra-pacotes@1.timer"
  printf '[Service]\nNice=5\n' >"$1/kovra-pacote@.service.d/prioridade.conf"
}
listing() { (cd "$1" && find . -mindepth 1 \( -type l -o -type f \) | sed 's|^\./||' | LC_ALL=C sort | paste -sd ' '); }
fixture "$work/all"
all=$(listing "$work/all")
kept="kovra-pacote@.service.d/prioridade.conf timers.target.wants/apt-daily.timer timers.target.wants/kovra-pacotes@1.timer"

namespaces=no
unshare --mount --propagation private true 2>/dev/null && namespaces=yes

# Runs a maintainer script with the recorders first on PATH: with systemd
# running or not (a private /run with or without /run/systemd/system) and
# the folder given as /etc/systemd/system; or, for "other-root", with
# DPKG_ROOT naming a root whose /etc/systemd/system is that folder.
run_script() { # systemd(running|stopped|other-root) folder script argument
  local systemd=$1 folder=$2 script=$3 argument=$4
  export KOVRA_RECORD=$work/record
  : >"$KOVRA_RECORD"
  if [ "$systemd" = other-root ]; then
    # With systemd running here where the test may say so: the other root's
    # scripts must still leave this machine's systemd alone.
    local status=0 here=()
    [ "$namespaces" = no ] ||
      here=(unshare --mount --propagation private sh -c 'mount -t tmpfs kovra-test /run && mkdir -p /run/systemd/system && exec "$@"' sh)
    mkdir -p "$work/root/etc/systemd"
    rm -rf "$work/root/etc/systemd/system"
    mv "$folder" "$work/root/etc/systemd/system"
    "${here[@]}" env PATH="$work/bin:$PATH" DPKG_ROOT="$work/root" sh "$debian/$script" "$argument" || status=$?
    mv "$work/root/etc/systemd/system" "$folder"
    return "$status"
  fi
  unshare --mount --propagation private sh -c '
    mount -t tmpfs kovra-test /run || exit 99
    if [ "$1" = running ]; then mkdir -p /run/systemd/system || exit 99; fi
    mount --bind "$2" /etc/systemd/system || exit 99
    PATH=$3:$PATH exec sh "$4" "$5"' sh "$systemd" "$folder" "$work/bin" "$debian/$script" "$argument"
}

while IFS='|' read -r script argument systemd calls left; do
  [ -n "$script" ] || continue
  name="$script $argument ($systemd)"
  if [ "$systemd" != other-root ] && [ "$namespaces" = no ]; then
    skipped=$((skipped + 1)); continue
  fi
  folder=$work/case
  rm -rf "$folder"; fixture "$folder"
  run_script "$systemd" "$folder" "$script" "$argument" >"$work/out" 2>&1
  status=$?
  [ "$status" = 0 ] || { fail "$name: status $status: $(cat "$work/out")"; continue; }
  got=$(paste -sd ';' "$work/record")
  [ "$got" = "$calls" ] || fail "$name: asked '$got' of systemd, expected '$calls'"
  case $left in all) want=$all ;; kept) want=$kept ;; esac
  [ "$(listing "$folder")" = "$want" ] || fail "$name: /etc/systemd/system holds '$(listing "$folder")', expected '$want'"
done <<'CASES'
postinst|configure|running|systemctl --system daemon-reload|all
postinst|configure|stopped||all
postinst|configure|other-root||all
postinst|abort-remove|running|systemctl --system daemon-reload|all
prerm|remove|running|deb-systemd-invoke stop kovra-pacote@*.timer kovra-conferencia@*.timer kovra-pacote@*.service kovra-conferencia@*.service|all
prerm|remove|stopped||all
prerm|remove|other-root||all
prerm|upgrade|running||all
postrm|remove|running|systemctl --system daemon-reload|all
postrm|upgrade|running||all
postrm|purge|running|systemctl --system daemon-reload|kept
postrm|purge|stopped||kept
postrm|purge|other-root||kept
CASES

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
if [ "$skipped" != 0 ]; then
  echo "SKIP: $skipped case(s) need a mount namespace of their own (root)"
  exit 77
fi
echo "maintainer scripts: all checks passed"
