#!/usr/bin/env bash
# The leaderboard service's figures on this machine (release build, loopback only, bounded):
#   - 200 clients mixing listings with runs and reports for 60 s, on SQLite and on two servers sharing one
#     PostgreSQL, each with a SIGKILL of the server(s) at 30 s and a restart: p50, p99, errors, lost scores;
#   - the storage at 1,000,000 players: a rank, the top 100, a report's commit (p50, p99), on both databases.
# PostgreSQL is a cluster of its own in a temporary folder (tests/server/with-postgres.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zartuga_server_load zartuga_server_bench zartuga-server-scripted
seconds=${ZARTUGA_LOAD_SECONDS:-60}
half=$((seconds / 2))
load=build/release/tests/zartuga_server_load
bench=build/release/bench/zartuga_server_bench
with_pg=tests/server/with-postgres.sh

echo "== load, SQLite"
$load --clients 200 --seconds "$seconds"
$load --clients 200 --seconds "$seconds" --kill-at "$half"
echo "== load, PostgreSQL, two servers"
bash $with_pg $load --clients 200 --seconds "$seconds" --servers 2
bash $with_pg $load --clients 200 --seconds "$seconds" --kill-at "$half" --servers 2
echo "== storage at 1,000,000 players, SQLite"
$bench
echo "== storage at 1,000,000 players, PostgreSQL"
bash $with_pg sh -c "$bench --postgres \"\$ZARTUGA_TEST_POSTGRES dbname=postgres\""
