#!/usr/bin/env bash
# Verified ranking replays per second per core through the real server (release build, loopback only): the
# game records a run that reaches floor 30 or more, and clients send it again and again under new run ids to
# one zartuga-server with one verification worker, so every answer is a full replay, a foresight check and a
# commit. Prints the replays per second that worker kept up, and again with the whole server (HTTP threads,
# SQLite and the worker) pinned to one core (ZARTUGA_PIN="taskset -c 0").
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
python3 - "$port" "$work/journal/run-1.json" "$reports" <<'PY'
import json, sys, threading, time, urllib.request
port, path, total = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
base = f"http://127.0.0.1:{port}"
journal = json.load(open(path))
def call(method, url, body, auth=None):
    req = urllib.request.Request(base + url, data=json.dumps(body).encode(), method=method,
                                 headers={"Content-Type": "application/json", **({"Authorization": auth} if auth else {})})
    with urllib.request.urlopen(req) as r:
        return json.load(r)
who = call("POST", "/v1/players", {"name": "bench"})
auth = f"Bearer {who['player']}:{who['secret']}"
floors, errors, lock = [], [], threading.Lock()
def send(indices):
    for i in indices:
        j = dict(journal, run=f"bench-{i}")
        try:
            floors.append(call("POST", "/v1/reports", {"board": "ranking", "floor": 1, "journal": j}, auth)["floor"])
        except Exception as e:
            with lock:
                errors.append(str(e))
send(range(-20, 0))  # warm up
floors.clear()
clients = 8
start = time.perf_counter()
threads = [threading.Thread(target=send, args=(range(k, total, clients),)) for k in range(clients)]
for t in threads: t.start()
for t in threads: t.join()
elapsed = time.perf_counter() - start
print(f"{len(floors)} verified replays of a {max(floors, default=0)}-floor ranking run in {elapsed:.2f} s "
      f"with one verification worker: {len(floors) / elapsed:.0f} replays/s, {len(errors)} errors")
PY
