#!/usr/bin/env bash
# As root where postgresql-common is installed, `pg.sh ensure` makes one of
# Debian's clusters: pg_lsclusters lists it with the state folder's data
# directory, socket directory and port, it starts at boot, its log is where
# Debian's logrotate rotates it, the passwords are generated as for a private
# cluster and the application's login connects with its passfile only. A
# private cluster stays private until `pg.sh convert`, which keeps its data;
# a cluster of the same name that another state folder owns is never taken.
# Every cluster here has a state folder, a port and a name of its own, and is
# dropped at the end. Skipped (77) without root or postgresql-common.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" != 0 ] || ! command -v pg_createcluster >/dev/null; then
  echo "SKIP: needs root and postgresql-common (pg_createcluster)"
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
states=() clusters=()
cleanup() {
  local c s
  for c in "${clusters[@]}"; do
    [ -f "/etc/postgresql/15/$c/postgresql.conf" ] && pg_dropcluster --stop 15 "$c"
  done
  for s in "${states[@]}"; do
    KOVRA_STATE_DIR=$s KOVRA_PG_CLUSTER=none bash "$root/scripts/pg.sh" stop >/dev/null 2>&1
    rm -rf "$s"
  done
}
trap cleanup EXIT

# A state folder, a free port and a cluster name of its own for one case;
# the environment then points the scripts at them.
used_ports=$(pg_lsclusters -h | awk '{print $3}')
new_case() { # label
  local state port
  state=$(mktemp -d "/tmp/kovra-$1.XXXXXX")
  chmod 755 "$state"
  states+=("$state")
  port=$((6100 + RANDOM % 300))
  while grep -qx "$port" <<<"$used_ports"; do port=$((6100 + RANDOM % 300)); done
  used_ports+=$'\n'$port
  export KOVRA_STATE_DIR=$state KOVRA_PGPORT=$port KOVRA_PG_CLUSTER="kovra_t_${1}_$$"
  clusters+=("$KOVRA_PG_CLUSTER")
  unset KOVRA_PG_KIND
}
load_env() { KOVRA_ROOT=$root; . "$root/scripts/env.sh"; }
pg() { bash "$root/scripts/pg.sh" "$@"; }
# Status, port, data directory and log of the case's cluster as pg_lsclusters gives them.
listed() { pg_lsclusters -h 15 "$KOVRA_PG_CLUSTER" 2>/dev/null | awk '{print $4, $3, $6, $7}'; }
app_user() { psql -X -At "$(kovra_conninfo postgres)" -c 'SELECT current_user' 2>&1; }

# The log is one that postgresql-common's logrotate configuration names.
rotated_by_debian() { # log
  local conf=/etc/logrotate.d/postgresql-common pattern patterns
  [ -f "$conf" ] || return 1
  while read -ra patterns; do
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2254
      case $1 in $pattern) return 0 ;; esac
    done
  done < <(sed -n 's/[[:space:]]*{.*//p' "$conf")
  return 1
}

check_debian_cluster() { # label
  local what=$1 conf=/etc/postgresql/15/$KOVRA_PG_CLUSTER log=/var/log/postgresql/postgresql-15-$KOVRA_PG_CLUSTER.log
  [ "$(listed)" = "online $KOVRA_PGPORT $KOVRA_PGDATA $log" ] ||
    fail "$what: pg_lsclusters gives '$(listed)', not 'online $KOVRA_PGPORT $KOVRA_PGDATA $log'"
  [ "$(pg_conftool -s 15 "$KOVRA_PG_CLUSTER" show unix_socket_directories)" = "$KOVRA_PGSOCK" ] ||
    fail "$what: the socket directory is not $KOVRA_PGSOCK"
  [ -S "$KOVRA_PGSOCK/.s.PGSQL.$KOVRA_PGPORT" ] || fail "$what: no socket in $KOVRA_PGSOCK for port $KOVRA_PGPORT"
  [ "$(pg_conftool -s 15 "$KOVRA_PG_CLUSTER" show listen_addresses)" = "" ] || fail "$what: the cluster listens on TCP"
  # The unit postgresql@15-<name> takes the server's pid from there.
  local pidfile=/var/run/postgresql/15-$KOVRA_PG_CLUSTER.pid
  [ "$(pg_conftool -s 15 "$KOVRA_PG_CLUSTER" show external_pid_file 2>/dev/null)" = "$pidfile" ] &&
    [ "$(head -1 "$pidfile" 2>/dev/null)" = "$(head -1 "$KOVRA_PGDATA/postmaster.pid")" ] ||
    fail "$what: the server's pid is not in $pidfile, where the unit postgresql@15-$KOVRA_PG_CLUSTER looks"
  grep -v '^#' "$conf/start.conf" | grep -qx auto || fail "$what: start.conf is not auto: $(grep -v '^#' "$conf/start.conf")"
  [ "$KOVRA_PGLOG" = "$log" ] || fail "$what: the scripts name the log $KOVRA_PGLOG, not $log"
  [ -f "$log" ] && [ "$(stat -c %a "$log")" = 600 ] || fail "$what: the log $log is missing or readable by others"
  rotated_by_debian "$log" || fail "$what: no path of /etc/logrotate.d/postgresql-common names the log $log"
  [ "$(app_user)" = "$KOVRA_APP_LOGIN" ] || fail "$what: the application's login does not connect: $(app_user)"
}

check_passwords() { # label
  local f
  for f in "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS"; do
    [ -f "$f" ] && [ "$(stat -c %a "$f")" = 600 ] || fail "$1: $f is missing or readable by others"
  done
  grep -q ':postgres:' "$KOVRA_PASSFILE" && fail "$1: the application's passfile holds the superuser's password"
  [ "$(grep -c ":$KOVRA_PGPORT:\*:$KOVRA_APP_LOGIN:" "$KOVRA_PASSFILE")" = 1 ] ||
    fail "$1: the application's passfile has no line of its port and login"
  [ "$(grep -c ":$KOVRA_PGPORT:\*:postgres:" "$KOVRA_ADMIN_PASSFILE")" = 1 ] ||
    fail "$1: the superuser's passfile has no line of its port"
}

# 1. A new cluster is one of Debian's.
new_case debian
pg ensure >/dev/null 2>"$KOVRA_STATE_DIR/ensure.err" || fail "debian: ensure failed: $(cat "$KOVRA_STATE_DIR/ensure.err")"
grep -q 'Warning' "$KOVRA_STATE_DIR/ensure.err" && fail "debian: ensure warns: $(cat "$KOVRA_STATE_DIR/ensure.err")"
load_env
check_debian_cluster debian
check_passwords debian
[ "$(kovra_psql_admin postgres -At -c 'SHOW max_parallel_workers')" = "$(nproc)" ] ||
  fail "debian: max_parallel_workers is not the machine's cores"
# A password is asked of everyone but the system user postgres.
wrong=$KOVRA_STATE_DIR/wrong.pgpass
(umask 077; sed 's/:[^:]*$/:not-the-password/' "$KOVRA_PASSFILE" >"$wrong")
psql -X -At "host=$KOVRA_PGSOCK port=$KOVRA_PGPORT dbname=postgres user=$KOVRA_APP_LOGIN passfile=$wrong" \
  -c 'SELECT 1' >/dev/null 2>&1 && fail "debian: a wrong password is let in"
for login in postgres "$KOVRA_APP_LOGIN"; do
  runuser -u nobody -- env PGPASSFILE=/dev/null psql -X -At -h "$KOVRA_PGSOCK" -p "$KOVRA_PGPORT" -U "$login" \
    -d postgres -w -c 'SELECT 1' >/dev/null 2>&1 && fail "debian: another system user reaches $login without a password"
done
[ "$(runuser -u postgres -- psql -X -At -h "$KOVRA_PGSOCK" -p "$KOVRA_PGPORT" -d postgres -c 'SELECT 1' 2>&1)" = 1 ] ||
  fail "debian: Debian's tools, as the system user postgres, cannot reach the cluster"
eval "$(KOVRA_TEST_DB=postgres pg env)"
[ "$(psql -X -At "$KOVRA_TEST_CONNINFO" -c 'SELECT current_user' 2>&1)" = "$KOVRA_APP_LOGIN" ] ||
  fail "debian: the exports of pg.sh env do not reach the cluster: $KOVRA_TEST_CONNINFO"
# Stopped and started again with the passwords it had.
before=$(cat "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS" | md5sum)
pg stop >/dev/null 2>&1 || fail "debian: stop failed"
[ "$(listed | cut -d' ' -f1)" = down ] || fail "debian: after stop pg_lsclusters gives '$(listed)'"
pg ensure >/dev/null 2>&1 || fail "debian: ensure after stop failed"
check_debian_cluster "debian, started again"
[ "$(cat "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS" | md5sum)" = "$before" ] ||
  fail "debian: starting again changed the passwords"
first_state=$KOVRA_STATE_DIR first_cluster=$KOVRA_PG_CLUSTER first_port=$KOVRA_PGPORT

# 2. A cluster of that name owned by another state folder is left alone.
new_case foreign
export KOVRA_PG_CLUSTER=$first_cluster
out=$(pg ensure 2>&1) && fail "foreign: ensure took another state folder's cluster"
grep -q 'belongs to another state folder' <<<"$out" || fail "foreign: ensure does not say why it refuses: $out"
[ "$(pg_lsclusters -h 15 "$first_cluster" | awk '{print $4, $3, $6}')" = "online $first_port $first_state/pg15" ] ||
  fail "foreign: the first cluster changed: $(pg_lsclusters -h 15 "$first_cluster")"
[ -e "$KOVRA_STATE_DIR/pg15/PG_VERSION" ] && fail "foreign: a cluster was made in the refused state folder"

# 3. A private cluster stays private, and convert keeps its data.
new_case private
KOVRA_PG_KIND=private pg ensure >/dev/null 2>&1 || fail "private: ensure with KOVRA_PG_KIND=private failed"
load_env
[ -z "$(listed)" ] || fail "private: KOVRA_PG_KIND=private made a Debian cluster: $(listed)"
[ "$KOVRA_PGLOG" = "$KOVRA_STATE_DIR/pg15.log" ] || fail "private: the log is named $KOVRA_PGLOG"
kovra_psql_admin postgres -c 'CREATE DATABASE kovra_conversion_marker' >/dev/null || fail "private: cannot create the marker"
out=$(pg ensure 2>&1) || fail "private: ensure as root failed: $out"
[ -z "$(listed)" ] || fail "private: ensure converted the private cluster by itself"
grep -q 'pg.sh convert' <<<"$out" || fail "private: ensure does not say how to convert: $out"
before=$(cat "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS" | md5sum)
pg convert >/dev/null 2>&1 || fail "private: convert failed"
load_env
check_debian_cluster "converted"
check_passwords "converted"
[ "$(kovra_psql_admin postgres -At -c "SELECT count(*) FROM pg_database WHERE datname = 'kovra_conversion_marker'")" = 1 ] ||
  fail "converted: the cluster's data was not kept"
[ "$(cat "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS" | md5sum)" = "$before" ] ||
  fail "converted: the passwords changed"
pg stop >/dev/null 2>&1 && pg ensure >/dev/null 2>&1 || fail "converted: stop and ensure failed"
[ "$(listed | cut -d' ' -f1)" = online ] || fail "converted: not online after stop and ensure: $(listed)"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "Debian cluster: all checks passed"
