#!/usr/bin/env bash
# The install rules: the game, the packer, the placeholder generator and the
# demo recorder go into <prefix>/bin and run from there, away from the build
# folder: the installed generator writes a data folder, the installed packer
# packs its pictures, the folder's attract demo plays all its demos as they
# were recorded (no random check differs, so no "ERROR" shows), and the
# installed game starts on the folder in a real window.
# Usage: install.sh <cmake> <build dir> <window.sh> <qv_xshot> <screenshot.png>
set -euo pipefail
cmake="$1"; build="$(cd "$2" && pwd)"; window="$3"; xshot="$4"; shot="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log"
for program in quorvant qv_pack qv_make_assets qv_record_demos; do
  path="$prefix/bin/$program"
  [ -x "$path" ] || { echo "$program was not installed"; cat "$work/install.log"; exit 1; }
  libs="$(ldd "$path")"
  if grep -q "not found" <<<"$libs" || grep -qF "$build" <<<"$libs"; then
    echo "$program needs libraries it cannot find outside the build folder:"; echo "$libs"; exit 1
  fi
done
data="$work/data"
"$prefix/bin/qv_make_assets" "$data" > /dev/null
[ -d "$data/image" ] || { echo "the installed generator wrote no image folder"; exit 1; }
"$prefix/bin/qv_pack" --key QVT "$data/image" "$work/image.dat"
[ -s "$work/image.dat" ] || { echo "the installed packer wrote no archive"; exit 1; }
# The game on the headless host (the installed recorder carries it), from
# its start, idle on the title until the attract demo has played all eight
# demos: at 60 frames a second the window would take minutes, and a changed
# check shows "ERROR" for a single frame.
"$prefix/bin/qv_record_demos" --check "$data" ||
  { echo "the installed generator's demos do not play as recorded"; exit 1; }
bash "$window" "$prefix/bin/quorvant" "$data" "$xshot" "$shot"
