#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
# QV_WERROR=ON in the environment turns warnings into errors (CI sets it).
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_WERROR="${QV_WERROR:-OFF}"
cmake --build "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
