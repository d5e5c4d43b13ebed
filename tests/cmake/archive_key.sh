#!/usr/bin/env bash
# The archive key build setting: a key of three upper-case letters
# configures, anything else stops the configuration with a message that
# names the key.
# Usage: archive_key.sh <cmake> <source dir>
set -uo pipefail
cmake="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
configure() {
  "$cmake" -S "$src" -B "$work/build" -G Ninja -DQV_TESTS=OFF -DQV_BENCH=OFF \
    "-DQV_ARCHIVE_KEY=$1" >"$work/log" 2>&1
}
# Accepted: any three upper-case letters (the first run also fills the
# build folder, so the refused keys below are quick to try).
for key in ABC QVT ZZZ; do
  if ! configure "$key"; then
    echo "key '$key' was refused:"; cat "$work/log"; fail=1
  fi
done
# Refused: lower case, mixed case, too short, too long, a digit, a sign, empty.
for key in abcd qvt QvT QV QVTX Q1T Q-T ""; do
  if configure "$key"; then
    echo "key '$key' was accepted"; fail=1
  elif ! grep -qF "QV_ARCHIVE_KEY \"$key\" is not a key" "$work/log"; then
    echo "key '$key' was refused without the message:"; cat "$work/log"; fail=1
  fi
done
exit $fail
