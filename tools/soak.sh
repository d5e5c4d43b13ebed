#!/usr/bin/env bash
# The whole-game soak for many seeds at once: qv_soak plays the whole game,
# the pilot dodging and fighting, once for each seed (run k starts the game
# with the clock at 1000 + 104729 k ms, leaves the title idle for
# 137 k mod 600 frames before starting the run, and plays at difficulty
# k mod 3), at most <jobs> runs at a time. Sums them up: every run's line, the frames played in all, and the
# slowest fight of every stage (frames from the boss's or mid-boss's
# arrival to the fight's end) with the run it came from. Fails when a run
# stalled or did not reach the high-score entry.
# Usage: tools/soak.sh <build dir> [runs (12)] [jobs (6)] [data folder (<build dir>/assets)]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-12}"; jobs="${3:-6}"; data="${4:-$build/assets}"
soak="$build/qv_soak"
[ -x "$soak" ] || { echo "no $soak: build the qv_soak target first"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
seq 0 $((runs - 1)) | xargs -P "$jobs" -I{} bash -c '
  k={}
  "$0" --clock $((1000 + 104729 * k)) --wait $((137 * k % 600)) --difficulty $((k % 3)) "$1" \
    > "$2/run_$k.log" 2>&1
  echo $? > "$2/run_$k.rc"' "$soak" "$data" "$work"
failed=0
for k in $(seq 0 $((runs - 1))); do
  grep '^stall' "$work/run_$k.log" | head -n 20 || true
  grep '^run ' "$work/run_$k.log" || echo "run $k printed no summary"
  [ "$(cat "$work/run_$k.rc")" = 0 ] || failed=$((failed + 1))
done
echo "slowest fights:"
for k in $(seq 0 $((runs - 1))); do
  sed -n "s/^fight \(.*\): \([0-9]*\) frames\(.*\)$/\1|\2|$k\3/p" "$work/run_$k.log"
done | awk -F'|' '
  { n = $1; f = $2 + 0; if (!(n in worst) || f > worst[n]) { worst[n] = f; from[n] = $3 }
    count[n] += 1 }
  END { for (n in worst) printf "  %-24s %6d frames (run %s), %d fights\n", n, worst[n], from[n], count[n] }' |
  sort -k2,2n -k4,4n
total=$(sed -n 's/^run .*: \([0-9]*\) frames.*/\1/p' "$work"/run_*.log | awk '{ t += $1 } END { print t + 0 }')
echo "soak: $runs runs, $total frames in all, $failed failed"
[ "$failed" -eq 0 ]
