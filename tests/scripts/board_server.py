#!/usr/bin/env python3
"""A small leaderboard service for the client's tests, answering as src/server/API.md describes.

    board_server.py --db FILE --listen HOST:PORT

It cannot replay runs: it takes a report's journal as proof when the journal names its run ("run", a
string) and reached at least the reported floor ("reached", an integer), and refuses it with
"floor-not-reached" otherwise; a report without a journal object is "malformed". Everything else (accounts,
secrets kept as hashes, best-only records per board, ties by the earlier report, idempotent reports, the
three boards in Japan time, the error bodies) follows the page. State is kept in FILE (JSON, replaced
atomically after every change) so a restarted server knows its players.
"""

import argparse
import hashlib
import http.server
import json
import os
import secrets
import sys
import threading
import time
import unicodedata
import urllib.parse

JST = 9 * 3600
MAX_BODY = 64 * 1024


def clean_name(name):
    kept = []
    for c in name:
        if unicodedata.category(c) in ("Cc", "Cs") or c == "\ufffd":
            continue
        kept.append(c)
    text = "".join(kept).strip(" \u3000")[:16]
    return text or "プレイヤー"


def period_start(period, now):
    local = now + JST
    day = local - local % 86400
    if period == "day":
        return day - JST
    if period == "week":
        weekday = (int(day // 86400) + 3) % 7  # 1970-01-01 was a Thursday; Monday is 0
        return day - weekday * 86400 - JST
    return float("-inf")


class Board:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.state = {"players": {}, "reports": {}, "records": []}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.state = json.load(f)

    def save(self):
        staged = self.path + ".tmp"
        with open(staged, "w", encoding="utf-8") as f:
            json.dump(self.state, f, ensure_ascii=False)
            f.flush()
            os.fsync(f.fileno())
        os.replace(staged, self.path)

    def player_for(self, header):
        if not header or not header.startswith("Bearer "):
            return None
        player, _, secret = header[len("Bearer "):].partition(":")
        known = self.state["players"].get(player)
        digest = hashlib.sha256(secret.encode()).hexdigest()
        if known is None or not secrets.compare_digest(known["hash"], digest):
            return None
        return player

    def ranked(self, period, now):
        since = period_start(period, now)
        best = {}
        for r in self.state["records"]:
            if r["time"] < since:
                continue
            mine = best.get(r["player"])
            if mine is None or r["floor"] > mine["floor"]:
                best[r["player"]] = r
        rows = sorted(best.values(), key=lambda r: (-r["floor"], r["time"], r["seq"]))
        return [dict(rank=i + 1, player=r["player"], floor=r["floor"], offline=r["offline"])
                for i, r in enumerate(rows)]

    def public(self, row):
        return {"rank": row["rank"], "name": self.state["players"][row["player"]]["name"],
                "floor": row["floor"], "offline": row["offline"]}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    board = None

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (time.strftime("%H:%M:%S"), fmt % args))

    def answer(self, status, body):
        data = json.dumps(body, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(data)

    def refuse(self, status, reason):
        self.answer(status, {"refused": reason})

    def read_json(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length > MAX_BODY:
            self.refuse(413, "too-large")
            return None
        try:
            body = json.loads(self.rfile.read(length).decode("utf-8"))
        except (ValueError, UnicodeDecodeError):
            self.refuse(400, "malformed")
            return None
        if not isinstance(body, dict):
            self.refuse(400, "malformed")
            return None
        return body

    def do_OPTIONS(self):
        self.send_response(204)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "Authorization, Content-Type")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        parts = url.path.strip("/").split("/")
        if parts == ["v1", "health"]:
            return self.answer(200, {"ok": True, "version": "test-stand-in"})
        if len(parts) in (4, 5) and parts[:3] == ["v1", "boards", "ranking"] and \
                parts[3] in ("all", "week", "day"):
            with self.board.lock:
                rows = self.board.ranked(parts[3], time.time())
                if len(parts) == 4:
                    limit = min(max(int(query.get("limit", ["100"])[0]), 1), 100)
                    offset = max(int(query.get("offset", ["0"])[0]), 0)
                    return self.answer(200, {"players": len(rows), "records": [
                        self.board.public(r) for r in rows[offset:offset + limit]]})
                if parts[4] == "me":
                    player = self.board.player_for(self.headers.get("Authorization"))
                    if player is None:
                        return self.refuse(401, "unauthorized")
                    around = min(max(int(query.get("around", ["0"])[0]), 0), 50)
                    mine = next((r for r in rows if r["player"] == player), None)
                    near = []
                    if mine is not None:
                        i = mine["rank"] - 1
                        near = [self.board.public(r) for r in rows[max(0, i - around):i + around + 1]]
                    return self.answer(200, {"players": len(rows),
                                             "rank": mine["rank"] if mine else None,
                                             "floor": mine["floor"] if mine else 0, "around": near})
        self.refuse(404, "not-found")

    def do_POST(self):
        body = self.read_json()
        if body is None:
            return
        if self.path == "/v1/players":
            name = body.get("name")
            if not isinstance(name, str):
                return self.refuse(400, "malformed")
            player, secret = secrets.token_hex(8), secrets.token_urlsafe(24)
            with self.board.lock:
                self.board.state["players"][player] = {
                    "name": clean_name(name), "hash": hashlib.sha256(secret.encode()).hexdigest()}
                self.board.save()
            return self.answer(200, {"player": player, "secret": secret})
        if self.path == "/v1/reports":
            return self.report(body)
        self.refuse(404, "not-found")

    def do_PUT(self):
        body = self.read_json()
        if body is None:
            return
        if self.path != "/v1/players/me":
            return self.refuse(404, "not-found")
        with self.board.lock:
            player = self.board.player_for(self.headers.get("Authorization"))
            if player is None:
                return self.refuse(401, "unauthorized")
            if not isinstance(body.get("name"), str):
                return self.refuse(400, "malformed")
            self.board.state["players"][player]["name"] = clean_name(body["name"])
            self.board.save()
            return self.answer(200, {"name": self.board.state["players"][player]["name"]})

    def report(self, body):
        with self.board.lock:
            player = self.board.player_for(self.headers.get("Authorization"))
            if player is None:
                return self.refuse(401, "unauthorized")
            journal, floor = body.get("journal"), body.get("floor")
            if body.get("board") != "ranking" or not isinstance(floor, int) or floor < 1 or \
                    not isinstance(journal, dict) or not isinstance(journal.get("run"), str):
                return self.refuse(422, "malformed")
            key = player + "/" + journal["run"]
            text = json.dumps(body, sort_keys=True, ensure_ascii=False)
            seen = self.board.state["reports"].get(key)
            if seen is not None:
                if seen["body"] != text:
                    return self.refuse(422, "seed-reused")
                return self.answer(seen["status"], seen["answer"])
            reached = journal.get("reached")
            if not isinstance(reached, int) or reached < floor:
                status, answer = 422, {"refused": "floor-not-reached"}
            else:
                records = self.board.state["records"]
                records.append({"player": player, "floor": floor, "time": time.time(), "seq": len(records),
                                "offline": bool(journal.get("offline", False))})
                rank = next(r["rank"] for r in self.board.ranked("all", time.time())
                            if r["player"] == player)
                status, answer = 200, {"floor": floor, "rank": rank}
            self.board.state["reports"][key] = {"body": text, "status": status, "answer": answer}
            self.board.save()
            return self.answer(status, answer)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--db", required=True)
    parser.add_argument("--listen", required=True, help="HOST:PORT")
    args = parser.parse_args()
    host, _, port = args.listen.rpartition(":")
    Handler.board = Board(args.db)
    server = http.server.ThreadingHTTPServer((host, int(port)), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
