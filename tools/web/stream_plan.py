#!/usr/bin/python3
"""Splits the page's resources into what the first screen needs and what streams in behind it.

Each screen is pictured by the native game (`zartuga shots`, with its panel states) under strace, so the
files a screen reads are the ones it opens, not a list kept by hand. The first screen's files go into the
page's start-up package (CORE), as the first screen reads them when the page opens; the rest are listed in the order play needs them (the dungeon menu, the
sounds, a battle, the other screens, the battle music last) with, for each screen, the files it waits for.
A battle reads monsters, maps and effects as it goes, so it waits for every picture and sound.

usage: stream_plan.py ZARTUGA RESOURCES SETTINGS CORE PLAN_JSON
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FIRST = "Top"
# The order a new player meets the screens; a screen not listed here waits for every picture and sound.
ORDER = ["Dungeon", "Battle", "Deck", "Pack", "Mission", "Record", "TutorialBattle"]
# Screens whose files come in while they are shown.
WHOLE = {"Battle", "TutorialBattle"}


def shot_names(zartuga, resources, settings, work):
    """Every screen and panel state `zartuga shots` pictures, by screen."""
    out = subprocess.run([zartuga, "shots", os.path.join(work, "all"), "--resources", resources, "--settings", settings,
                          "--data-dir", os.path.join(work, "all-data")],
                         check=True, capture_output=True, text=True).stdout
    screens = {}
    for name in re.findall(r"wrote .*/([^/]+)\.png", out):
        screens.setdefault(name.split("-")[0], []).append(name)
    return screens


def files_read(zartuga, resources, settings, work, shots):
    trace = os.path.join(work, "trace")
    args = [zartuga, "shots", os.path.join(work, "shots"), "--resources", resources, "--settings", settings,
            "--data-dir", os.path.join(work, "data-" + shots[0])]
    for s in shots:
        args += ["--scene", s]
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", trace] + args, check=True,
                   capture_output=True)
    prefix = os.path.join(os.path.realpath(resources), "")
    found = set()
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.search(r'openat\([^"]*"([^"]+)"', line)
            if m and "ENOENT" not in line and m.group(1).startswith(prefix):
                found.add(m.group(1)[len(prefix):])
    return found


def main():
    zartuga, resources, settings, core, plan_path = sys.argv[1:6]
    everything = sorted(os.path.relpath(os.path.join(d, f), resources)
                        for d, _, names in os.walk(resources) for f in names)
    music = [f for f in everything if f.startswith("Music/")]
    with tempfile.TemporaryDirectory() as work:
        screens = shot_names(zartuga, resources, settings, work)
        reads = {name: files_read(zartuga, resources, settings, work, shots) for name, shots in screens.items()}
        # The first screen as a player opens it (its panel states are set up by playing a battle first).
        first = files_read(zartuga, resources, settings, work, [FIRST])
    order = []

    def add(files):
        for f in sorted(files):
            if f not in first and f not in order:
                order.append(f)

    needs = {}
    for name in ORDER:
        add(reads.get(name, set()))
        # The first screen's own sounds (a button's click, the menu music) come right behind the next screen.
        if name == ORDER[0]:
            add(f for f in everything if f.startswith("Sound/"))
            add(["Music/Menu.ogg"] if "Music/Menu.ogg" in everything else [])
        if name in WHOLE:
            add(f for f in everything if f not in music)
    for name in sorted(reads):
        add(reads[name])
    add(everything)
    for name, files in reads.items():
        needs[name] = sorted(f for f in (files if name not in WHOLE else set(everything) - set(music))
                             if f not in first)
    shutil.rmtree(core, ignore_errors=True)
    for f in sorted(first):
        os.makedirs(os.path.dirname(os.path.join(core, f)), exist_ok=True)
        shutil.copy2(os.path.join(resources, f), os.path.join(core, f))
    text = json.dumps({"first": FIRST, "core": sorted(first), "stream": order, "needs": needs}, indent=1,
                      sort_keys=True) + "\n"
    # Rewritten only when it changes: the page's start-up package is packed again when it does.
    if not os.path.exists(plan_path) or open(plan_path, encoding="utf-8").read() != text:
        with open(plan_path, "w", encoding="utf-8") as out:
            out.write(text)
    print(f"web: {len(first)} files for the first screen, {len(order)} streamed behind it")


if __name__ == "__main__":
    main()
