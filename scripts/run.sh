#!/usr/bin/env bash
# Builds Kalimo and starts it on the current display; without a display, on
# a virtual one (Xvfb, installed by the set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DKALIMO_BUILD_TESTS=OFF
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/kalimo "$@"
fi

echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
echo "run: starting Kalimo on a virtual X display instead; nothing shows on screen." >&2
echo "run: stop it with Ctrl+C (its settings are written as on a close)." >&2
# The virtual display runs in a session of its own, so Ctrl+C does not end it
# under Kalimo's feet; the interrupt is handed to Kalimo, which saves and
# quits, and then xvfb-run takes the display down.
pid_file=$(mktemp)
trap 'rm -f "$pid_file"' EXIT
setsid xvfb-run -a -s '-screen 0 1280x1024x24' \
  bash -c 'echo $$ >"$0"; exec ./build/kalimo "$@"' "$pid_file" "$@" &
runner=$!
trap '[[ -s "$pid_file" ]] && kill -INT "$(cat "$pid_file")" 2>/dev/null || true' INT TERM HUP
status=0
while kill -0 "$runner" 2>/dev/null; do
  wait "$runner" && status=0 || status=$?
done
exit "$status"
