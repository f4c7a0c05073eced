# Shared by the end-to-end scripts: a private X server on a free display, clean-up of everything a
# script started, and waits for what the user would see (a window, a menu, a selection's text, a
# program's end), each polled until it comes or its time is up. Source it, then call start_xvfb.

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

# Installs the build's programs under a private folder $work (removed at the end), as a user's
# installation would place them, and gives the script a private home and XDG folders there.
install_privately() {
  work=$(mktemp -d)
  trap 'cleanup; rm -rf "$work"' EXIT
  cmake --install "$1" --prefix "$work/prefix" >/dev/null
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  mkdir -p "$HOME"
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

# Milliseconds on a clock that only moves forward.
now_ms() {
  local stamp=${EPOCHREALTIME//[!0-9]/}
  echo $((stamp / 1000))
}

# Runs the command until it succeeds, at most for the seconds given; fails with the description of what
# did not come.
# Usage: wait_for <seconds> <what did not come> <command> [arguments...]
wait_for() {
  local deadline=$(($(now_ms) + $1 * 1000)) what=$2
  shift 2
  until "$@"; do
    (($(now_ms) < deadline)) || fail "$what"
    sleep 0.02
  done
}

# Succeeds where the command fails: what wait_for waits for to end.
not() {
  ! "$@"
}

# Whether a program started here still runs.
running() {
  kill -0 "$1" 2>/dev/null
}

# Whether a window with exactly this title is shown.
window_shown() {
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# Waits (at most 10 s) for a window with exactly this title and prints its id.
wait_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1) || true
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}

# Waits (at most 10 s) until no window with exactly this title is shown.
wait_gone() {
  wait_for 10 "the window \"$1\" is still open" not window_shown "$1"
}

# Whether a dialog or message window has been drawn: most of it shows the colour of Qt's dialog face.
window_drawn() {
  [ "$(import -window "$1" png:- |
    convert png:- -fill black +opaque "#efefef" -fill white -opaque "#efefef" -format "%[fx:mean > 0.5]" info:)" = 1 ]
}

# Waits (at most 10 s) until the window has been drawn (window_drawn).
wait_drawn() {
  wait_for 10 "the window $1 is not drawn" window_drawn "$1"
}

# The ids of the windows a program shows, by its window class (Varnel1, Varnel1Show), one a line.
program_windows() {
  xdotool search --onlyvisible --class "$1" 2>/dev/null | sort || true
}

# Whether the program, by its window class, shows the window with this id.
program_shows() {
  local shown
  shown=$(program_windows "$1")
  [[ $'\n'$shown$'\n' == *$'\n'$2$'\n'* ]]
}

# Waits (at most 10 s) for a window of the program, by its window class, that is not among those given
# (program_windows before) and puts its id in $new_window. With a time in milliseconds, it waits that
# long at most and leaves $new_window empty if none came.
wait_new_window() {
  local class=$1 before=$2 deadline=$(($(now_ms) + ${3:-10000}))
  new_window=""
  until new_window=$(comm -13 <(echo "$before") <(program_windows "$class") | head -1) && [ -n "$new_window" ]; do
    if (($(now_ms) >= deadline)); then
      [ -n "${3:-}" ] && return 0
      fail "no new window of $class"
    fi
    sleep 0.02
  done
}

# Opens a menu of the program, by its window class, with the keys given (alt+f) and waits until it
# shows; its window is then $menu.
open_menu() {
  local class=$1 before
  shift
  before=$(program_windows "$class")
  xdotool key "$@"
  wait_new_window "$class" "$before"
  menu=$new_window menu_class=$class
}

# Chooses an item of the open menu $menu by its underlined letter, and waits until the menu has closed.
choose_in_menu() {
  xdotool key "$1"
  wait_for 5 "the menu did not take the key $1" not program_shows "$menu_class" "$menu"
}

# Prints what a selection (clipboard or primary) holds.
selection_text() {
  timeout 2 xclip -o -selection "$1" 2>/dev/null || true
}

selection_is() {
  [ "$(selection_text "$1")" = "$2" ]
}

# Puts a text of our own that no field shows into a selection; xclip holds it until a program takes it.
mark_selection() {
  selection_mark="(mark $RANDOM)"
  printf '%s' "$selection_mark" | xclip -selection "$1" >/dev/null 2>&1
  wait_for 5 "the $1 does not take the mark" selection_is "$1" "$selection_mark"
}

# Waits (at most 5 s) until a selection (clipboard or primary) holds this text; fails with what it
# holds instead.
expect_selection() {
  local deadline=$(($(now_ms) + 5000))
  until selection_is "$1" "$2"; do
    (($(now_ms) < deadline)) || fail "$3: the $1 holds \"$(selection_text "$1")\" instead of \"$2\""
    sleep 0.02
  done
}

# No window manager runs: keys go to the window under the pointer, so put it there and focus the window.
focus_window() {
  xdotool mousemove --window "$1" 5 5
  xdotool windowfocus --sync "$1"
}

# Waits (at most 10 s) for a program started here to end; its exit code is then in $exit_code.
wait_exit() {
  local pid=$1
  wait_for 10 "process $pid did not end" not running "$pid"
  exit_code=0
  wait "$pid" || exit_code=$?
}
