#!/usr/bin/env bash
# The same scripted run in two builds of the game (two compilers, say): the
# golden replay played back by each build's verifier, every component's
# hash of every frame kept, then the two trails compared. Any difference
# fails with the first frame and the component (slot, shot, global or
# generator) that parted.
# Usage: compare_builds.sh <this build's qv_verify> <other build's qv_verify> <data dir> <golden base>
set -uo pipefail
ours="$1"
theirs="$2"
data="$3"
golden="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

echo "this build:"
"$ours" --quiet --detail --data "$data" --write "$work/ours.hash" "$golden.dat" "$golden.hash" || status=1
echo "the other build:"
"$theirs" --quiet --detail --data "$data" --write "$work/theirs.hash" "$golden.dat" "$golden.hash" || status=1
echo "the two builds, frame by frame and component by component:"
"$ours" --compare "$work/ours.hash" "$work/theirs.hash" || status=1
exit $status
