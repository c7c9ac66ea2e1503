#!/usr/bin/env bash
# Creates the host database and applies the schema scripts of hostdb/schema in
# lexical order, as the cluster's superuser.
#   apply.sh <dbname> [--recreate]
# Without --recreate an existing database is kept and every script is applied
# again: they create what is missing and replace what PostgreSQL can replace,
# so applying twice leaves the same schema. With --recreate the database is
# dropped first (its sessions are ended).
set -euo pipefail
KOVRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KOVRA_ROOT/scripts/env.sh"

usage() { echo "usage: $0 <dbname> [--recreate]" >&2; exit 2; }

[ $# -ge 1 ] && [ $# -le 2 ] || usage
db=$1
recreate=0
if [ $# -eq 2 ]; then
  [ "$2" = --recreate ] || usage
  recreate=1
fi
# The name is used as an identifier: keep it to what needs no quoting.
if ! [[ $db =~ ^[a-z_][a-z0-9_]{0,62}$ ]]; then
  echo "apply.sh: invalid database name '$db' (lower-case letters, digits and _)" >&2
  exit 2
fi
case $db in postgres|template0|template1)
  echo "apply.sh: refusing to apply the schema to '$db'" >&2; exit 2 ;;
esac

if [ $recreate = 1 ]; then
  kovra_psql_admin postgres -v db="$db" <<'SQL'
SET client_min_messages = warning;
DROP DATABASE IF EXISTS :"db" WITH (FORCE);
SQL
fi
kovra_psql_admin postgres -v db="$db" <<'SQL'
SELECT format('CREATE DATABASE %I', :'db')
 WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'db') \gexec
SQL

# The role password goes from the settings file to the server as a startup
# setting of the psql session, through the environment: never on a command
# line, never in statement text.
role_pw=$(bash "$KOVRA_ROOT/scripts/pg.sh" setting role kovra_user_password)
if [ -z "$role_pw" ]; then
  echo "apply.sh: no [role] kovra_user_password in $KOVRA_SETTINGS" >&2
  exit 1
fi
if ! [[ $role_pw =~ ^[A-Za-z0-9]+$ ]]; then
  echo "apply.sh: the role password in $KOVRA_SETTINGS must be letters and digits" >&2
  exit 1
fi

scripts=()
for f in "$KOVRA_ROOT"/hostdb/schema/*.sql; do
  scripts+=(-f "$f")
done
[ ${#scripts[@]} -gt 0 ] || { echo "apply.sh: no scripts in $KOVRA_ROOT/hostdb/schema" >&2; exit 1; }

# One session for all scripts, in lexical order (the glob sorts them).
PGOPTIONS="-c client_min_messages=warning -c kovra.nova_senha_papel=$role_pw" \
  kovra_psql_admin "$db" -v app_login="$KOVRA_APP_LOGIN" -v VERBOSITY=terse "${scripts[@]}"
unset role_pw
echo "apply.sh: schema applied to database $db" >&2
