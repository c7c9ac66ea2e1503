#!/usr/bin/env bash
# The package under a real systemd: a Debian 12 system debootstrapped into a
# folder, the package and PostgreSQL 15 installed in it, booted with
# systemd-nspawn. Inside, as the README tells IT: the demo plant's cluster
# (Debian's 15/kovra), the pack folder in the settings, the timers enabled;
# the pack and check services started by hand, a changed weighing and its
# note, the hardening seen from inside a service, the timers making a missed
# morning up at boot (the pack waiting for PostgreSQL, the check for the
# pack), and the package removed and purged leaving no failed unit and no
# link. Each check prints "ok:" or "FAIL:"; the status is 1 when one failed.
#
# Not run by ctest or CI: it needs root, a Debian mirror and a few minutes.
# Usage (as root, after the build):
#   bash packaging/trial/systemd_trial.sh <work folder> [build folder] [mirror]
# The work folder keeps the system (root/, reused by the next run: delete
# it to start afresh), the package (deb/) and the logs. The container has a
# network of its own (loopback only) once booted, so its servers never
# listen on this machine's ports; nothing outside the work folder changes
# but for systemd-nspawn's own empty folders in /run/systemd/nspawn.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
work=${1:?usage: systemd_trial.sh <work folder> [build folder] [mirror]}
build=${2:-$source_root/build}
mirror=${3:-http://deb.debian.org/debian}
root=$work/root
failures=0 passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # what command... (ok when the command succeeds; the status is the command's)
  local what=$1; shift
  if "$@"; then ok "$what"; else fail "$what"; return 1; fi
}
die() { echo "systemd_trial: $*" >&2; exit 2; }

[ "$(id -u)" = 0 ] || die "run it as root (debootstrap, chroot, systemd-nspawn)"
for tool in debootstrap systemd-nspawn nsenter cpack; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap systemd-container)"
done
[ -f "$build/CPackConfig.cmake" ] || die "no build in $build: build first (scripts/build.sh)"
mkdir -p "$work"
work=$(cd "$work" && pwd) root=$work/root

# The package, as the README makes it.
rm -rf "$work/deb"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 || die "cpack failed: see $work/cpack.log"
deb=$(ls "$work"/deb/*.deb) && [ -f "$deb" ] || die "cpack made no package"
echo "package: $(basename "$deb")"

# The system, once: Debian 12 with systemd as its init.
if [ ! -x "$root/lib/systemd/systemd" ]; then
  rm -rf "$root"
  echo "debootstrap bookworm into $root (minutes)"
  debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus,libpam-systemd,procps,ca-certificates \
    bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || die "debootstrap failed: see $work/debootstrap.log"
  echo kovra-trial >"$root/etc/hostname"
fi

container_pid() { pgrep -f "^systemd-nspawn -D $root " | head -1; }
[ -z "$(container_pid)" ] || die "a container of $root is running already (pid $(container_pid))"

# Installed without starting servers in the chroot, where they would listen
# on this machine's ports: policy-rc.d forbids it for the install's length.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/root/"
chroot "$root" /bin/sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  postgresql-15 postgresql-common man-db /root/$(basename "$deb")" >"$work/install.log" 2>&1
status=$?
rm -f "$root/usr/sbin/policy-rc.d"
[ "$status" = 0 ] || die "installing into the system failed: see $work/install.log"
check "the package is installed" [ "$(chroot "$root" dpkg-query -W -f='${Status}' kovra-sigsif)" = "install ok installed" ]

boot() {
  systemd-nspawn -D "$root" --register=no --keep-unit --private-network --console=pipe -b \
    </dev/null >>"$work/boot.log" 2>&1 &
  local i state
  for i in $(seq 60); do
    sleep 1
    state=$(inside systemctl is-system-running 2>/dev/null) || true
    case $state in running|degraded) echo "booted: $state"; return 0 ;; esac
  done
  die "the container did not boot: see $work/boot.log"
}
# A command inside the booted container, in its namespaces.
inside() {
  local nspawn leader
  nspawn=$(container_pid) && leader=$(pgrep -P "$nspawn" | head -1) && [ -n "$leader" ] || return 125
  nsenter -t "$leader" -m -u -i -n -p -- /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}
shell() { inside /bin/bash -c "$1"; }
poweroff() {
  local nspawn i
  nspawn=$(container_pid)
  inside systemctl poweroff >/dev/null 2>&1
  for i in $(seq 60); do kill -0 "$nspawn" 2>/dev/null || return 0; sleep 1; done
  die "the container did not stop (systemd-nspawn pid $nspawn)"
}
trap '[ -z "$(container_pid)" ] || poweroff' EXIT
journal() { # unit: this boot's lines of it
  inside journalctl -b --no-pager -o cat -u "$1"
}

boot
check "systemd runs as the container's init" shell '[ "$(cat /proc/1/comm)" = systemd ]'
echo "systemd: $(inside systemctl --version | head -1)"
units="kovra-pacote@1.service kovra-pacote@1.timer kovra-conferencia@1.service kovra-conferencia@1.timer"
verified=$(shell "systemd-analyze verify $units 2>&1")
status=$?
check "systemd-analyze verify passes the installed units without a word" [ "$status/$verified" = 0/ ] ||
  sed 's/^/  verify: /' <<<"$verified"
for unit in kovra-pacote@1.service kovra-conferencia@1.service; do
  echo "  security: $(shell "systemd-analyze security --no-pager $unit" | tail -1)"
done

# The demo plant, as the README's set-up makes it, and the pack folder.
shell 'bash /usr/share/kovra/scripts/pg.sh ensure && bash /usr/share/kovra/hostdb/apply.sh kovra &&
  bash /usr/share/kovra/hostdb/demo/load.sh kovra --size small' >"$work/demo.log" 2>&1
check "the installed scripts make the demo plant (see demo.log)" [ $? = 0 ]
check "the cluster runs as postgresql@15-kovra" inside systemctl is-active --quiet postgresql@15-kovra.service
shell 'grep -q "^\[pack\]" /var/lib/kovra/kovra.conf || printf "\n[pack]\nfolder=/srv/sigsif/pacotes\n" >>/var/lib/kovra/kovra.conf'
folder=/srv/sigsif/pacotes/empresa-1
shell "rm -rf $folder"

# The plant's date: the pack is made from the month's first business day
# on, and checked up to its due date; on a day outside those the services
# are given a date inside them (KOVRA_TODAY, in a drop-in of the trial's).
today=$(shell 'TZ=America/Sao_Paulo date +%F')
first=$(inside /usr/libexec/kovra/kovra-agenda primeiro-dia-util "${today:0:7}")
month=$(date -d "${today:0:7}-01 -1 month" +%Y-%m)
pack=$folder/$month
date_dropin() { # unit date
  shell "mkdir -p /etc/systemd/system/$1.d && printf '[Service]\nEnvironment=KOVRA_TODAY=$2\n' >/etc/systemd/system/$1.d/trial-date.conf && systemctl daemon-reload"
}
if [[ $today < $first ]]; then
  echo "the plant's date $today is before the month's first business day $first: the services are given $first"
  date_dropin kovra-pacote@1.service "$first"
  date_dropin kovra-conferencia@1.service "$first"
fi

# As the README tells IT.
shell 'systemctl enable --now kovra-pacote@1.timer kovra-conferencia@1.timer' >/dev/null 2>&1
check "both timers are enabled and waiting" shell 'systemctl is-active --quiet kovra-pacote@1.timer kovra-conferencia@1.timer'
inside systemctl list-timers --no-pager 'kovra-*' | sed 's/^/  /'

shell 'systemctl start kovra-pacote@1.service'
check "kovra-pacote@1.service ends well" [ $? = 0 ]
journal kovra-pacote@1.service >"$work/pacote.journal"
sed 's/^/  journal: /' "$work/pacote.journal"
check "the journal holds the script's and the host's lines" grep -q "kovra-agenda: pacote de $month, empresa 1" "$work/pacote.journal"
check "the pack is whole in $pack" shell "cd $pack && sha256sum --quiet -c SHA256SUMS"
check "the pack's files are the service's umask's (no access for others)" shell "[ -z \"\$(find $pack -perm /o=rwx)\" ]"
due=$(shell "awk -F, 'NR == 2 { print \$(NF - 4) }' $pack/resumo.csv")
due_iso=$(awk -F/ '{ print $3 "-" $2 "-" $1 }' <<<"$due")
if [[ $today > $due_iso ]]; then
  echo "the plant's date $today is past the pack's due date $due_iso: the check is given $first"
  date_dropin kovra-conferencia@1.service "$first"
fi
shell 'systemctl start kovra-pacote@1.service'
check "a second start finds the pack there" shell "journalctl -b -o cat -u kovra-pacote@1.service -n 5 | grep -q 'já está em $pack'"

# The settings where the README puts a machine's now, beside the earlier
# place the set-up writes: the connection in /var/lib/kovra/kovra.conf, the
# pack folder in /etc/kovra/kovra.conf. Service and host read both.
shell "sed -i '/^\[pack\]/,\$d' /var/lib/kovra/kovra.conf && mkdir -p /etc/kovra &&
  printf '[pack]\nfolder=/srv/sigsif/pacotes\n' >/etc/kovra/kovra.conf && rm -rf $pack && systemctl start kovra-pacote@1.service"
check "with the settings in both places, kovra-pacote@1.service ends well" [ $? = 0 ] ||
  journal kovra-pacote@1.service | tail -5 | sed 's/^/  journal: /'
check "and its pack is whole" shell "cd $pack && sha256sum --quiet -c SHA256SUMS"
shell "rm /etc/kovra/kovra.conf && printf '\n[pack]\nfolder=/srv/sigsif/pacotes\n' >>/var/lib/kovra/kovra.conf"

note=$folder/$month.registros-alterados.txt
shell 'systemctl start kovra-conferencia@1.service'
check "kovra-conferencia@1.service passes the unchanged pack" [ $? = 0 ]
check "having checked it" shell "journalctl -b -o cat -u kovra-conferencia@1.service -n 12 | grep -q '^$pack: é o pacote registrado'"
check "no note beside an unchanged pack" shell "[ ! -e $note ]"
psql_admin() { shell "su postgres -s /bin/sh -c \"psql -h /var/lib/kovra/run -p 5439 -d kovra -At -c \\\"$1\\\"\""; }
carcass=$(psql_admin "SELECT min(c.id_carcaca_pesagem) FROM kovra_pec.carcaca_pesagem c JOIN kovra_pec.lote_abate l USING (id_lote_abate) WHERE l.data >= DATE '$month-01' AND l.data < DATE '$month-01' + INTERVAL '1 month'")
psql_admin "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = $carcass" >/dev/null
shell 'systemctl start kovra-conferencia@1.service' 2>/dev/null
check "a changed weighing fails kovra-conferencia@1.service" shell 'systemctl is-failed --quiet kovra-conferencia@1.service'
check "its status is the host's 4" shell '[ "$(systemctl show -P ExecMainStatus kovra-conferencia@1.service)" = 4 ]'
inside systemctl status --no-pager kovra-conferencia@1.service 2>&1 | sed -n '1,7s/^/  /p'
check "the note is beside the pack, saying what changed" shell "grep -q '^01-abate: alterado' $note"
psql_admin "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 - 7 WHERE id_carcaca_pesagem = $carcass" >/dev/null
shell 'systemctl start kovra-conferencia@1.service'
check "once the records match again the check passes" [ $? = 0 ]
check "and the note is gone" shell "[ ! -e $note ]"
check "the check left nothing of its own beside the pack" shell "[ -z \"\$(find $folder -name '.*')\" ]"

# The hardening, seen from inside the check's service (a probe run before
# it, in its sandbox): what it may write, its /tmp, its privileges.
shell "mkdir -p /etc/systemd/system/kovra-conferencia@1.service.d && cat >/root/probe.sh" <<'PROBE'
#!/bin/bash
exec >/run/kovra-probe.txt 2>&1
try() { if "$@" 2>/dev/null; then echo yes; else echo no; fi; }
echo "usr=$(try touch /usr/lib/kovra/.probe) etc=$(try touch /etc/.probe) boot=$(try touch /boot/.probe)"
echo "pack_folder=$(try touch /srv/sigsif/pacotes/.probe)"; rm -f /srv/sigsif/pacotes/.probe
echo "machine_tmp=$(try test -e /tmp/kovra-trial-marker)"
echo "sysctl=$(try sh -c 'echo 1 >/proc/sys/kernel/sysrq')"
echo "setuid=$(try sh -c 'touch /srv/.suid && chmod u+s /srv/.suid')"; rm -f /srv/.suid
grep -E '^(NoNewPrivs|Umask):' /proc/self/status | tr -d '\t' | tr ':' '='
echo "nice=$(ps -o ni= -p $$ | tr -d ' ') io=$(ionice -p $$ | cut -d: -f1)"
PROBE
shell 'chmod 755 /root/probe.sh && printf "[Service]\nExecStartPre=/root/probe.sh\n" >/etc/systemd/system/kovra-conferencia@1.service.d/probe.conf &&
  touch /tmp/kovra-trial-marker && systemctl daemon-reload && systemctl start kovra-conferencia@1.service'
probe=$(shell 'cat /run/kovra-probe.txt')
sed 's/^/  probe: /' <<<"$probe"
for want in usr=no etc=no boot=no pack_folder=yes machine_tmp=no sysctl=no setuid=no NoNewPrivs=1 Umask=0027 nice=10 io=idle; do
  check "hardening inside the service: $want" grep -qw -- "$want" <<<"$probe"
done
shell 'rm -rf /etc/systemd/system/kovra-conferencia@1.service.d/probe.conf /root/probe.sh /tmp/kovra-trial-marker /run/kovra-probe.txt; systemctl daemon-reload'

# A morning missed (the machine off at 06:00 and 07:00): at the next boot
# both timers make it up, the pack once PostgreSQL is up, the check once
# the pack is made. The trial takes the timers' random delay away.
shell "rm -rf $pack; for t in kovra-pacote@1 kovra-conferencia@1; do mkdir -p /etc/systemd/system/\$t.timer.d &&
  printf '[Timer]\nRandomizedDelaySec=0\n' >/etc/systemd/system/\$t.timer.d/trial.conf; done; systemctl daemon-reload"
poweroff
touch -d "$(date -d '2 days ago' +%F) 06:00" "$root/var/lib/systemd/timers/stamp-kovra-pacote@1.timer" \
  "$root/var/lib/systemd/timers/stamp-kovra-conferencia@1.timer"
boot
for i in $(seq 90); do
  shell "journalctl -b -o cat -u kovra-conferencia@1.service | grep -qE '^(Finished|Failed)'" && break
  sleep 1
done
inside journalctl -b --no-pager -o short-precise -u postgresql@15-kovra.service -u kovra-pacote@1.service \
  -u kovra-conferencia@1.service | grep -E 'Start|Finish|kovra-agenda|é o pacote' >"$work/boot.journal"
sed 's/^/  journal: /' "$work/boot.journal"
order=$(grep -oE 'Started postgresql@15-kovra|Starting kovra-pacote@1|Finished kovra-pacote@1|Starting kovra-conferencia@1|Finished kovra-conferencia@1' \
  "$work/boot.journal" | paste -sd ' ')
check "at boot: PostgreSQL, then the pack, then its check" \
  [ "$order" = "Started postgresql@15-kovra Starting kovra-pacote@1 Finished kovra-pacote@1 Starting kovra-conferencia@1 Finished kovra-conferencia@1" ]
check "the missed morning's pack is whole" shell "cd $pack && sha256sum --quiet -c SHA256SUMS"
shell 'rm -rf /etc/systemd/system/kovra-pacote@1.timer.d /etc/systemd/system/kovra-conferencia@1.timer.d; systemctl daemon-reload'

# Upgraded (here: the same package again) with the timers running: they
# go on, enabled, and systemd has read the units again.
shell "DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall /root/$(basename "$deb")" >"$work/reinstall.log" 2>&1
check "the package is installed again over itself" [ $? = 0 ]
check "the timers go on, enabled" shell 'systemctl is-active --quiet kovra-pacote@1.timer kovra-conferencia@1.timer &&
  systemctl is-enabled --quiet kovra-pacote@1.timer kovra-conferencia@1.timer'
check "systemd has read the units again" shell '[ "$(systemctl show -P NeedDaemonReload kovra-pacote@1.service)" = no ]'

# Removed with the timers enabled, then purged.
shell 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kovra-sigsif' >"$work/remove.log" 2>&1
check "the package is removed" [ $? = 0 ]
check "no unit is left failed" shell '[ -z "$(systemctl list-units --failed --plain --no-legend "kovra-*")" ]'
check "no timer of it is left active" shell '[ -z "$(systemctl list-units --state=active --plain --no-legend "kovra-*")" ]'
shell 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kovra-sigsif' >>"$work/remove.log" 2>&1
check "the purge leaves no link of its units" shell '[ -z "$(find /etc/systemd/system -type l -name "kovra-*@*")" ]'
shell 'rm -rf /etc/systemd/system/kovra-pacote@1.service.d /etc/systemd/system/kovra-conferencia@1.service.d; systemctl daemon-reload'

poweroff
trap - EXIT
echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
