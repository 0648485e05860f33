#!/usr/bin/env bash
# A run killed in its last turn after the player's last action there (the enemy's fatal attack under way) and
# continued in a new process ends exactly as the run played whole: the loss stands, with every figure.
# Usage: fatal-turn.sh ZARTUGA [SEEDS]
set -euo pipefail
zartuga="$1"
seeds="${2:-6}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
without_time() { sed -E 's/"simulatedSeconds":[^,]*,//'; }

failed=0
for seed in $(seq 1 "$seeds"); do
    common=(--seed "$seed" --date 2026-12-22 --json)
    whole="$("$zartuga" autoplay "${common[@]}" --data-dir "$work/$seed-whole" | head -n 1)"
    turns="$(sed -E 's/.*"turns":([0-9]+).*/\1/' <<<"$whole")"
    # The most actions the last turn has: the kill comes after the last of them.
    killed=""
    for steps in $(seq 12 -1 1); do
        rm -rf "$work/$seed-killed"
        code=0
        { "$zartuga" autoplay "${common[@]}" --data-dir "$work/$seed-killed" --kill-at "$turns:$steps" \
            >/dev/null 2>&1; } 2>/dev/null || code=$?
        if [ "$code" -eq 137 ]; then
            killed="$steps"
            break
        fi
    done
    if [ -z "$killed" ]; then
        echo "seed $seed: the last turn $turns could not be killed"
        failed=1
        continue
    fi
    resumed="$("$zartuga" autoplay --date 2026-12-22 --json --data-dir "$work/$seed-killed" --continue | head -n 1)"
    if [ "$(without_time <<<"$whole")" != "$(without_time <<<"$resumed")" ]; then
        echo "seed $seed killed at $turns:$killed"
        echo "  whole:   $whole"
        echo "  resumed: $resumed"
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "fatal-turn: a loss came out otherwise after a kill"
    exit 1
fi
echo "fatal-turn: $seeds runs killed in their fatal turn ended as they did whole"
