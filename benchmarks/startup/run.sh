#!/usr/bin/env bash
# Start-up time, memory and idle CPU of Kalimo beside a bare Qt window with as
# many widgets and beside xclock, all on one private Xvfb display.
#
#   bash benchmarks/startup/run.sh [RUNS] [IDLE_SECONDS]
#
# Time: from fork to the first MapNotify of a top-level window, and (for the
# two Qt programs) to the first paint after the window's first activation.
# Memory: peak RSS (VmHWM) and anonymous memory (smaps_rollup) 2 s after
# start. Idle CPU: time on a CPU of all its threads over IDLE_SECONDS with the
# program idle.
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${1:-15}
IDLE=${2:-60}

bash scripts/setup.sh
command -v xclock >/dev/null || apt-get install -y -qq x11-apps >/dev/null
dpkg -s libx11-dev >/dev/null 2>&1 || apt-get install -y -qq libx11-dev >/dev/null
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIMO_BUILD_TESTS=OFF \
  -DKALIMO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench >/dev/null

# Xvfb picks a free display itself and writes its number.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $displayfile ]] && break; sleep 0.1; done
display=:$(cat "$displayfile")
rm -f "$displayfile"
config=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill $xvfb 2>/dev/null; rm -rf "$config" "$runtime"' EXIT
export DISPLAY=$display XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$runtime

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

declare -A commands=(
  [kalimo]="build-bench/kalimo"
  [minimal_qt]="build-bench/benchmarks/minimal_window"
  [xclock]="xclock"
)

echo "start-up, median of $RUNS runs (ms): map / first paint after activation"
for name in kalimo minimal_qt xclock; do
  maps=() paints=()
  for ((i = 0; i < RUNS; i++)); do
    if [[ $name == xclock ]]; then
      read -r map paint < <(env -u KALIMO_STARTUP_PROBE build-bench/benchmarks/map_wait ${commands[$name]})
    else
      read -r map paint < <(KALIMO_STARTUP_PROBE=1 build-bench/benchmarks/map_wait ${commands[$name]})
    fi
    maps+=("$map") paints+=("$paint")
  done
  printf '  %-11s %8s / %s\n' "$name" "$(printf '%s\n' "${maps[@]}" | median)" \
    "$(printf '%s\n' "${paints[@]}" | median)"
done

echo "memory 2 s after start (kB): peak RSS / anonymous"
for name in kalimo minimal_qt xclock; do
  ${commands[$name]} >/dev/null 2>&1 &
  pid=$!
  sleep 2
  hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  anon=$(awk '/^Anonymous/ {print $2}' /proc/$pid/smaps_rollup)
  printf '  %-11s %8s / %s\n' "$name" "$hwm" "$anon"
  kill $pid
  wait $pid 2>/dev/null || true
done

echo "idle CPU over ${IDLE} s (time on a CPU of all threads, from schedstat)"
build-bench/kalimo >/dev/null 2>&1 &
pid=$!
sleep 2
cpu_ns() { cat /proc/$pid/task/*/schedstat | awk '{sum += $1} END {print sum}'; }
before=$(cpu_ns)
sleep "$IDLE"
after=$(cpu_ns)
awk -v ns=$((after - before)) -v s="$IDLE" \
  'BEGIN {printf "  kalimo      %.4f %% (%.2f ms of CPU)\n", 100 * ns / 1e9 / s, ns / 1e6}'
kill $pid
wait $pid 2>/dev/null || true
