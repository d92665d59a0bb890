#!/usr/bin/env bash
# kill -9 at random moments of saves of Kalimo.ini, then a check that the
# file holds one save's values throughout and that the next save removes the
# temporary files the killed one left.
#
#   bash benchmarks/settings_save/run.sh [KILLS] [PADDING_BYTES]
#
# PADDING_BYTES of comment lines are kept in the file (and rewritten at each
# save), so that a kill often lands in the middle of writing it; with the
# keys, the file must stay within the largest settings file read (1 MiB).
set -euo pipefail
cd "$(dirname "$0")/../.."
KILLS=${1:-100}
PADDING=${2:-1000000}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIMO_BUILD_TESTS=OFF \
  -DKALIMO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench --target settings_save_loop >/dev/null
loop=build-bench/benchmarks/settings_save_loop

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
dir=$config/kalimo
mkdir -p "$dir"
python3 -c "
import sys
line = '; ' + 'x' * 76 + '\n'
sys.stdout.write(line * ($PADDING // len(line)))" >"$dir/Kalimo.ini"
"$loop" 1

# One value when every key holds the same one, else the distinct values.
values() { grep -v '^;' "$dir/Kalimo.ini" | grep '=' | cut -d= -f2 | sort -u | tr '\n' ' '; }

torn=0 leftover_after_kill=0 leftover_after_next=0 missing=0
for ((i = 1; i <= KILLS; i++)); do
  "$loop" 0 &
  pid=$!
  # 1 to 300 ms: several saves, and a kill anywhere in one.
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.001 + (r % 300) / 1000 }')"
  kill -9 $pid
  wait $pid 2>/dev/null || true
  [[ -f $dir/Kalimo.ini ]] || { missing=$((missing + 1)); continue; }
  v=$(values)
  [[ $(wc -w <<<"$v") -eq 1 ]] || { torn=$((torn + 1)); echo "torn after kill $i: $v"; }
  left=$(find "$dir" -name '.Kalimo.ini.tmp-*' | wc -l)
  leftover_after_kill=$((leftover_after_kill + left))
  "$loop" 1
  left=$(find "$dir" -name '.Kalimo.ini.tmp-*' | wc -l)
  leftover_after_next=$((leftover_after_next + left))
done
echo "kills: $KILLS  file size: $(stat -c %s "$dir/Kalimo.ini") bytes  saves made: $(values)"
echo "torn files: $torn  missing files: $missing"
echo "temporary files left by the kills: $leftover_after_kill  left after the next save: $leftover_after_next"
