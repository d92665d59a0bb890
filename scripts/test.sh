#!/usr/bin/env bash
# Builds Kalimo with its tests and runs every test headless.
# With --sanitize: the same under the sanitizers instead (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# The locale tests need real locales besides C: a 12-hour one (en_US), two
# with a decimal comma (de_DE, fr_FR) and one with other case rules (tr_TR).
for name in en_US de_DE fr_FR tr_TR; do
  if ! locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8$"; then
    dpkg -s locales >/dev/null 2>&1 || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales >/dev/null
    localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
if [[ ${1:-} == --sanitize ]]; then exec bash scripts/sanitize.sh; fi
# Warnings fail the test build, so the build stays free of them.
BUILD_DIR=build-tests bash scripts/build.sh -DKALIMO_BUILD_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
cd build-tests
ctest --output-on-failure -j "$(nproc)"
