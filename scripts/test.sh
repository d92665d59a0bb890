#!/usr/bin/env bash
# Builds Kalimo with its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-tests bash scripts/build.sh -DKALIMO_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd build-tests
ctest --output-on-failure -j "$(nproc)"
