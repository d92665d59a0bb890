#!/usr/bin/env bash
# Builds Kalimo and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DKALIMO_BUILD_TESTS=OFF
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Kalimo needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or on a virtual display with:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 1
fi
exec ./build/kalimo "$@"
