#!/usr/bin/env bash
# Plays 12000 frames on the headless host with a fixed stream of presses:
# a run is started from the title, then the player steers and fires, pauses
# and goes back to the title now and then. The game must neither crash nor
# end by itself.
# Usage: headless_soak.sh <quorvant> <assets dir> ...
set -euo pipefail
tool="$(dirname "$1")/qv_screenshot"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in image sound music data demo LOGO; do
  [ -e "$assets/$f" ] && ln -s "$assets/$f" "$work/$f"
done
RANDOM=7
keys=(44 45 203 205 208 200 44 44 45 203 205 62 88)
presses=(44@360 44@380)
frame=700
while [ $frame -lt 12000 ]; do
  k=${keys[$((RANDOM % ${#keys[@]}))]}
  case $k in
    88) presses+=("88@$frame" "44@$((frame + 400))" "44@$((frame + 420))"); frame=$((frame + 450)) ;;
    62) presses+=("62@$frame" "62@$((frame + 60))"); frame=$((frame + 80)) ;;
    *) presses+=("$k@$frame"); frame=$((frame + 3 + RANDOM % 38)) ;;
  esac
done
out=$("$tool" "$work" 12000 "$work/soak.png" "${presses[@]}")
echo "$out"
case "$out" in
  *"after 12000 frames") ;;
  *) echo "the game ended early"; exit 1 ;;
esac
