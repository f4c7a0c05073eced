#!/usr/bin/env bash
# Under a real window manager (openbox): once the viewer has been open for longer than the calculator
# waits patiently, a click in the calculator brings up the "Server Busy" box; its "Switch To..." makes the
# viewer's window the active one, and the viewer, closed from its menu, gives the calculator back.
# Usage: hand_over_switch_to.sh <build folder> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
build=$1
geometry=$2
shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"

install_privately "$build"
start_xvfb
controls=$(dialog_controls "$geometry")

openbox --sm-disable >/dev/null 2>&1 &
started_pids+=("$!")
window_manager_runs() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
wait_for 10 "openbox did not start" window_manager_runs

viewer_caption="Varnel1Cheat - This is how it was done!"
# A spot of the calculator's face where a click hits no control.
read -r -a face <<<"$(face_spot)"

# The window the window manager says is active, in decimal as xdotool gives window ids.
active_window() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$id" ] && echo $((id))
}

# Lets the window manager make the window active, and waits until it is.
activate() {
  xdotool windowactivate --sync "$1"
}

QT_QPA_PLATFORM=xcb "$work/prefix/bin/Varnel1Show" || fail "the viewer started by hand failed"
start_program "$work/prefix/bin/Varnel1"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
activate "$window"
xdotool key alt+s
viewer=$(wait_window "$viewer_caption")
# Keep the viewer clear of the calculator, wherever the window manager put it.
xdotool windowmove --sync "$viewer" 0 300

# Clicks on the calculator's face are held while the viewer is open; once the calculator has waited
# longer than it waits patiently, one brings up the busy box. A click every half second asks again.
deadline=$(($(now_ms) + 30000))
until window_shown "Server Busy"; do
  (($(now_ms) < deadline)) || fail "no busy box"
  activate "$window"
  xdotool mousemove --window "$window" "${face[@]}" click 1
  sleep 0.5
done
busy=$(wait_window "Server Busy")
wait_drawn "$busy"
import -window root "$shots/server-busy.png"
activate "$busy"
[ "$(active_window)" != "$viewer" ] || fail "the viewer is active before Switch To"
xdotool key alt+s
viewer_active() {
  [ "$(active_window)" = "$viewer" ]
}
wait_for 5 "Switch To did not make the viewer's window the active one" viewer_active
wait_gone "Server Busy"
import -window root "$shots/switched-to-viewer.png"

# The viewer is active and takes the keys: Exit ends the call, and the calculator takes keys again.
open_menu Varnel1Show alt+f
choose_in_menu x
wait_gone "$viewer_caption"
activate "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "hand-over switch to: 1 passed, 0 failed"
