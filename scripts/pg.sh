#!/usr/bin/env bash
# The project's private PostgreSQL 15 cluster: Unix socket only, its own port and
# socket directory, passwords generated at creation and kept in files readable
# by the invoking user only.
#   pg.sh ensure   create the cluster when missing, start it when stopped
#   pg.sh stop     stop it
#   pg.sh env      print the shell exports a client needs (eval "$(scripts/pg.sh env)")
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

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

create_cluster() {
  echo >&2 "Creating the private PostgreSQL cluster in $KOVRA_PGDATA (port $KOVRA_PGPORT)"
  mkdir -p "$KOVRA_STATE_DIR"
  chmod 755 "$KOVRA_STATE_DIR"
  rm -rf "$KOVRA_PGDATA" "$KOVRA_PGSOCK"
  mkdir -p "$KOVRA_PGDATA" "$KOVRA_PGSOCK"
  local admin_pw pwfile
  admin_pw=$(write_settings)
  pwfile=$(mktemp)
  printf '%s\n' "$admin_pw" > "$pwfile"
  if [ "$(id -u)" = 0 ]; then
    chown postgres:postgres "$KOVRA_PGDATA" "$KOVRA_PGSOCK" "$pwfile"
  fi
  chmod 700 "$KOVRA_PGDATA"
  chmod 755 "$KOVRA_PGSOCK"
  kovra_as_server_user "$KOVRA_PGBIN/initdb" -D "$KOVRA_PGDATA" -U postgres --pwfile="$pwfile" \
    --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >/dev/null
  rm -f "$pwfile"
  local cores
  cores=$(nproc)
  kovra_as_server_user tee -a "$KOVRA_PGDATA/postgresql.conf" >/dev/null <<CONF

# private cluster of the SIGSIF module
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

is_running() {
  [ -f "$KOVRA_PGDATA/postmaster.pid" ] &&
    kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" status >/dev/null 2>&1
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
  # The server log may quote statements and their values: owner only.
  [ -f "$KOVRA_PGLOG" ] && chmod 600 "$KOVRA_PGLOG"
  if is_running; then return; fi
  (umask 077; : > "$KOVRA_PGLOG")
  [ "$(id -u)" = 0 ] && chown postgres:postgres "$KOVRA_PGLOG"
  kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" -l "$KOVRA_PGLOG" -w -t 60 start >/dev/null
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
    if [ ! -f "$KOVRA_PGDATA/PG_VERSION" ] || [ ! -f "$KOVRA_SETTINGS" ] || [ ! -f "$KOVRA_PASSFILE" ] ||
       [ ! -f "$KOVRA_ADMIN_PASSFILE" ]; then
      if is_running 2>/dev/null; then
        kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" -m fast -w stop >/dev/null || true
      fi
      create_cluster
    fi
    start_cluster
    ensure_login
    ;;
  stop)
    if is_running; then kovra_as_server_user "$KOVRA_PGBIN/pg_ctl" -D "$KOVRA_PGDATA" -m fast -w stop; fi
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
  *) echo "usage: $0 ensure|stop|env" >&2; exit 2 ;;
esac
