#!/usr/bin/env bash
# Kalimo beside a bare Qt 6 window with as many widgets and beside xclock,
# round by round on one private Xvfb display with openbox as window manager.
#
#   bash benchmarks/startup/compare.sh [ROUNDS] [IDLE_SECONDS]
#   KALIMO_BASELINE=path/to/other/kalimo bash benchmarks/startup/compare.sh ...
#
# With KALIMO_BASELINE another build of Kalimo (an earlier commit's, say)
# runs in the same rounds as a fourth program, so that a change is measured
# before and after under the same load. With BENCH_CPUS (a taskset list such
# as 0,1) the whole stack, X server and window manager included, runs on
# those processors only.
#
# The programs run on a session bus of their own (a private dbus-daemon), so
# that none of them launches one for itself, and everything the script starts
# is ended by its process id (each program's whole process group) however the
# script ends.
#
# Each round starts the three programs one after another (in an order that
# rotates from round to round) under window_timeline, which reports from X
# DAMAGE events the time from exec to the window mapped, to its first
# pixels and to visually complete (the last drawing before 300 ms without
# any), and 5 s after the start the private memory (smaps_rollup), the
# peak RSS and the processor time the program has had. Then the three run side by side for IDLE_SECONDS and their idle
# CPU time (all threads, from schedstat) is taken over the same span.
# Prints the median of each figure and the median of the rounds' ratios
# Kalimo / bare window.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROUNDS=${1:-15}
IDLE=${2:-60}
QUIET_MS=300
SAMPLE_MS=5000

bash scripts/setup.sh --test
need=()
for p in openbox x11-apps x11-utils libx11-dev libxdamage-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${need[@]}" >/dev/null
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIMO_BUILD_TESTS=OFF \
  -DKALIMO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench >/dev/null
# Pages of a program just built that are not yet on the disk count as its
# private dirty memory when it maps them; written out, they are shared.
sync build-bench/kalimo build-bench/benchmarks/minimal_window ${KALIMO_BASELINE:+"$KALIMO_BASELINE"}
if [[ -n ${BENCH_CPUS:-} ]]; then
  # Inherited by everything started from here on.
  taskset -cp "$BENCH_CPUS" $$ >/dev/null
fi

work=$(mktemp -d)
mkdir -p "$work/config" "$work/cache"
# The runtime folder is a RAM file system, as a desktop session's is.
runtime=$(mktemp -d -p /dev/shm)
chmod 700 "$runtime"
pids=()    # the X server, the window manager, the bus: ended last
groups=()  # programs under test, each the leader of its process group
timeline=""
cleanup() {
  # A window_timeline that is told to end ends its program's group first.
  [[ -n $timeline ]] && kill "$timeline" 2>/dev/null || true
  for group in "${groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  # A Kalimo that is told to end still writes its settings file.
  for group in "${groups[@]}"; do wait "$group" 2>/dev/null || true; done
  [[ -n $timeline ]] && wait "$timeline" 2>/dev/null || true
  # Helpers that outlived their program.
  for group in "${groups[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Caches of its own (fontconfig's among them), filled by one start of each
# program before the rounds, so that nothing else on the machine changes them.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$runtime

# A session bus of our own: without one, the first program that asks for the
# bus would launch one (dbus-launch, with a window of its own) that outlives
# the run.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
  --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/bus ]] && break; sleep 0.05; done
[[ -s $work/bus ]] || { echo "compare.sh: the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

names=(kalimo bare xclock)
declare -A command=(
  [kalimo]=build-bench/kalimo
  [bare]=build-bench/benchmarks/minimal_window
  [xclock]=xclock
)
if [[ -n ${KALIMO_BASELINE:-} ]]; then
  # A runtime folder of its own, or it would hand over to the other Kalimo
  # while both idle; a settings folder of its own, so each reads what it wrote.
  mkdir -p "$runtime/baseline" "$work/config-baseline"
  chmod 700 "$runtime/baseline"
  names+=(baseline)
  command[baseline]="env XDG_RUNTIME_DIR=$runtime/baseline XDG_CONFIG_HOME=$work/config-baseline $KALIMO_BASELINE"
fi
results=$work/results  # round name map first complete dirty clean peak cpu
: >"$results"
# One measured start, in the background so that a signal to the script is
# handled at once (window_timeline then ends the program's process group).
# Not in a subshell, so that the cleanup knows the window_timeline running.
timeline() {  # QUIET_MS SAMPLE_MS NAME -> its line in $work/line
  build-bench/benchmarks/window_timeline "$1" "$2" ${command[$3]} >"$work/line" 2>/dev/null &
  timeline=$!
  wait "$timeline" || true
  timeline=""
}
for name in "${names[@]}"; do
  timeline $QUIET_MS 1000 "$name"
done
for ((round = 0; round < ROUNDS; round++)); do
  for ((i = 0; i < ${#names[@]}; i++)); do
    name=${names[(round + i) % ${#names[@]}]}
    timeline $QUIET_MS $SAMPLE_MS "$name"
    echo "$round $name $(cat "$work/line")" >>"$results"
  done
  printf '.' >&2
done
echo >&2

# Idle: all of them side by side, measured over the same span once settled.
declare -A idle_pid
for name in "${names[@]}"; do
  # setsid execs in place (a background job leads no group), so the process
  # id is also the id of its new process group.
  setsid ${command[$name]} >/dev/null 2>&1 &
  idle_pid[$name]=$!
  groups+=($!)
done
sleep $((SAMPLE_MS / 1000))
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {print sum}'; }
declare -A before
for name in "${names[@]}"; do before[$name]=$(cpu_ns "${idle_pid[$name]}"); done
sleep "$IDLE"
idle=$work/idle
: >"$idle"
for name in "${names[@]}"; do
  echo "$name $(($(cpu_ns "${idle_pid[$name]}") - before[$name]))" >>"$idle"
done

awk -v rounds="$ROUNDS" -v idle_s="$IDLE" -v baseline="${KALIMO_BASELINE:+1}" '
  function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    if (n == 0) return "-"
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  # The median of the rounds'"'"' ratios of one program to another for field f.
  function ratio(name, to, f,   r, ratios) {
    ratios = ""
    for (r = 0; r < rounds; r++)
      if (seen[r, name] && seen[r, to] && at[r, to, f] > 0)
        ratios = ratios " " at[r, name, f] / at[r, to, f]
    return median(ratios)
  }
  FILENAME ~ /idle$/ { cpu[$1] = $2; next }
  NF == 9 && $3 >= 0 && $5 >= 0 {
    for (f = 3; f <= 9; f++) { v[$2, f] = v[$2, f] " " $f; at[$1, $2, f] = $f }
    seen[$1, $2] = 1
  }
  NF != 9 || $3 < 0 || $5 < 0 { failed[$2]++ }
  END {
    split("exec to mapped (ms)|exec to first pixels (ms)|exec to visually complete (ms)|private dirty after 5 s (KiB)|private clean after 5 s (KiB)|peak RSS (KiB)|CPU time in the first 5 s (ms)", label, "|")
    printf "%d rounds, medians; ratio = median of the rounds'"'"' Kalimo / bare\n", rounds
    if (baseline) printf "(baseline: the other Kalimo build, in the same rounds)\n"
    printf "  %-32s %10s %10s %10s %8s", "", "kalimo", "bare", "xclock", "ratio"
    if (baseline) printf " %10s %8s %8s", "baseline", "ratio", "k/base"
    printf "\n"
    for (f = 3; f <= 9; f++) {
      printf "  %-32s %10s %10s %10s %8.3f", label[f - 2], median(v["kalimo", f]),
        median(v["bare", f]), median(v["xclock", f]), ratio("kalimo", "bare", f)
      if (baseline)
        printf " %10s %8.3f %8.3f", median(v["baseline", f]), ratio("baseline", "bare", f),
          ratio("kalimo", "baseline", f)
      printf "\n"
    }
    printf "  %-32s %10.2f %10.2f %10.2f", "idle CPU over " idle_s " s (ms)",
      cpu["kalimo"] / 1e6, cpu["bare"] / 1e6, cpu["xclock"] / 1e6
    if (baseline) printf " %8s %10.2f", "", cpu["baseline"] / 1e6
    printf "\n"
    for (name in failed) printf "  (%s: %d runs without a complete window left out)\n", name, failed[name]
  }' "$results" "$idle"
