#!/usr/bin/env python3
"""Plays the career autoplay over many seeds in parallel and prints how the content balances out.

    python3 tools/balance.py                     # 20 seeds of a 30-day career, 6 at a time
    python3 tools/balance.py --seeds 40 --days 30 --jobs 6 --runs 200

Reports: first clear of wave 41 (median, min, max day; share of seeds cleared by the last day; seeds before
day 7), how often the days clear map 0, what a new deck does (`--runs` normal runs with the starting deck),
the ranking dungeon's best floors, and how the skills are spread over plays, reward picks and deck slots.
"""

import argparse
import json
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def autoplay(binary, args):
    out = subprocess.run([str(binary), "autoplay", "--json", *args], capture_output=True, text=True, check=False)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    if not lines or "summary" not in lines[-1]:
        sys.exit(f"autoplay {' '.join(args)} printed no summary:\n{out.stderr[-2000:]}")
    return lines[:-1], lines[-1]["summary"]


def career(binary, days, seed):
    day_lines, summary = autoplay(binary, ["--career", str(days), "--seed", str(seed)])
    return seed, day_lines, summary


def share(part, whole):
    return f"{100.0 * part / whole:.0f} %" if whole else "-"


def print_careers(results, days):
    first = [s["firstClearDay"] for _, _, s in results]
    cleared = sorted(d for d in first if d > 0)
    # A seed that never clears counts as later than the last day for the median.
    ranked = sorted(d if d > 0 else days + 1 for d in first)
    median = statistics.median(ranked)
    all_days = [d for _, lines, _ in results for d in lines]
    map0 = sum(1 for d in all_days if d["bestWave"] > 10)
    floors = [max((d["bestFloor"] for d in lines), default=0) for _, lines, _ in results]
    print(f"career: {len(results)} seeds x {days} days")
    print(f"  first clear of wave 41: median day {median if median <= days else f'> {days}'}"
          f", min {min(cleared) if cleared else '-'}, max {max(cleared) if cleared else '-'}")
    print(f"  seeds cleared by day {days}: {len(cleared)}/{len(results)} ({share(len(cleared), len(results))})"
          f", before day 7: {sum(1 for d in cleared if d < 7)}")
    print(f"  first-clear days: {' '.join(str(d) if d else '-' for d in first)}")
    marks = [d for d in (1, 3, 7, 14, 21, 30, days) if d <= days]
    best = {m: statistics.median(max(d["bestWave"] for d in lines[:m]) for _, lines, _ in results)
            for m in sorted(set(marks))}
    print("  median best wave by day: " + ", ".join(f"day {m}: {w:g}" for m, w in best.items()))
    print(f"  days clearing map 0: {map0}/{len(all_days)} ({share(map0, len(all_days))})")
    print(f"  ranking dungeon, best floor per seed: median {statistics.median(floors)}, "
          f"min {min(floors)}, max {max(floors)}")


def print_new_player(lines):
    past_map0 = sum(1 for r in lines if r["wave"] > 10)
    waves = [r["wave"] for r in lines]
    print(f"new player (starting deck): clears map 0 in {past_map0}/{len(lines)} runs, "
          f"median wave {statistics.median(waves)}, best {max(waves)}")


def print_skills(results):
    totals = {}
    for _, _, summary in results:
        for s in summary["skills"]:
            t = totals.setdefault(s["skill"], {"code": s["code"], "played": 0, "rewards": 0, "deckDays": 0})
            for key in ("played", "rewards", "deckDays"):
                t[key] += s[key]
    sums = {key: sum(t[key] for t in totals.values()) or 1 for key in ("played", "rewards", "deckDays")}
    print("skills (share of plays / reward picks / deck slots over all seeds):")
    row = []
    for skill_id, t in sorted(totals.items()):
        row.append(f"{skill_id:2d} {t['code'][:13]:13s} {100 * t['played'] / sums['played']:4.1f} "
                   f"{100 * t['rewards'] / sums['rewards']:4.1f} {100 * t['deckDays'] / sums['deckDays']:4.1f}")
    for i in range(0, len(row), 3):
        print("  " + "   ".join(row[i:i + 3]))
    for key in ("played", "rewards", "deckDays"):
        never = [str(i) for i, t in totals.items() if t[key] == 0]
        top = max(totals.items(), key=lambda kv: kv[1][key])
        print(f"  {key:8s}: never {len(never)} ({' '.join(never) or '-'}), "
              f"top skill {top[0]} {top[1]['code']} with {100 * top[1][key] / sums[key]:.1f} %")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build/release/zartuga"))
    parser.add_argument("--seeds", type=int, default=20, help="career seeds 1..N")
    parser.add_argument("--days", type=int, default=30)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--runs", type=int, default=200, help="new-player runs with the starting deck (seed 5)")
    args = parser.parse_args()

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = pool.submit(autoplay, args.binary, ["--runs", str(args.runs), "--seed", "5"])
        results = list(pool.map(lambda s: career(args.binary, args.days, s), range(1, args.seeds + 1)))
        run_lines, _ = runs.result()
    print_new_player(run_lines)
    print_careers(results, args.days)
    print_skills(results)


if __name__ == "__main__":
    main()
