#!/usr/bin/env bash
# A run killed at a turn picked from its seed (SIGKILL, no teardown) and continued in a new process from the
# top screen ends with the same figures as the same run played without a break, for every seed in both
# dungeons. Usage: suspend-resume.sh ZARTUGA [SEEDS] [JOBS]
set -euo pipefail
zartuga="$1"
seeds="${2:-50}"
jobs="${3:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

one() {
    local dungeon="$1" seed="$2" dir="$work/$1-$2" common
    common=(--seed "$seed" --date 2026-12-22 --dungeon "$dungeon" --json)
    mkdir -p "$dir/whole" "$dir/killed"
    "$zartuga" autoplay "${common[@]}" --data-dir "$dir/whole" | head -n 1 >"$dir/whole.json"
    local turns
    turns="$(sed -E 's/.*"turns":([0-9]+).*/\1/' "$dir/whole.json")"
    # A turn of the run and a moment in it: after 0 to 6 of the player's actions (a card may be resolving).
    local turn=$(((seed * 7919 + ${#dungeon} * 31) % turns + 1))
    local steps=$(((seed * 104729) % 7))
    local code=0
    # The shell's own report of the kill it expects goes to the null device too.
    { "$zartuga" autoplay "${common[@]}" --data-dir "$dir/killed" --kill-at "$turn:$steps" >/dev/null 2>&1; } \
        2>/dev/null || code=$?
    if [ "$code" -ne 137 ]; then
        echo "$dungeon seed $seed: the run to be killed at $turn:$steps exited with $code, not by SIGKILL"
        return 1
    fi
    "$zartuga" autoplay --date 2026-12-22 --json --data-dir "$dir/killed" --continue | head -n 1 >"$dir/resumed.json"
    # Everything but the simulated time, which counts the replayed part of the turn twice.
    local whole resumed
    whole="$(sed -E 's/"simulatedSeconds":[^,]*,//' "$dir/whole.json")"
    resumed="$(sed -E 's/"simulatedSeconds":[^,]*,//' "$dir/resumed.json")"
    if [ "$whole" != "$resumed" ]; then
        echo "$dungeon seed $seed killed at $turn:$steps"
        echo "  whole:   $whole"
        echo "  resumed: $resumed"
        return 1
    fi
    if [ -e "$dir/killed/DefaultCompany.Zartuga.suspended.json" ]; then
        echo "$dungeon seed $seed: the suspended run is still there after the run ended"
        return 1
    fi
}
export -f one
export zartuga work

failed=0
for dungeon in normal ranking; do
    seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c "one $dungeon {}" || failed=1
done
if [ "$failed" -ne 0 ]; then
    echo "suspend-resume: some runs did not come out the same"
    exit 1
fi
echo "suspend-resume: $seeds seeds in both dungeons came out the same after a kill"
