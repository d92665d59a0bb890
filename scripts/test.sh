#!/usr/bin/env bash
# Builds Kalimo with its tests and runs every test headless.
# With --sanitize: the same under the sanitizers instead (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --sanitize ]]; then exec bash scripts/sanitize.sh; fi
BUILD_DIR=build-tests bash scripts/build.sh -DKALIMO_BUILD_TESTS=ON
# The locale tests need one real 12-hour locale besides C.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  dpkg -s locales >/dev/null 2>&1 || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales >/dev/null
  localedef -i en_US -f UTF-8 en_US.UTF-8
fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd build-tests
ctest --output-on-failure -j "$(nproc)"
