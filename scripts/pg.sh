#!/usr/bin/env bash
# The project's PostgreSQL 15 cluster: Unix socket only, its own port and
# socket directory, passwords generated at creation and kept in files readable
# by the invoking user only. As root where postgresql-common is installed, a
# new cluster is one of Debian's (15/$KOVRA_PG_CLUSTER, "kovra"): pg_lsclusters
# lists it, it starts at boot and Debian's logrotate rotates its log. Otherwise
# (a user, no postgresql-common, or KOVRA_PG_KIND=private) it is a private
# cluster that pg_ctl runs from the state folder.
#   pg.sh ensure   create the cluster when missing, start it when stopped
#   pg.sh stop     stop it
#   pg.sh env      print the shell exports a client needs (eval "$(scripts/pg.sh env)")
#   pg.sh convert  make the state folder's private cluster one of Debian's, keeping its data
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

# The name becomes a folder of /etc/postgresql and a unit's name.
[[ $KOVRA_PG_CLUSTER =~ ^[A-Za-z0-9_]+$ ]] ||
  { echo >&2 "KOVRA_PG_CLUSTER is letters, digits and _ only, not '$KOVRA_PG_CLUSTER'"; exit 2; }

random_secret() { # length alphabet
  local out=""
  while [ ${#out} -lt "$1" ]; do
    out+=$(head -c 256 /dev/urandom | LC_ALL=C tr -dc "$2")
  done
  printf '%s' "${out:0:$1}"
}

write_settings() {
  local admin_pw app_pw role_pw
  admin_pw=$(random_secret 32 'A-Za-z0-9')
  app_pw=$(random_secret 32 'A-Za-z0-9')
  role_pw=$(random_secret 29 'A-Z0-9')
  umask 077
  # Two passfiles: the application's never holds the superuser's password.
  printf '*:%s:*:postgres:%s\n' "$KOVRA_PGPORT" "$admin_pw" > "$KOVRA_ADMIN_PASSFILE"
  printf '*:%s:*:%s:%s\n' "$KOVRA_PGPORT" "$KOVRA_APP_LOGIN" "$app_pw" > "$KOVRA_PASSFILE"
  # Deployment settings of the module: connection and role password.
  cat > "$KOVRA_SETTINGS" <<CONF
[database]
server_name=host=$KOVRA_PGSOCK port=$KOVRA_PGPORT dbname=$KOVRA_DB
user_name=$KOVRA_APP_LOGIN
password=$app_pw
passfile=$KOVRA_PASSFILE

[role]
kovra_user_password=$role_pw
CONF
  chmod 600 "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS"
  printf '%s' "$admin_pw"
}

setting() { # section key
  awk -F= -v s="[$1]" -v k="$2" '
    /^\[/ { in_s = ($0 == s) } in_s && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$KOVRA_SETTINGS"
}

debian_tools() {
  [ "$(id -u)" = 0 ] && command -v pg_createcluster >/dev/null && command -v pg_ctlcluster >/dev/null
}

# The kind of the cluster the state folder has: debian, private or none.
cluster_kind() {
  if kovra_is_debian_cluster; then echo debian
  elif [ -f "$KOVRA_PGDATA/PG_VERSION" ]; then echo private
  else echo none
  fi
}

# The kind of a cluster about to be made.
new_kind() {
  case ${KOVRA_PG_KIND:-} in
    private) echo private ;;
    debian)
      debian_tools || { echo >&2 "KOVRA_PG_KIND=debian needs root and postgresql-common (pg_createcluster)"; exit 2; }
      echo debian ;;
    '') if debian_tools; then echo debian; else echo private; fi ;;
    *) echo >&2 "KOVRA_PG_KIND is private or debian, not '$KOVRA_PG_KIND'"; exit 2 ;;
  esac
}

# A Debian cluster of the name that keeps its data elsewhere is another state
# folder's: never take it over.
refuse_foreign_cluster() {
  [ -e "$KOVRA_PG_CONFDIR" ] || return 0
  echo >&2 "The PostgreSQL cluster 15/$KOVRA_PG_CLUSTER belongs to another state folder" \
    "(data in $(pg_conftool -s 15 "$KOVRA_PG_CLUSTER" show data_directory 2>/dev/null || echo '?'));" \
    "give this one a cluster of its own with KOVRA_PG_CLUSTER=<name>"
  exit 1
}

# The unit postgresql@15-<name> waits for the server's pid file where
# Debian puts it; pg_createcluster names it only for clusters with Debian's
# socket directory, so a cluster of a socket of its own names it itself.
debian_pid_file() { printf '%s' "/var/run/postgresql/15-$KOVRA_PG_CLUSTER.pid"; }

# Debian's tools (pg_ctlcluster's start checks, pg_upgradecluster,
# pg_backupcluster) reach a cluster as its superuser from the system user
# postgres without a password, and root's set-up uses the same door: both own
# the cluster's files anyway. Everyone else, the application's login
# included, still gives a password.
allow_debian_tools() {
  local hba=$KOVRA_PG_CONFDIR/pg_hba.conf ident=$KOVRA_PG_CONFDIR/pg_ident.conf
  grep -q 'map=kovra_superuser' "$hba" && return 0
  kovra_as_server_user tee -a "$ident" >/dev/null <<'IDENT'
kovra_superuser   postgres   postgres
kovra_superuser   root       postgres
IDENT
  kovra_as_server_user sed -i '1i local   all             postgres                                peer map=kovra_superuser' "$hba"
}

server_settings() {
  local cores
  cores=$(nproc)
  cat <<CONF

# the SIGSIF module's cluster
listen_addresses = ''
port = $KOVRA_PGPORT
unix_socket_directories = '$KOVRA_PGSOCK'
unix_socket_permissions = 0777
max_wal_size = 2GB
# Parallel workers from the machine's cores ($cores here). With the default pool
# of eight, four statements at two workers each take it all, and the packs of
# several months made at once wait for it; one worker a core lets the
# statements of as many packs as the cores serve run in parallel. Background
# workers keep eight places of their own. A statement keeps the default two
# workers.
max_worker_processes = $((cores + 8))
max_parallel_workers = $cores
max_parallel_workers_per_gather = 2
CONF
}

create_cluster() { # kind
  local kind=$1
  if [ "$kind" = debian ]; then
    refuse_foreign_cluster
    echo >&2 "Creating the PostgreSQL cluster 15/$KOVRA_PG_CLUSTER in $KOVRA_PGDATA (port $KOVRA_PGPORT)"
  else
    echo >&2 "Creating the private PostgreSQL cluster in $KOVRA_PGDATA (port $KOVRA_PGPORT)"
  fi
  mkdir -p "$KOVRA_STATE_DIR"
  chmod 755 "$KOVRA_STATE_DIR"
  rm -rf "$KOVRA_PGDATA" "$KOVRA_PGSOCK"
  mkdir -p "$KOVRA_PGDATA" "$KOVRA_PGSOCK"
  local admin_pw pwfile conf
  admin_pw=$(write_settings)
  pwfile=$(mktemp)
  printf '%s\n' "$admin_pw" > "$pwfile"
  if [ "$(id -u)" = 0 ]; then
    chown postgres:postgres "$KOVRA_PGDATA" "$KOVRA_PGSOCK" "$pwfile"
  fi
  chmod 700 "$KOVRA_PGDATA"
  chmod 755 "$KOVRA_PGSOCK"
  local initdb_opts=(-U postgres --pwfile="$pwfile" --auth-local=scram-sha-256 --auth-host=reject)
  if [ "$kind" = debian ]; then
    # The configuration goes to /etc/postgresql/15/<name>, the data and the
    # socket stay in the state folder; "auto" starts it at boot.
    pg_createcluster --quiet 15 "$KOVRA_PG_CLUSTER" -u postgres -g postgres -d "$KOVRA_PGDATA" \
      -s "$KOVRA_PGSOCK" -p "$KOVRA_PGPORT" --start-conf auto -e UTF8 --locale C.UTF-8 \
      -o "external_pid_file=$(debian_pid_file)" -- "${initdb_opts[@]}" >/dev/null
    allow_debian_tools
    conf=$KOVRA_PG_CONFDIR/postgresql.conf
  else
    kovra_as_server_user "$KOVRA_PGBIN/initdb" -D "$KOVRA_PGDATA" "${initdb_opts[@]}" \
      -E UTF8 --locale=C.UTF-8 >/dev/null
    conf=$KOVRA_PGDATA/postgresql.conf
  fi
  rm -f "$pwfile"
  server_settings | kovra_as_server_user tee -a "$conf" >/dev/null
}

is_running() {
  if kovra_is_debian_cluster; then
    pg_ctlcluster 15 "$KOVRA_PG_CLUSTER" status >/dev/null 2>&1
  else
    [ -f "$KOVRA_PGDATA/postmaster.pid" ] &&
      kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" status >/dev/null 2>&1
  fi
}

stop_cluster() {
  is_running || return 0
  if kovra_is_debian_cluster; then
    pg_ctlcluster -m fast 15 "$KOVRA_PG_CLUSTER" stop
  else
    kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" -m fast -w stop >/dev/null
  fi
}

# A state folder of an earlier version kept both passwords in one passfile:
# the superuser's line moves to its own file, the cluster stays.
migrate_passfiles() {
  [ -f "$KOVRA_PASSFILE" ] && [ ! -f "$KOVRA_ADMIN_PASSFILE" ] || return 0
  grep -q ':postgres:' "$KOVRA_PASSFILE" || return 0
  local rest
  rest=$(mktemp "$KOVRA_STATE_DIR/.pgpass.XXXXXX")
  (umask 077
   grep ':postgres:' "$KOVRA_PASSFILE" > "$KOVRA_ADMIN_PASSFILE"
   grep -v ':postgres:' "$KOVRA_PASSFILE" > "$rest" || true)
  chmod 600 "$KOVRA_ADMIN_PASSFILE" "$rest"
  mv "$rest" "$KOVRA_PASSFILE"
  echo >&2 "Moved the superuser's password to $KOVRA_ADMIN_PASSFILE"
}

start_cluster() {
  local log
  log=$(kovra_pg_log)
  # The server log may quote statements and their values: owner only.
  [ -f "$log" ] && chmod 600 "$log"
  if is_running; then return; fi
  if kovra_is_debian_cluster; then
    # Under systemd pg_ctlcluster starts the unit postgresql@15-<name>;
    # without it, it runs pg_ctl itself. A log it makes is readable by the
    # group adm.
    [ -d /var/run/postgresql ] || install -d -m 2775 -o postgres -g postgres /var/run/postgresql
    pg_ctlcluster 15 "$KOVRA_PG_CLUSTER" start
    chmod 600 "$log"
  else
    (umask 077; : > "$log")
    [ "$(id -u)" = 0 ] && chown postgres:postgres "$log"
    kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" -l "$log" -w -t 60 start >/dev/null
  fi
}

# The private cluster of an earlier version becomes one of Debian's in place:
# its data directory, socket, port and passwords stay, its configuration moves
# to /etc/postgresql/15/<name> (pg_createcluster takes an existing data
# directory as it is).
convert_cluster() {
  debian_tools || { echo >&2 "Converting the cluster needs root and postgresql-common (pg_createcluster)"; exit 2; }
  case $(cluster_kind) in
    debian) echo >&2 "$KOVRA_PGDATA is already the PostgreSQL cluster 15/$KOVRA_PG_CLUSTER"; return 0 ;;
    none) echo >&2 "There is no cluster in $KOVRA_PGDATA: bash $KOVRA_ROOT/scripts/pg.sh ensure creates one"; exit 1 ;;
  esac
  refuse_foreign_cluster
  [ -f "$KOVRA_SETTINGS" ] && [ -f "$KOVRA_PASSFILE" ] && [ -f "$KOVRA_ADMIN_PASSFILE" ] || {
    echo >&2 "The state folder $KOVRA_STATE_DIR lacks its settings or passfiles: the cluster is not converted"; exit 1; }
  local owner
  owner=$(stat -c %U "$KOVRA_PGDATA")
  [ "$owner" = postgres ] || {
    echo >&2 "$KOVRA_PGDATA belongs to $owner, not to postgres: only a cluster made as root is converted"; exit 1; }
  stop_cluster
  pg_createcluster --quiet 15 "$KOVRA_PG_CLUSTER" -d "$KOVRA_PGDATA" -s "$KOVRA_PGSOCK" -p "$KOVRA_PGPORT" \
    --start-conf auto -o "external_pid_file=$(debian_pid_file)" >/dev/null
  allow_debian_tools
  start_cluster
  echo >&2 "$KOVRA_PGDATA is now the PostgreSQL cluster 15/$KOVRA_PG_CLUSTER; its earlier log stays in $KOVRA_STATE_DIR/pg15.log"
}

# Roles that belong to the cluster, not to one database: the login of the
# application and its password (the database scripts create the rest).
ensure_login() {
  local app_pw
  app_pw=$(setting database password)
  kovra_psql_admin postgres -v login="$KOVRA_APP_LOGIN" <<SQL
SELECT format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE', :'login')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login') \gexec
SQL
  # The password reaches psql through its environment, never on a command line.
  KOVRA_SECRET="$app_pw" kovra_psql_admin postgres -v login="$KOVRA_APP_LOGIN" >/dev/null <<'SQL'
\getenv pw KOVRA_SECRET
SELECT format('ALTER ROLE %I PASSWORD %L', :'login', :'pw') \gexec
SQL
}

case "${1:-ensure}" in
  ensure)
    migrate_passfiles
    kind=$(cluster_kind)
    if [ "$kind" = none ] || [ ! -f "$KOVRA_SETTINGS" ] || [ ! -f "$KOVRA_PASSFILE" ] ||
       [ ! -f "$KOVRA_ADMIN_PASSFILE" ]; then
      # A cluster without its passwords cannot be reached: it is made anew,
      # as a missing one is.
      stop_cluster 2>/dev/null || true
      [ "$kind" = debian ] && pg_dropcluster 15 "$KOVRA_PG_CLUSTER"
      kind=$(new_kind)
      create_cluster "$kind"
    elif [ "$kind" = private ] && debian_tools && [ "${KOVRA_PG_KIND:-}" != private ]; then
      echo >&2 "The private cluster in $KOVRA_PGDATA is kept; bash $KOVRA_ROOT/scripts/pg.sh convert makes it" \
        "the Debian cluster 15/$KOVRA_PG_CLUSTER (see the README)"
    fi
    start_cluster
    ensure_login
    ;;
  stop)
    stop_cluster
    ;;
  convert)
    migrate_passfiles
    convert_cluster
    ensure_login
    ;;
  env)
    printf 'export KOVRA_STATE_DIR=%q KOVRA_PGPORT=%q KOVRA_PASSFILE=%q KOVRA_ADMIN_PASSFILE=%q KOVRA_SETTINGS=%q\n' \
      "$KOVRA_STATE_DIR" "$KOVRA_PGPORT" "$KOVRA_PASSFILE" "$KOVRA_ADMIN_PASSFILE" "$KOVRA_SETTINGS"
    printf 'export KOVRA_TEST_CONNINFO=%q\n' "$(kovra_conninfo "$KOVRA_TEST_DB")"
    printf 'export KOVRA_CONNINFO=%q\n' "$(kovra_conninfo "$KOVRA_DB")"
    ;;
  setting)
    setting "$2" "$3"
    ;;
  *) echo "usage: $0 ensure|stop|env|convert" >&2; exit 2 ;;
esac
