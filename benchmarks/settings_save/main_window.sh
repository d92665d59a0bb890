# Shell functions for the scripts beside this one: source it.

# Prints the id of the visible main window of process $1 once it is there
# (up to 10 s); nothing when it never appears.
main_window_of() {
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$1" --name '^Kalimo' 2>/dev/null | head -1) || true
    [[ -n $window ]] && break
    sleep 0.1
  done
  echo "$window"
}

# Closes window $1 as the user does, with the window manager's close key.
close_window() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key alt+F4
}
