#!/usr/bin/env bash
# Time to start Kalimo (to the first paint after the activation that loads
# the settings) and to close it (from the window manager's close key to the
# end of the process), on the Kalimo.ini that is in $XDG_CONFIG_HOME/kalimo.
# Needs DISPLAY with a window manager (alt+F4 closes) and build-bench built
# with the benchmarks.
#
#   bash benchmarks/settings_save/start_close_time.sh
set -euo pipefail
source "$(dirname "$0")/main_window.sh"
now_ms() { date +%s%3N; }

read -r map paint < <(KALIMO_STARTUP_PROBE=1 build-bench/benchmarks/map_wait build-bench/kalimo)
echo "start: window mapped after $map ms, painted after the activation after $paint ms"

build-bench/kalimo &
pid=$!
window=$(main_window_of $pid)
sleep 3
start=$(now_ms)
close_window "$window"
while kill -0 $pid 2>/dev/null; do sleep 0.01; done
echo "close: process ended $(($(now_ms) - start)) ms after the close key"
