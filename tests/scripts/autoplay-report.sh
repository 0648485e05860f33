#!/usr/bin/env bash
# zartuga autoplay against a real leaderboard service on a free loopback port: it signs in, reports its ranking
# floors, writes each report it sent into --report-dir, and waits for the answers before it exits.
# usage: autoplay-report.sh ZARTUGA SERVER-COMMAND...   (the server takes --db FILE --listen HOST:PORT)
set -euo pipefail
zartuga=$1
shift
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "autoplay-report: $*" >&2; sed 's/^/  server: /' "$work/server.log" >&2 || true; exit 1; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url=http://127.0.0.1:$port
"$@" --db "$work/board.db" --listen "127.0.0.1:$port" >"$work/server.log" 2>&1 &
pid=$!
python3 - "$url" <<'PY' || fail "the server did not come up"
import sys, time, urllib.request
for _ in range(150):
    try:
        if urllib.request.urlopen(sys.argv[1] + "/v1/health", timeout=1).status == 200:
            sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY

mkdir "$work/data"
printf '{"leaderboard_url": "%s"}\n' "$url" >"$work/settings.json"
"$zartuga" autoplay --runs 2 --seed 2 --dungeon ranking --data-dir "$work/data" --settings "$work/settings.json" \
  --report-dir "$work/reports" >"$work/out.txt" || fail "autoplay failed: $(cat "$work/out.txt")"

grep -qx 'leaderboard: signed in, 0 reports kept for later' "$work/out.txt" ||
  fail "not every report was answered: $(tail -n 3 "$work/out.txt")"
python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["reports"] == []' \
  "$work/data/DefaultCompany.Zartuga.pending-reports.json" || fail "the pending reports file still holds reports"
account=$work/data/DefaultCompany.Zartuga.account.json
[ -f "$account" ] || fail "no account file"
[ "$(stat -c %a "$account")" = 600 ] || fail "the account file is readable by others: $(stat -c %a "$account")"
shopt -s nullglob
reports=("$work"/reports/report-*.json)
[ ${#reports[@]} -ge 1 ] || fail "no report body in --report-dir"
for r in "${reports[@]}"; do
  python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); assert r["board"] == "ranking" and r["floor"] >= 1' "$r" ||
    fail "not a report body: $r"
done
[ "$(grep -c 'POST /v1/reports' "$work/server.log")" -eq ${#reports[@]} ] || fail "the server did not get each report once"
[ "$(grep -c 'POST /v1/reports 200 ' "$work/server.log")" -eq ${#reports[@]} ] || fail "a report was not accepted"
# The server's own replay put the best floor autoplay reached on the board, at rank 1 of the one player.
best=$(sed -n 's/^summary: .*best wave \([0-9]*\),.*/\1/p' "$work/out.txt")
python3 - "$url" "$account" "$best" <<'PY' || fail "the board does not show the floor with its rank"
import json, sys, urllib.request
url, account, best = sys.argv[1], json.load(open(sys.argv[2])), int(sys.argv[3])
auth = {"Authorization": f"Bearer {account['player']}:{account['secret']}"}
me = json.load(urllib.request.urlopen(urllib.request.Request(url + "/v1/boards/ranking/all/me", headers=auth)))
assert (me["players"], me["rank"], me["floor"]) == (1, 1, best), me
print(f"autoplay-report: floor {me['floor']} on the board at rank {me['rank']} of {me['players']}")
PY
echo "autoplay-report: ${#reports[@]} reports sent and answered"
