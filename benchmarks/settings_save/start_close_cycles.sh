#!/usr/bin/env bash
# Starts and closes Kalimo CYCLES times under a window manager, closing it
# with the window manager's close key (alt+F4) once it has been activated,
# and prints after each close the client area as the window system showed it
# and the Left/Top the close saved. Needs DISPLAY (Xvfb with openbox, say)
# and XDG_CONFIG_HOME; KALIMO names the program (default build-bench/kalimo).
#
#   bash benchmarks/settings_save/start_close_cycles.sh [CYCLES]
set -euo pipefail
CYCLES=${1:-10}
KALIMO=${KALIMO:-build-bench/kalimo}
ini=$XDG_CONFIG_HOME/kalimo/Kalimo.ini
source "$(dirname "$0")/main_window.sh"

client_area() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y " " w "x" h}'
}

for ((i = 1; i <= CYCLES; i++)); do
  "$KALIMO" &
  pid=$!
  window=$(main_window_of $pid)
  # The activation applies the stored bounds; the placing is checked for 1 s.
  sleep 2
  area=$(client_area "$window")
  close_window "$window"
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    echo "cycle $i: still running after the close"
    kill $pid
  fi
  echo "cycle $i: client $area, saved $(grep -E '^(Left|Top)=' "$ini" | tr '\n' ' ')"
done
