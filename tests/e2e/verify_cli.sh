#!/usr/bin/env bash
# The replay verifier's answers: the golden replay passes (exit 0), a copy
# with one input run changed fails at that run's frame (exit 1), a missing
# file is an error (exit 2).
# Usage: verify_cli.sh <quorvant> <assets dir> ...
set -uo pipefail
verify="$(dirname "$1")/qv_verify"
assets="$2"
golden="$(cd "$(dirname "$0")/../tools/data" && pwd)/golden_stages_1_2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }

"$verify" --quiet --data "$assets" "$golden.dat" "$golden.hash" > "$work/pass.txt"
[ $? -eq 0 ] || { cat "$work/pass.txt"; fail "the golden replay did not pass"; }
grep -q '^pass: ' "$work/pass.txt" || fail "no pass line"

# Record 40 is a run of held inputs: flip its up and left bits.
cp "$golden.dat" "$work/changed.dat"
old=$(od -An -tu4 -j $((40 * 12)) -N4 "$work/changed.dat" | tr -d ' ')
new=$((old ^ 0xA))
printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((new & 255)) $(((new >> 8) & 255)) \
  $(((new >> 16) & 255)) $(((new >> 24) & 255)))" |
  dd of="$work/changed.dat" bs=1 seek=$((40 * 12)) conv=notrunc status=none
frame=1
for r in $(seq 10 39); do
  frame=$((frame + $(od -An -tu4 -j $((r * 12 + 4)) -N4 "$golden.dat" | tr -d ' ')))
done
"$verify" --quiet --data "$assets" "$work/changed.dat" "$golden.hash" > "$work/fail.txt"
status=$?
cat "$work/fail.txt"
[ $status -eq 1 ] || fail "a changed replay gave exit status $status"
grep -q "first difference after frame $frame: objects" "$work/fail.txt" || fail "not found at frame $frame"

"$verify" --quiet --data "$assets" "$work/none.dat" > /dev/null 2>&1
status=$?
[ $status -eq 2 ] || fail "a missing replay gave exit status $status"
echo "verifier answers as expected"
