#!/usr/bin/env bash
# Verified ranking replays per second through the real server (release build, loopback only): the game records
# a ranking run that clears floor 30, and clients send it again and again under new run ids, each claiming
# floor 30, to one zartuga-server with one verification worker, so every answer is a full replay, a foresight
# check and a synced commit. Prints the replays per second the server kept up; with ZARTUGA_PIN="taskset -c 0"
# the whole server (HTTP threads, SQLite, the worker) runs on one core, which is the figure per core. The
# server's own CPU time over the same reports gives the figure per core whatever else the machine runs.
# The clients are processes that build the body once (only the run id changes), so that they are never what
# limits the figure: Python threads share one interpreter lock and top out near the server's own rate.
#   bash tools/replay-figures.sh [REPORTS]
set -euo pipefail
cd "$(dirname "$0")/.."
reports=${1:-2000}
cmake --preset release >/dev/null
cmake --build --preset release --target zartuga zartuga-server >/dev/null
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/zartuga autoplay --dungeon ranking --seed 7 \
    --journal-dir "$work/journal" --data-dir "$work/data" | grep '^run 1'
${ZARTUGA_PIN:-} build/release/zartuga-server --db "$work/board.sqlite" --listen 127.0.0.1:0 --verifiers 1 \
    --rate-player 0 --rate-address 0 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.05; done
port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
python3 - "$port" "$work/journal/run-1.json" "$reports" "$server_pid" <<'PY'
import http.client, json, multiprocessing, os, sys, time
port, path, total, server = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]

def server_cpu():
    # The server's CPU time so far, every thread's, user and system, in seconds.
    fields = open(f"/proc/{server}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
journal = json.load(open(path))

def call(method, url, body, auth=None):
    # A connection per call, as players' games connect.
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    headers = {"Content-Type": "application/json", **({"Authorization": auth} if auth else {})}
    connection.request(method, url, body=body, headers=headers)
    answer = connection.getresponse()
    data = answer.read()
    connection.close()
    if answer.status != 200:
        raise RuntimeError(f"{answer.status} {data[:100]!r}")
    return json.loads(data)

who = call("POST", "/v1/players", json.dumps({"name": "bench"}).encode())
auth = f"Bearer {who['player']}:{who['secret']}"
template = json.dumps({"board": "ranking", "floor": 30, "journal": dict(journal, run="RUN-ID")})

def send(indices):
    floors, errors = [], []
    for i in indices:
        try:
            body = template.replace('"RUN-ID"', f'"bench-{i}"').encode()
            floors.append(call("POST", "/v1/reports", body, auth)["floor"])
        except Exception as e:
            errors.append(str(e))
    return floors, errors

send(range(-20, 0))  # warm up
clients = 8
with multiprocessing.Pool(clients) as pool:
    start, cpu = time.perf_counter(), server_cpu()
    results = pool.map(send, [range(k, total, clients) for k in range(clients)])
    elapsed, cpu = time.perf_counter() - start, server_cpu() - cpu
floors = [f for r in results for f in r[0]]
errors = [e for r in results for e in r[1]]
short = sum(1 for f in floors if f < 30)
print(f"{len(floors)} verified replays of a {max(floors, default=0)}-floor ranking run in {elapsed:.2f} s "
      f"with one verification worker: {len(floors) / elapsed:.0f} replays/s, {len(errors)} errors, "
      f"{short} short of floor 30")
# What other work on the machine takes from the server's core does not count here.
print(f"server CPU time {cpu:.2f} s: {len(floors) / cpu:.0f} verified replays per CPU second")
PY
