#!/usr/bin/env bash
# randomplay_seeds.sh PROGRAM STEPS SEED...: the random play of every seed at the same time,
# each in a process of its own. A game spends most of its time waiting for its own timers
# (fades, dialogs opening), so the seeds overlap well even on two cores. Each seed's output
# follows, in order; any failing seed fails the whole run and names itself.
set -u
program=$1
steps=$2
shift 2
logs=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
}
trap 'stop; rm -rf "$logs"' EXIT
trap 'exit 1' TERM INT

for seed in "$@"; do
    PELVAR_SEED=$seed PELVAR_STEPS=$steps "$program" >"$logs/$seed" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
    seed=${@:i+1:1}
    wait "${pids[$i]}" || failed+=("$seed")
    echo "--- seed $seed, $steps steps (replay with PELVAR_SEED=$seed PELVAR_STEPS=$steps $program)"
    cat "$logs/$seed"
done
pids=()
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED seeds: ${failed[*]}"
    exit 1
fi
