#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. With no game data
# in the current folder it runs on the placeholder asset set generated into
# the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target quorvant qv_assets
if [ -e image ] || [ -e image.dat ]; then
  exec "$root/build/quorvant"
fi
cd "$root/build/assets"
exec "$root/build/quorvant"
