#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any of them is missing. Runs apt-get update only when something must be
# installed.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libvorbis-dev libogg-dev unifont libpng-dev libx11-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
