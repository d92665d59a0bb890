#!/usr/bin/env bash
# Kalimo's CD player streaming a disc image (two tracks of tones, 30 s each)
# into a private sound server with a null sink, on a virtual display of its
# own. Prints:
#  - the level and frequency recorded from the sink while the track plays;
#  - the CPU the probe (which reads and streams) uses, in % of one core;
#  - the longest time the UI thread was away from its event loop
#    (../hung_mounts/ui_stall.py) while the track streams, then while Pause
#    and Resume are clicked.
# Needs Xvfb, xdotool, pulseaudio and parec (pulseaudio-utils), python3.
#
#   bash benchmarks/cd_playback/run.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build}")
SECONDS_MEASURED=${2:-10}
[[ -x $BUILD/kalimo && -x $BUILD/kalimo-probe ]] || { echo "build $BUILD first" >&2; exit 2; }
for tool in Xvfb xdotool pulseaudio parec python3; do
  command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
WORK=$(mktemp -d)
mkdir -p "$WORK/run" "$WORK/home" "$WORK/pulse" "$WORK/state"
chmod 700 "$WORK/run"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run
export PULSE_RUNTIME_PATH=$WORK/pulse PULSE_STATE_PATH=$WORK/state
export PULSE_SERVER=unix:$WORK/native
DISPLAY_NUMBER=${DISPLAY_NUMBER:-94}
export DISPLAY=:$DISPLAY_NUMBER
pids=()
cleanup() {
  # Kalimo first, the display and the sound server last.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

python3 - "$WORK" <<'EOF'
import math, struct, sys
folder = sys.argv[1]
with open(folder + "/disc.bin", "wb") as out:
    for tone in (440.0, 1000.0):
        frames = bytearray()
        for i in range(30 * 44100):
            v = int(round(0.5 * 32767 * math.sin(2 * math.pi * tone * i / 44100)))
            frames += struct.pack("<hh", v, v)
        out.write(frames)
with open(folder + "/disc.cue", "w") as cue:
    cue.write('FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n'
              '  TRACK 02 AUDIO\n    INDEX 01 00:30:00\n')
EOF

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm=yes --log-level=error \
  "--load=module-null-sink sink_name=kalimo rate=44100" \
  "--load=module-native-protocol-unix auth-anonymous=1 socket=$WORK/native" &
pids+=($!)
for _ in $(seq 200); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null || { echo "the sound server did not start" >&2; exit 1; }

# The level and frequency of the left channel of SECONDS of the sink.
record() {
  { timeout "$1" parec -d kalimo.monitor --raw --format=s16le --rate=44100 --channels=2 || true; } |
    python3 -c '
import math, struct, sys
data = sys.stdin.buffer.read()
left = struct.unpack("<%dh" % (len(data) // 2), data)[0::2][4410:]
level = math.sqrt(sum(x * x for x in left) / max(1, len(left)))
ups = [i for i in range(1, len(left)) if left[i - 1] < 0 <= left[i]]
hz = (len(ups) - 1) * 44100 / (ups[-1] - ups[0]) if len(ups) > 1 else 0
print("level %.0f (RMS of 32767), %.1f Hz" % (level, hz))'
}

KALIMO_CD_DEVICE=$WORK/disc.cue setpriv --bounding-set -sys_time --inh-caps=-sys_time \
  "$BUILD/kalimo" 2>"${KLOG:-/dev/stderr}" &
kalimo=$!
pids+=($kalimo)
xdotool search --sync --onlyvisible --name '^Kalimo$' >/dev/null
probe=""
for _ in $(seq 100); do probe=$(pgrep -P "$kalimo" kalimo-probe || true); [[ -n $probe ]] && break; sleep 0.05; done
[[ -n $probe ]] || { echo "no probe" >&2; exit 1; }
# The window is maximised on the display at the designed pixel positions:
# the "CD On" button, then the player's Play button that appears left of it.
# A window still settling may miss a click: again until the sink hears it.
for _ in $(seq 10); do
  xdotool mousemove 298 44 click 1
  sleep 0.3
  xdotool mousemove 287 19 click 1
  [[ $(record 0.5) != "level 0 "* ]] && break
done
echo "playing:  $(record 1.5)"

ticks() { awk '{print $14 + $15}' "/proc/$probe/stat"; }
before=$(ticks)
start=$(date +%s.%N)
/usr/bin/python3 benchmarks/hung_mounts/ui_stall.py "$kalimo" "$SECONDS_MEASURED"
after=$(ticks)
end=$(date +%s.%N)
python3 -c "print('probe CPU: %.2f %% of one core over %.1f s' % \
  (100 * ($after - $before) / $(getconf CLK_TCK) / ($end - $start), $end - $start))"
# Pause (right of Play) and resume, twice a second, while the UI thread is
# watched again.
/usr/bin/python3 benchmarks/hung_mounts/ui_stall.py "$kalimo" 5 | sed 's/^/with Pause\/Resume clicks: /' &
watcher=$!
for _ in $(seq 10); do xdotool mousemove 314 19 click 1; sleep 0.5; done
wait "$watcher"
# Pause, then quit: silence either way.
xdotool mousemove 314 19 click 1
sleep 0.3
echo "paused:   $(record 1)"
xdotool mousemove 314 19 click 1
kill "$kalimo"
wait "$kalimo" || true
echo "quit:     $(record 1)"
