#!/usr/bin/env bash
# Starts Kalimo CYCLES times on a Kalimo.ini that holds an 800 x 600 window at
# (100, 50) and closes it CLOSE_MS milliseconds after the start through the
# window manager (wmctrl -c: the manager's WM_DELETE_WINDOW; alt+F4 when
# wmctrl is missing), or with CLOSE_BY=signal by a SIGTERM at that moment,
# whether the window is up or not. After each close it checks that the close
# wrote the placement back unchanged and, for closes of 1 s or more, that
# the window was shown there (the frame's place from the manager's frame
# extents, the client's size). With LOAD=1 a busy loop runs on every core
# throughout. Needs DISPLAY (Xvfb with openbox, say) and XDG_CONFIG_HOME;
# KALIMO names the program (default build-bench/kalimo).
#
#   [LOAD=1] [CLOSE_BY=signal] bash benchmarks/settings_save/start_close_cycles.sh [CYCLES] [CLOSE_MS]
set -euo pipefail
CYCLES=${1:-10}
CLOSE_MS=${2:-2000}
KALIMO=${KALIMO:-build-bench/kalimo}
ini=$XDG_CONFIG_HOME/kalimo/Kalimo.ini
source "$(dirname "$0")/main_window.sh"
stored_form='Height=600 Width=800 Left=100 Top=50 CHeight=600 CWidth=800'
now_ms() { date +%s%3N; }

# Run as root, the program gets no right to set the clock.
run=("$KALIMO")
if [[ $(id -u) -eq 0 ]]; then
  run=(setpriv --bounding-set -sys_time --inh-caps=-sys_time "$KALIMO")
fi

load=()
stop_load() { for p in "${load[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_load EXIT
if [[ ${LOAD:-0} == 1 ]]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    load+=($!)
  done
fi

# The frame's place and the client's size as the window manager shows them.
shown() {
  local info extents
  info=$(xwininfo -id "$1" 2>/dev/null) || return 0
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  awk -v e="${extents:-0,0,0,0}" '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2}
    END {split(e, m, ","); print x - m[1] "," y - m[3] " " w "x" h}' <<<"$info"
}

close_by_manager() {
  if command -v wmctrl >/dev/null; then wmctrl -i -c "$1"; else close_window "$1"; fi
}

exact=0 shown_right=0 times=()
for ((i = 1; i <= CYCLES; i++)); do
  mkdir -p "$(dirname "$ini")"
  printf '[Cal]\nWidth=249\n[Form]\n%s\n' "${stored_form// /$'\n'}" >"$ini"
  start=$(now_ms)
  "${run[@]}" &
  pid=$!
  window=
  while [[ ${CLOSE_BY:-} != signal && -z $window ]] && (($(now_ms) - start < 10000)); do
    window=$(xdotool search --onlyvisible --pid $pid --name '^Kalimo' 2>/dev/null | head -1) || true
    [[ -n $window ]] || sleep 0.01
  done
  wait_ms=$((CLOSE_MS - ($(now_ms) - start)))
  ((wait_ms > 0)) && sleep "$(awk -v ms=$wait_ms 'BEGIN { printf "%.3f", ms / 1000 }')"
  # Looking at the window takes some 50 ms: only done when that is small
  # beside the time to the close.
  area="not looked at"
  ((CLOSE_MS >= 1000)) && area=$(shown "$window")
  closed_at=$(($(now_ms) - start))
  times+=("$closed_at")
  if [[ ${CLOSE_BY:-} == signal ]]; then kill -TERM $pid; else close_by_manager "$window"; fi
  for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    echo "cycle $i: still running after the close"
    kill $pid
  fi
  wait $pid 2>/dev/null || true
  saved=$(awk -F= '/^\[Form\]/ {f = 1; next} /^\[/ {f = 0} f && /=/ {printf "%s%s=%s", s, $1, $2; s = " "}' "$ini")
  [[ $area == "100,50 800x600" ]] && shown_right=$((shown_right + 1))
  if [[ $saved == "$stored_form" ]]; then
    exact=$((exact + 1))
  else
    echo "cycle $i (closed at $closed_at ms): shown $area, saved $saved"
  fi
  [[ $area == "100,50 800x600" || $area == "not looked at" ]] ||
    echo "cycle $i (closed at $closed_at ms): shown $area"
done
read -r least median most < <(printf '%s\n' "${times[@]}" | sort -n |
  awk '{t[NR] = $1} END {print t[1], t[int((NR + 1) / 2)], t[NR]}')
echo "cycles: $CYCLES  load: ${LOAD:-0}  closed by: ${CLOSE_BY:-window manager}"
echo "closed after the start: asked $CLOSE_MS ms, took $least / $median / $most ms (least / median / most)"
((CLOSE_MS >= 1000)) && echo "shown at 100,50 800x600: $shown_right"
echo "written back unchanged: $exact"
