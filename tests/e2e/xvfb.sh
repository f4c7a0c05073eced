# Shared by the end-to-end scripts: a private X server on a free display, and clean-up of everything
# a script started. Source it, then call start_xvfb.

started_pids=()

cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display it picks itself and exports DISPLAY; the screen is 1024x768 unless a size
# (such as 1280x1024) is given. The server writes its display number once it accepts connections, so
# scripts running side by side never race for the same display.
start_xvfb() {
  local fifo pid n="" size="${1:-1024x768}"
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pid=$!
  started_pids+=("$pid")
  read -r -t 10 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
}

# Runs a program in the background and remembers it for clean-up; its pid is in $last_pid.
start_program() {
  QT_QPA_PLATFORM=xcb "$@" &
  last_pid=$!
  started_pids+=("$last_pid")
}

# Waits (at most 10 s) for a window with exactly this title and prints its id.
wait_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1) || true
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}

# No window manager runs: keys go to the window under the pointer, so put it there and focus the window.
focus_window() {
  xdotool mousemove --window "$1" 5 5
  xdotool windowfocus --sync "$1"
}

# Waits (at most 5 s) for a program started here to end; its exit code is then in $exit_code.
wait_exit() {
  local pid=$1
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "process $pid did not end"
  exit_code=0
  wait "$pid" || exit_code=$?
}

# Types 1/6 into Fraction 1 and 1/4 into Fraction 2 of a freshly focused calculator and presses Enter.
# The focus starts in Fraction 1's whole-number field, which stays blank.
type_one_sixth_plus_one_quarter() {
  xdotool key Tab
  xdotool type --delay 30 1
  xdotool key Tab
  xdotool type --delay 30 6
  xdotool key Tab Tab
  xdotool type --delay 30 1
  xdotool key Tab
  xdotool type --delay 30 4
  xdotool key Return
}
