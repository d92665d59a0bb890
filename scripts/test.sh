#!/usr/bin/env bash
# Builds Kalimo with its tests and runs every test headless.
# With --sanitize: the same under the sanitizers instead (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# What is missing first (the locales package among it), waiting for the
# package lock as the set-up does.
bash scripts/setup.sh --test
# The locale tests need real locales besides C: a 12-hour one (en_US), two
# with a decimal comma (de_DE, fr_FR), one with other case rules (tr_TR) and
# three whose time formats put words between the figures (ja_JP, zh_CN,
# ko_KR).
SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"
for name in en_US de_DE fr_FR tr_TR ja_JP zh_CN ko_KR; do
  if ! locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8$"; then
    $SUDO localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
# The one-copy socket lives in the runtime folder: without one, a folder of
# our own, removed at the end (also after the sanitizer run).
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
if [[ ${1:-} == --sanitize ]]; then
  bash scripts/sanitize.sh
  exit
fi
# Warnings fail the test build, so the build stays free of them.
BUILD_DIR=build-tests bash scripts/build.sh -DKALIMO_BUILD_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
export QT_QPA_PLATFORM=offscreen
cd build-tests
ctest --output-on-failure -j "$(nproc)"
