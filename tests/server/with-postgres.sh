#!/usr/bin/env bash
# Runs a command beside a PostgreSQL cluster of its own: made with Debian's initdb in a temporary folder, owned
# by an unprivileged user (nobody when run as root, as CI is: PostgreSQL refuses to run as root), reachable only
# through a unix socket in that folder, and stopped and removed when the command ends. The command finds the
# cluster in ZARTUGA_TEST_POSTGRES (a libpq connection string without a database name).
set -euo pipefail

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pgbin" ] || [ ! -x "$pgbin/initdb" ]; then
  echo "with-postgres: Debian's postgresql is not installed (bash tools/setup.sh)" >&2
  exit 1
fi

dir=$(mktemp -d /tmp/zt-pg-XXXXXX)
chmod 755 "$dir"
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$dir"; fi

stop() {
  as_owner "$pgbin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

# Any port will do: the socket lives in a folder of its own, so two clusters never meet.
port=$((20000 + RANDOM % 20000))
as_owner "$pgbin/initdb" -D "$dir/data" -U zartuga --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
as_owner "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories=$dir -p $port -c max_connections=200 -c fsync=on" \
  start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }

export ZARTUGA_TEST_POSTGRES="host=$dir port=$port user=zartuga"
"$@"
