#!/usr/bin/env bash
# Kalimo beside a real FUSE mount that answers slowly or never
# (tests/fixtures/sleepy_fs.py), on a virtual display of its own:
#  - for each delay, the longest the UI thread was away from its event loop
#    (ui_stall.py) while the drive list is swept from A to Z, so that every
#    drive, the slow one among them, is asked once;
#  - Detail on an ext4 drive whose device (a loop device over a file of that
#    FUSE mount) reads slowly or never: the longest stall;
#  - with the mount hung, how long after SIGTERM the process has gone, and
#    its exit status.
# Needs root (the mounts), /dev/fuse, a free loop device, Xvfb, xdotool,
# mkfs.ext4 and python3-fusepy.
#
#   bash benchmarks/hung_mounts/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build-bench}")
[[ -x $BUILD/kalimo && -x $BUILD/benchmarks/drive_letter_of ]] || {
  echo "build $BUILD first, with -DKALIMO_BUILD_BENCHMARKS=ON" >&2
  exit 2
}
WORK=$(mktemp -d)
mkdir -p "$WORK/run" "$WORK/config" "$WORK/mount" "$WORK/ext4"
chmod 700 "$WORK/run"
DISPLAY_NUMBER=${DISPLAY_NUMBER:-93}
export DISPLAY=:$DISPLAY_NUMBER
pids=()
loop=""
cleanup() {
  echo quick >&7 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  umount -l "$WORK/ext4" 2>/dev/null || true
  [[ -z $loop ]] || losetup -d "$loop" 2>/dev/null || true
  umount -l "$WORK/mount" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
mkfifo "$WORK/commands" "$WORK/events"
/usr/bin/python3 tests/fixtures/sleepy_fs.py "$WORK/mount" 3 <"$WORK/commands" 3>"$WORK/events" &
pids+=($!)
exec 7>"$WORK/commands" 8<"$WORK/events"
read -r -t 10 event <&8 && [[ $event == mounted ]] || { echo "the FUSE mount did not come up" >&2; exit 1; }
# The slow device, mounted before Kalimo starts so that the letter this
# script finds is the one Kalimo gives it.
mkfs.ext4 -q -F "$WORK/mount/disk"
loop=$(losetup -f --show "$WORK/mount/disk")
mount -t ext4 "$loop" "$WORK/ext4"
letter=$("$BUILD/benchmarks/drive_letter_of" "$WORK/ext4")

# Run as root here: without the right to set the clock.
XDG_RUNTIME_DIR=$WORK/run XDG_CONFIG_HOME=$WORK/config \
  setpriv --bounding-set -sys_time --inh-caps=-sys_time "$BUILD/kalimo" 2>"$WORK/stderr" &
kalimo=$!
pids+=($kalimo)
window=$(xdotool search --sync --onlyvisible --pid "$kalimo" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# The drive list (a one-line list box): focused by a click, then stepped by keys.
xdotool mousemove --window "$window" 468 283 click 1

sweep() {
  for _ in $(seq 26); do xdotool key Up; done
  for _ in $(seq 25); do xdotool key Down; done
}

printf '%-8s %s\n' delay "UI thread while sweeping A..Z twice"
for delay in 0 0.1 0.2 0.3 0.39 0.6; do
  echo "delay $delay" >&7
  /usr/bin/python3 benchmarks/hung_mounts/ui_stall.py "$kalimo" 5 >"$WORK/ping" 2>&1 &
  ping=$!
  sweep
  sweep  # a mount found late in the first sweep costs nothing in the second
  wait "$ping" || true
  printf '%-8s %s\n' "$delay s" "$(cat "$WORK/ping")"
  sleep 1  # a late mark from this delay ends before the next
done

# Detail on the slow device's drive: the drive list on its letter (while the
# device is quick: that also ends a late mark of the last round), a pause so
# that Detail opens a refresh window of its own, then the button; the box it
# shows is closed again by Enter.
detail() {
  echo quick >&7
  for _ in $(seq 26); do xdotool key Up; done
  for _ in $(seq $(($(printf '%d' "'$letter") - 65))); do xdotool key Down; done
  sleep 1
  # Nothing of the device in memory: every read Detail makes reaches it.
  blockdev --flushbufs "$loop"
  [[ $1 == hang ]] && echo hang >&7 || echo "delay $1" >&7
  /usr/bin/python3 benchmarks/hung_mounts/ui_stall.py "$kalimo" 3 >"$WORK/ping" 2>&1 &
  ping=$!
  xdotool mousemove --window "$window" 359 244 click 1
  sleep 2
  xdotool key Return
  wait "$ping" || true
  xdotool mousemove --window "$window" 468 283 click 1
}
for delay in 0 0.5 hang; do
  detail "$delay"
  printf 'Detail on drive %s, device reads %s: %s\n' "$letter" "$delay" "$(cat "$WORK/ping")"
done
# What reached the device while it hung (the probe's reads, left behind).
while read -r -t 0.5 event <&8; do [[ $event == "hung statfs /" ]] && break; echo "  reported: $event"; done

echo hang >&7
sweep
[[ ${event:-} == "hung statfs /" ]] || read -r -t 10 event <&8 || event="(none)"
echo "the file system reports: $event"
start=$(date +%s.%N)
kill -TERM "$kalimo"
status=0
wait "$kalimo" || status=$?
end=$(date +%s.%N)
printf 'SIGTERM with the mount hung: exit %d after %.0f ms\n' "$status" "$(echo "($end - $start) * 1000" | bc)"
echo quick >&7
