#!/usr/bin/env bash
# zartuga autoplay against a real leaderboard service on a free loopback port: it signs in, reports its ranking
# floors, writes each report it sent into --report-dir, and waits for the answers before it exits. Its ranked
# runs begin on seeds the service handed out, a run killed and continued on the one it began on.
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
  # Begun on a seed the service issued, under the run id it issued it for.
  python3 -c 'import json, re, sys; j = json.load(open(sys.argv[1]))["journal"]; assert not j["offline"] and re.fullmatch("[0-9a-f]{32}", j["run"]), j["run"]' "$r" ||
    fail "a ranked run began offline: $r"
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

# Killed mid-run and continued by a new process: the report carries the seed the run began on, not the one
# fetched for the next run meanwhile, which the next run then takes.
kept() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["ranking"]["run"])' "$work/data2/DefaultCompany.Zartuga.issued-runs.json"; }
mkdir "$work/data2"
rc=0
{ "$zartuga" autoplay --dungeon ranking --seed 5 --kill-at 4:1 --data-dir "$work/data2" --settings "$work/settings.json" \
  >"$work/killed.txt" 2>&1; } 2>/dev/null || rc=$?
[ "$rc" -eq 137 ] || fail "the run was not killed ($rc): $(cat "$work/killed.txt")"
began=$(head -n 1 "$work/data2/DefaultCompany.Zartuga.suspended.choices" |
  python3 -c 'import json, sys; j = json.load(sys.stdin)["journal"]; assert not j["offline"], j; print(j["run"], j["seed"])') ||
  fail "the killed run did not begin on an issued seed"
# The next run's seed may still have been on its way at the kill; the continued run's process fetches it then.
before=$(kept 2>/dev/null) || before=
[ "$before" != "${began% *}" ] || fail "the seed taken is still kept for another run"
"$zartuga" autoplay --continue --data-dir "$work/data2" --settings "$work/settings.json" --report-dir "$work/reports2" \
  >"$work/continued.txt" || fail "the continued run failed: $(cat "$work/continued.txt")"
grep -qx 'leaderboard: signed in, 0 reports kept for later' "$work/continued.txt" || fail "the continued run's report waits"
python3 - "$work/reports2/report-0001.json" "$began" <<'PY' || fail "the continued run did not report the seed it began on"
import json, sys
j = json.load(open(sys.argv[1]))["journal"]
assert f"{j['run']} {j['seed']}" == sys.argv[2] and not j["offline"], (j["run"], j["seed"], sys.argv[2])
PY
next=$(kept) || fail "no seed kept for the next run"
[ "$next" != "${began% *}" ] && { [ -z "$before" ] || [ "$next" = "$before" ]; } || fail "continuing a run took a seed"
"$zartuga" autoplay --runs 1 --seed 6 --dungeon ranking --data-dir "$work/data2" --settings "$work/settings.json" \
  --journal-dir "$work/journals" >"$work/third.txt" || fail "the next run failed: $(cat "$work/third.txt")"
python3 -c 'import json, sys; j = json.load(open(sys.argv[1])); assert j["run"] == sys.argv[2] and not j["offline"], j["run"]' \
  "$work/journals/run-1.json" "$next" || fail "the next run did not begin on the seed kept for it"
[ "$(kept)" != "$next" ] || fail "the seed the next run took is kept still"
python3 - "$url" <<'PY' || fail "the board marks a run begun on an issued seed"
import json, sys, urllib.request
board = json.load(urllib.request.urlopen(sys.argv[1] + "/v1/boards/ranking/all"))
assert board["players"] == 2 and not any(r["offline"] for r in board["records"]), board
PY
[ "$(grep -c 'POST /v1/reports 422' "$work/server.log")" -eq 0 ] || fail "a report was refused"
echo "autoplay-report: a run killed and continued reported the seed it began on; the next took the one kept"
