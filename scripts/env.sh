# Paths and names of the project's PostgreSQL cluster; sourced by the other scripts.
# Every value can be overridden from the environment.

if [ "$(id -u)" = 0 ]; then
  : "${KOVRA_STATE_DIR:=/var/lib/kovra}"
else
  : "${KOVRA_STATE_DIR:=${XDG_DATA_HOME:-$HOME/.local/share}/kovra}"
fi
: "${KOVRA_PGPORT:=5439}"
: "${KOVRA_PGBIN:=/usr/lib/postgresql/15/bin}"
: "${KOVRA_APP_LOGIN:=kovra_app}"
: "${KOVRA_DB:=kovra}"
: "${KOVRA_TEST_DB:=kovra_test}"
: "${KOVRA_BUILD_DIR:=$KOVRA_ROOT/build}"
# The name of the cluster when postgresql-common manages it (pg.sh makes one
# of Debian's clusters as root where pg_createcluster is installed).
: "${KOVRA_PG_CLUSTER:=kovra}"

KOVRA_PGDATA="$KOVRA_STATE_DIR/pg15"
KOVRA_PGSOCK="$KOVRA_STATE_DIR/run"
KOVRA_PG_CONFDIR="/etc/postgresql/15/$KOVRA_PG_CLUSTER"  # a Debian cluster's configuration

# True when the state folder's cluster is one of Debian's: a cluster of that
# name whose data directory is this state folder's (a cluster of the same name
# may belong to another state folder, root's for a user's).
kovra_is_debian_cluster() {
  [ -f "$KOVRA_PG_CONFDIR/postgresql.conf" ] && command -v pg_conftool >/dev/null &&
    [ "$(pg_conftool -s 15 "$KOVRA_PG_CLUSTER" show data_directory 2>/dev/null)" = "$KOVRA_PGDATA" ]
}

# A Debian cluster logs where Debian's logrotate rotates it.
kovra_pg_log() {
  if kovra_is_debian_cluster; then
    printf '%s' "/var/log/postgresql/postgresql-15-$KOVRA_PG_CLUSTER.log"
  else
    printf '%s' "$KOVRA_STATE_DIR/pg15.log"
  fi
}
KOVRA_PGLOG=$(kovra_pg_log)
KOVRA_PASSFILE="$KOVRA_STATE_DIR/pgpass"              # the application login's password only
KOVRA_ADMIN_PASSFILE="$KOVRA_STATE_DIR/pgpass.admin"  # the superuser's, for set-up and tests
KOVRA_SETTINGS="$KOVRA_STATE_DIR/kovra.conf"

export KOVRA_STATE_DIR KOVRA_PGPORT KOVRA_PGBIN KOVRA_APP_LOGIN KOVRA_DB KOVRA_TEST_DB \
       KOVRA_BUILD_DIR KOVRA_PG_CLUSTER KOVRA_PG_CONFDIR KOVRA_PGDATA KOVRA_PGSOCK KOVRA_PGLOG KOVRA_PASSFILE KOVRA_ADMIN_PASSFILE KOVRA_SETTINGS

# Connection strings carry the passfile, never a password.
kovra_conninfo() { # dbname [user]
  printf 'host=%s port=%s dbname=%s user=%s passfile=%s' \
    "$KOVRA_PGSOCK" "$KOVRA_PGPORT" "$1" "${2:-$KOVRA_APP_LOGIN}" "$KOVRA_PASSFILE"
}

# psql as the cluster's superuser (used for set-up only).
kovra_psql_admin() { # dbname psql-args...
  local db=$1; shift
  PGPASSFILE="$KOVRA_ADMIN_PASSFILE" psql -X -q -v ON_ERROR_STOP=1 \
    -h "$KOVRA_PGSOCK" -p "$KOVRA_PGPORT" -U postgres -d "$db" "$@"
}

# As root the server and initdb run as the postgres user.
kovra_as_server_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

kovra_sudo() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# A bench's database, or the command that loads it and exit status 1.
kovra_require_bench_db() { # bench-name dbname
  local load
  kovra_psql_admin postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$2'" | grep -q 1 && return 0
  case $2 in
    kovra_bench) load="bash bench/load_large.sh" ;;
    kovra_bench_year) load="bash bench/load_large.sh --year" ;;
    *) load="bash hostdb/apply.sh $2 && bash hostdb/demo/load.sh $2 --size large" ;;
  esac
  echo "$1: database $2 is missing; load it with: $load" >&2
  exit 1
}
