#!/usr/bin/env bash
# Builds Kalimo and starts it on the current display; without a display, on
# a virtual one (Xvfb, installed by the set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DKALIMO_BUILD_TESTS=OFF
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "run: starting Kalimo on a virtual X display instead; nothing shows on screen." >&2
  echo "run: stop it with Ctrl+C (its settings are written as on a close)." >&2
  exec xvfb-run -a -s '-screen 0 1280x1024x24' ./build/kalimo "$@"
fi
exec ./build/kalimo "$@"
