#!/usr/bin/env python3
"""Attacks a player can make with the data folder, and what they must come to.

1. A cheating bot: before each turn it copies the data folder aside; when the turn went badly (the enemy took
   HP off it) it kills the game and continues from the copy. It must end no better than the honest bot that
   plays the same seed through: no more cards, gold, waves or runs on record.
2. A stale file brought back: the suspended run copied away at a turn, the run played on (to its end, or a few
   turns further), the copy put back. The game must refuse it without an offer, leave the profile and the run
   log as they were, and set the file aside.

Usage: cheat.py ZARTUGA [--seeds N] [--report]"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

DATE = "2026-12-22"
NAME = "DefaultCompany.Zartuga"
SUSPENDED = NAME + ".suspended.json"
CHOICES = NAME + ".suspended.choices"
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def autoplay(zartuga, folder, *args):
    done = subprocess.run([zartuga, "autoplay", "--date", DATE, "--json", "--data-dir", folder, *args], env=ENV,
                          capture_output=True, text=True)
    return done.returncode, (done.stdout.splitlines() or [""])[0]


def pairs(path):
    try:
        with open(path, encoding="utf-8-sig") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    return dict(zip(data.get("keys", []), data.get("values", [])))


def owned(folder):
    """What the player has: cards owned, gold, and the runs on record with the wave each reached."""
    profile = pairs(os.path.join(folder, NAME + ".savedata.json"))
    history = pairs(os.path.join(folder, NAME + ".history.json"))
    cards = json.loads(profile.get("cardStack", '{"target":[]}'))["target"]
    runs = json.loads(history.get("runs", "[]"))
    return {"cards": sum(cards), "gold": int(profile.get("gold", "0")), "runs": len(runs),
            "reach": max([r.get("reach", 0) for r in runs], default=0)}


def hp(folder):
    player = pairs(os.path.join(folder, SUSPENDED)).get("player")
    return json.loads(player)["target"][0] if player else None


def copy(source, target):
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target)


def cheating_bot(zartuga, work, seed):
    """The cheater's folder after its run, and how often it went back to a copy."""
    folder = os.path.join(work, "cheater")
    code, _ = autoplay(zartuga, folder, "--seed", str(seed), "--kill-at", "2")
    turn = 2
    returns = 0
    while code in (137, -9) and turn < 400:
        aside = os.path.join(work, f"aside-{turn}")
        copy(folder, aside)
        before = hp(folder)
        code, _ = autoplay(zartuga, folder, "--continue", "--kill-at", str(turn + 1))
        after = hp(folder)
        if code in (137, -9) and before is not None and after is not None and after < before:
            # That turn cost HP: back to the copy, to play it otherwise.
            returns += 1
            folder = aside
            code, _ = autoplay(zartuga, folder, "--continue", "--kill-at", str(turn + 1))
        turn += 1
    if code in (137, -9):
        autoplay(zartuga, folder, "--continue")
    return folder, returns


def stale_copies(zartuga, work, seed):
    """Problems found bringing a stale suspended run back."""
    problems = []
    folder = os.path.join(work, "stale")
    autoplay(zartuga, folder, "--seed", str(seed), "--kill-at", "5:2")
    aside = os.path.join(work, "stale-aside")
    os.makedirs(aside)
    for name in (SUSPENDED, CHOICES):
        shutil.copy2(os.path.join(folder, name), aside)
    # Played a few turns further, then the turn-5 files put back.
    code, _ = autoplay(zartuga, folder, "--continue", "--kill-at", "9")
    if code not in (137, -9):
        problems.append(f"the run to be killed at turn 9 exited with {code}")
    before = owned(folder)
    for name in (SUSPENDED, CHOICES):
        shutil.copy2(os.path.join(aside, name), folder)
    code, _ = autoplay(zartuga, folder, "--continue")
    if code != 4:
        problems.append(f"an older copy of the run was offered (exit {code})")
    if owned(folder) != before:
        problems.append("an older copy of the run changed the profile or the run log")
    if os.path.exists(os.path.join(folder, SUSPENDED)) or os.path.exists(os.path.join(folder, CHOICES)):
        problems.append("the refused copy was not set aside")
    # The run played to its end, then its files brought back once more.
    folder = os.path.join(work, "ended")
    autoplay(zartuga, folder, "--seed", str(seed), "--kill-at", "5:2")
    for name in (SUSPENDED, CHOICES):
        shutil.copy2(os.path.join(folder, name), aside)
    code, _ = autoplay(zartuga, folder, "--continue")
    ended = owned(folder)
    for attempt in range(2):
        for name in (SUSPENDED, CHOICES):
            shutil.copy2(os.path.join(aside, name), folder)
        code, _ = autoplay(zartuga, folder, "--continue")
        if code != 4:
            problems.append(f"a finished run came back (exit {code}, attempt {attempt + 1})")
        if owned(folder) != ended:
            problems.append(f"a finished run paid again: {owned(folder)} after {ended}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zartuga")
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="zartuga-cheat-")
    failed = False
    try:
        for seed in range(1, args.seeds + 1):
            honest_folder = os.path.join(work, f"honest-{seed}")
            autoplay(args.zartuga, honest_folder, "--seed", str(seed), "--kill-at", "100000")
            honest = owned(honest_folder)
            cheater_folder, returns = cheating_bot(args.zartuga, os.path.join(work, f"c{seed}"), seed)
            cheater = owned(cheater_folder)
            better = [k for k in honest if cheater[k] > honest[k]]
            print(f"cheat: seed {seed}: honest {honest}, cheater {cheater} after {returns} returns to a copy")
            if better:
                print(f"  the cheater ended better in {better}")
                failed = True
            for problem in stale_copies(args.zartuga, os.path.join(work, f"s{seed}"), seed):
                print(f"  seed {seed}: {problem}")
                failed = True
        return 0 if args.report or not failed else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
