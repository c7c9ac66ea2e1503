#!/usr/bin/env bash
# A state folder of an earlier version kept the superuser's and the
# application's passwords in one passfile. `pg.sh ensure` splits it in place:
# the application's passfile keeps only its own line, the superuser's moves to
# its own file, and the cluster with its data stays.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
state=$(mktemp -d /tmp/kovra-migration.XXXXXX)
chmod 755 "$state"
# The private kind even as root: the layout, not the cluster's kind, is tested.
export KOVRA_STATE_DIR=$state KOVRA_PGPORT=$((5600 + RANDOM % 300)) KOVRA_PG_KIND=private
cleanup() { bash "$root/scripts/pg.sh" stop >/dev/null 2>&1; rm -rf "$state"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

bash "$root/scripts/pg.sh" ensure >/dev/null 2>&1 || fail "cannot create a cluster"
KOVRA_ROOT=$root; . "$root/scripts/env.sh"
kovra_psql_admin postgres -c "CREATE DATABASE kovra_migration_marker" >/dev/null || fail "cannot create the marker"
bash "$root/scripts/pg.sh" stop >/dev/null
# The earlier layout: one passfile with both lines.
cat "$KOVRA_ADMIN_PASSFILE" >>"$KOVRA_PASSFILE"
rm "$KOVRA_ADMIN_PASSFILE"

bash "$root/scripts/pg.sh" ensure >/dev/null 2>&1 || fail "ensure failed on the old layout"
grep -q ':postgres:' "$KOVRA_PASSFILE" && fail "the application's passfile still holds the superuser's password"
grep -q ":$KOVRA_APP_LOGIN:" "$KOVRA_PASSFILE" || fail "the application's own line was lost"
grep -q ':postgres:' "$KOVRA_ADMIN_PASSFILE" || fail "the superuser's password did not move"
[ "$(stat -c %a "$KOVRA_ADMIN_PASSFILE")" = 600 ] || fail "the superuser's passfile is not private"
[ "$(stat -c %a "$KOVRA_PGLOG")" = 600 ] || fail "the server log is readable by others"
[ "$(kovra_psql_admin postgres -At -c "SELECT count(*) FROM pg_database WHERE datname = 'kovra_migration_marker'")" = 1 ] ||
  fail "the cluster was not kept"
echo "passfile migration: all checks passed"
