#!/usr/bin/env bash
# The scheduled pack's systemd units as systemd itself reads them: the
# shipped ones pass `systemd-analyze verify` without a word, each service
# waits for the database and the network (and the check for the day's
# pack), and each broken copy in the table below is refused, so that the
# check would see a fault of the same kind in the shipped ones. systemd-analyze only warns on
# a value it cannot parse or a name it does not know (status 0, the setting
# left out), so any line it prints about the units is a failure too.
# Without systemd-analyze the test is skipped (status 77).
# Usage: units_test.sh <folder of the unit templates> <script the units run> [manual page]
set -u
templates=$1 script=$2 man_page=${3:-}
command -v systemd-analyze >/dev/null || { echo "SKIP: systemd-analyze is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

units=(kovra-pacote@.service kovra-pacote@.timer kovra-conferencia@.service kovra-conferencia@.timer)

# The units as the install makes them, instantiated for company 1. The
# manual page they cite is checked where man is there to look it up.
man_check=(--man=no)
if command -v man >/dev/null && [ -f "$man_page" ]; then
  mkdir -p "$work/man/man1"
  cp "$man_page" "$work/man/man1/"
  man_check=()
fi
configure() { # destination folder
  local unit instance
  mkdir -p "$1"
  for unit in "${units[@]}"; do
    instance=${unit/@./@1.}
    sed "s|@KOVRA_AGENDA@|$script|g" "$templates/$unit" >"$1/$instance" || return 1
    ! grep -n '@[A-Z_]*@' "$1/$instance" || { echo "$unit: a placeholder the install does not fill"; return 1; }
  done
}
# Status and lines of systemd-analyze verify on the units of a folder; only
# the lines about them, as an old unit of the machine's own may be named too.
verify() { # folder
  local status=0
  MANPATH=$work/man systemd-analyze verify "${man_check[@]}" "$1"/*@1.* >"$work/verify.out" 2>&1 || status=$?
  grep -F 'kovra-' "$work/verify.out" >"$work/verify.lines"
  [ "$status" = 0 ] && [ ! -s "$work/verify.lines" ]
}

configure "$work/shipped" || fail "the shipped units cannot be configured"
if ! verify "$work/shipped"; then
  fail "systemd-analyze verify does not pass the shipped units cleanly:"
  sed 's/^/  /' "$work/verify.out"
fi
for unit in "${units[@]}"; do
  [[ $unit == *.timer ]] || continue
  calendar=$(sed -n 's/^OnCalendar=//p' "$templates/$unit")
  [ -n "$calendar" ] || { fail "$unit has no OnCalendar="; continue; }
  systemd-analyze calendar "$calendar" >/dev/null 2>&1 || fail "$unit: systemd does not read the calendar '$calendar'"
done

# What each service waits for: the unit, the setting, a name it must hold.
while IFS='|' read -r unit key name; do
  [ -n "$unit" ] || continue
  sed -n "s/^$key=//p" "$work/shipped/${unit/@./@1.}" | tr ' ' '\n' | grep -qxF "$name" ||
    fail "${unit/@./@1.} has no $name in $key="
done <<'ORDER'
kovra-pacote@.service|After|postgresql@15-kovra.service
kovra-pacote@.service|After|postgresql.service
kovra-pacote@.service|After|network-online.target
kovra-pacote@.service|Wants|network-online.target
kovra-conferencia@.service|After|postgresql@15-kovra.service
kovra-conferencia@.service|After|network-online.target
kovra-conferencia@.service|Wants|network-online.target
kovra-conferencia@.service|After|kovra-pacote@%i.service
ORDER

# Broken copies, each of which must be refused: the unit, a sed expression
# that breaks it (# its delimiter), what the fault is.
while IFS='|' read -r unit edit what; do
  [ -n "$unit" ] || continue
  rm -rf "$work/broken"
  configure "$work/broken"
  sed -i -e "$edit" "$work/broken/${unit/@./@1.}"
  if cmp -s "$work/broken/${unit/@./@1.}" "$work/shipped/${unit/@./@1.}"; then
    fail "$what: the edit '$edit' no longer changes $unit"
  elif verify "$work/broken"; then
    fail "$what: systemd-analyze verify passes it"
  fi
done <<'CASES'
kovra-pacote@.service|s#^ExecStart=/#ExecStart=/nowhere/#|a command that is not there
kovra-conferencia@.service|/^ExecStart=/d|no command at all
kovra-pacote@.service|s#^Type=oneshot#Type=oneshoot#|a service type misspelt
kovra-conferencia@.service|s#^ProtectSystem=full#ProtectSystem=fully#|a hardening value systemd does not know
kovra-pacote@.service|s#^NoNewPrivileges=#NoNewPrivilege=#|a hardening option misspelt, silently left out
kovra-conferencia@.service|s#^UMask=.*#UMask=0999#|a umask that is not octal
kovra-pacote@.timer|s#^OnCalendar=.*#OnCalendar=*-*-* 25:00#|an hour that does not exist
kovra-conferencia@.timer|s#^RandomizedDelaySec=.*#RandomizedDelaySec=ten minutes#|a delay that is not a time span
kovra-pacote@.timer|s#^\[Timer\]#[Timers]#|a section systemd does not know
CASES

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "units: all checks passed"
