#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any of them is missing. Runs apt-get update only when something must be
# installed.
# Usage: install-deps.sh [--fuzz] [extra package ...]
#   --fuzz  also clang and its sanitizer and libFuzzer runtimes, for the
#           fuzz build (-DQV_FUZZ=ON)
#   extra packages are installed along with the others.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libvorbis-dev libogg-dev unifont libpng-dev libx11-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool
)
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    -*) echo "install-deps.sh: unknown option $arg" >&2; exit 2 ;;
    *) packages+=("$arg") ;;
  esac
done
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
