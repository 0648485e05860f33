#!/usr/bin/env python3
"""Kills the game (SIGKILL, through strace's fault injection) at every system call of a turn's writes and of a
run's end, continues each killed run in a new process from the top screen, and checks the profile (cards,
gold, ranking floor), the run log and the run's own figures against the same run played whole.

Usage: kill-every-call.py ZARTUGA [--seed N] [--jobs N] [--most N] [--report]
With --report it only prints what the kills came to (cards lost and duplicated...) and exits 0."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

DATE = "2026-12-22"
NAME = "DefaultCompany.Zartuga"
# The calls a save, a commit and a removal are made of.
CALLS = ["write", "fdatasync", "fsync", "rename", "renameat2", "link", "linkat", "unlink", "unlinkat", "ftruncate"]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def game(zartuga, folder, seed, *extra, strace=None):
    command = [zartuga, "autoplay", "--date", DATE, "--json", "--data-dir", folder]
    command += ["--seed", str(seed), "--kill-at", "100000"] if seed is not None else ["--continue"]
    command += list(extra)
    if strace:
        command = ["strace", "-f", "-qq", "-o", os.devnull] + strace + command
    done = subprocess.run(command, env=ENV, capture_output=True, text=True)
    first = done.stdout.splitlines()[0] if done.stdout else ""
    return done.returncode, first


def pairs(path):
    try:
        with open(path, encoding="utf-8-sig") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return None
    return dict(zip(data.get("keys", []), data.get("values", [])))


def state(folder):
    """What the player owns and has on record after the run."""
    profile = pairs(os.path.join(folder, NAME + ".savedata.json")) or {}
    history = pairs(os.path.join(folder, NAME + ".history.json")) or {}
    cards = json.loads(profile.get("cardStack", '{"target":[]}'))["target"]
    runs = json.loads(history.get("runs", "[]"))
    return {
        "cards": cards,
        "gold": int(profile.get("gold", "0")),
        "floor": int(profile.get("rankingFloor", "0")),
        "runs": len(runs),
        "reach": [r.get("reach") for r in runs],
    }


def without_time(line):
    return re.sub(r'"simulatedSeconds":[^,]*,', "", line)


def kill_points(trace):
    """(call, n) for every call of the turn in which the last reward is taken and of the run's end: n counts
    that call in its thread, as strace's `when` does."""
    counts = {}
    calls = []  # (line index, call, n)
    for line in trace:
        m = re.match(r"(\d+)\s+(\w+)\(", line)
        if not m or m.group(2) not in CALLS:
            continue
        key = (m.group(1), m.group(2))
        counts[key] = counts.get(key, 0) + 1
        calls.append((line, m.group(2), counts[key]))
    texts = [c[0] for c in calls]
    if not any("choices>" in t for t in texts):
        # A build that keeps no journal of choices: the last turns' writes and the run's end.
        return sorted({(c[1], c[2]) for c in calls[-240:]})
    end = next(i for i in range(len(texts) - 1, -1, -1) if 'choices>, "Z' in texts[i])
    reward = next(i for i in range(end - 1, -1, -1) if re.search(r'choices>, "R\d', texts[i]))
    snapshot = [i for i, t in enumerate(texts) if "rename(" in t and ".suspended.json" in t]
    start = max([i for i in snapshot if i < reward], default=reward)
    after = [i for i in snapshot if i > reward]
    stop = after[0] + 8 if after else reward + 40
    window = list(range(start, min(stop, len(calls)))) + list(range(end, len(calls)))
    return sorted({(calls[i][1], calls[i][2]) for i in window})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zartuga")
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--most", type=int, default=400)
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    if shutil.which("strace") is None:
        print("kill-every-call: strace is not installed (tools/setup.sh installs it)")
        return 1
    work = tempfile.mkdtemp(prefix="zartuga-kills-")
    try:
        whole_dir = os.path.join(work, "whole")
        code, whole = game(args.zartuga, whole_dir, args.seed)
        if code != 3 or not whole:
            print(f"the whole run did not end as a run to be killed would: exit {code}")
            return 1
        want = state(whole_dir)
        trace_file = os.path.join(work, "trace")
        game(args.zartuga, os.path.join(work, "traced"), args.seed,
             strace=["-y", "-s", "8", "-o", trace_file, "-e", "trace=" + ",".join(CALLS)])
        with open(trace_file, encoding="utf-8", errors="replace") as f:
            points = kill_points(f.read().splitlines())[: args.most]

        def one(k):
            call, n = points[k]
            folder = os.path.join(work, f"kill-{k}")
            code, _ = game(args.zartuga, folder, args.seed,
                           strace=["-e", f"trace={call}", "-e", f"inject={call}:signal=SIGKILL:when={n}"])
            if code not in (137, -9):
                return None  # that call did not come up that often in this run
            began = "lastRunID" in (pairs(os.path.join(folder, NAME + ".savedata.json")) or {}) or \
                os.path.exists(os.path.join(folder, NAME + ".suspended.choices"))
            code, resumed = game(args.zartuga, folder, None)
            if not began and code == 4:
                return None  # killed before the run began on disk: there is nothing of it to keep
            got = state(folder)
            problems = []
            if code == 0 and without_time(resumed) != without_time(whole):
                problems.append("the continued run came out otherwise: " + resumed)
            if code not in (0, 4):
                problems.append(f"--continue exited with {code}")
            lost = sum(max(0, w - g) for w, g in zip(want["cards"], got["cards"]))
            extra = sum(max(0, g - w) for w, g in zip(want["cards"], got["cards"]))
            if got != want:
                problems.append(f"profile or run log differs: {got['gold']} G vs {want['gold']} G, "
                                f"{lost} cards lost, {extra} extra, runs {got['runs']} vs {want['runs']}, "
                                f"floor {got['floor']} vs {want['floor']}")
            return call, n, lost, extra, got["gold"] - want["gold"], got["runs"] - want["runs"], problems

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = [r for r in pool.map(one, range(len(points))) if r is not None]
        lost = sum(r[2] for r in results)
        extra = sum(r[3] for r in results)
        gold = sum(1 for r in results if r[4] != 0)
        runs = sum(1 for r in results if r[5] != 0)
        failed = [r for r in results if r[6]]
        print(f"kill-every-call: {len(results)} kills (seed {args.seed}), {lost} cards lost, {extra} duplicated, "
              f"{gold} with other gold, {runs} with another count of runs logged, {len(failed)} differing")
        for call, n, *_, problems in failed[:10]:
            print(f"  killed at {call} #{n}: " + "; ".join(problems))
        return 0 if args.report or not failed else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
