#!/usr/bin/env bash
# The real program against a settings folder that refuses the save: a
# read-only folder, a full file system, a folder in place of Kalimo.ini (and
# files that cannot be read: a FIFO, a link to /dev/zero). Each run: start,
# close with alt+F4, expect the error box, answer "Close without saving" with
# its key (alt+w), and report the exit code, the box's screenshot and whether
# the folder is byte for byte as before. Needs root (for the private mounts),
# DISPLAY with a window manager, and build-bench/kalimo.
#
#   bash benchmarks/settings_save/refused_save.sh SHOTS_DIR
set -euo pipefail
SHOTS=${1:-/tmp}
KALIMO=$(realpath "${KALIMO:-build-bench/kalimo}")
old_ini=$'; kept as it is\r\n[Cal]\r\nWidth=300\r\n[Form]\r\nLeft=200\r\nTop=150\r\nWidth=606\r\nHeight=458\r\n'

# Runs the program in a private mount namespace after `prepare` (a shell
# snippet run there with $dir the settings folder).
run_case() {
  local name=$1 prepare=$2
  local config dir
  config=$(mktemp -d)
  dir=$config/kalimo
  mkdir -p "$dir"
  printf '%s' "$old_ini" >"$dir/Kalimo.ini"
  XDG_CONFIG_HOME=$config KALIMO=$KALIMO SHOTS=$SHOTS NAME=$name dir=$dir \
    unshare --mount --propagation private bash -c "
      set -e
      $prepare
      before=\$(cd \$dir && find . -printf '%p %y %s\n' | sort; [[ -f \$dir/Kalimo.ini ]] && md5sum <\$dir/Kalimo.ini || true)
      started=\$(date +%s%3N)
      \$KALIMO & pid=\$!
      for _ in \$(seq 100); do
        w=\$(xdotool search --onlyvisible --pid \$pid --name '^Kalimo' 2>/dev/null | head -1) || true
        [[ -n \$w ]] && break; sleep 0.05
      done
      echo \"\$NAME: window after \$((\$(date +%s%3N) - started)) ms\"
      sleep 2
      import -window root \$SHOTS/\$NAME-window.png
      xdotool windowactivate --sync \$w >/dev/null 2>&1 || true
      xdotool key alt+F4
      sleep 1.5
      import -window root \$SHOTS/\$NAME-box.png
      kill -0 \$pid 2>/dev/null && echo \"\$NAME: still open after the refused save\"
      xdotool key alt+w
      for _ in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.05; done
      set +e; wait \$pid; code=\$?; set -e
      after=\$(cd \$dir && find . -printf '%p %y %s\n' | sort; [[ -f \$dir/Kalimo.ini ]] && md5sum <\$dir/Kalimo.ini || true)
      [[ \$before == \"\$after\" ]] && same=unchanged || same=CHANGED
      echo \"\$NAME: exit code \$code, settings folder \$same\"
    "
  rm -rf "$config"
}

run_case read-only 'mount --bind $dir $dir; mount -o remount,bind,ro $dir'
run_case full-fs 'cp $dir/Kalimo.ini /tmp/.kalimo-old.ini; mount -t tmpfs -o size=64k tmpfs $dir;
  cp /tmp/.kalimo-old.ini $dir/Kalimo.ini; rm /tmp/.kalimo-old.ini;
  dd if=/dev/zero of=$dir/filler bs=4k 2>/dev/null || true'
run_case folder-in-place 'rm $dir/Kalimo.ini; mkdir $dir/Kalimo.ini; touch $dir/Kalimo.ini/inside'
run_case fifo 'rm $dir/Kalimo.ini; mkfifo $dir/Kalimo.ini'
run_case dev-zero-link 'rm $dir/Kalimo.ini; ln -s /dev/zero $dir/Kalimo.ini'
