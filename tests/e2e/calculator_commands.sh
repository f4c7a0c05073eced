#!/usr/bin/env bash
# The real calculator's commands in real X11 windows, with real message boxes: leaving a zero
# denominator for the Close button shows the message and keeps the calculator open; the factoriser
# opens, factorises on Enter and closes on Esc; Esc with a zero in the focused denominator ends the
# program without a message. Screenshots are kept for a person to look at.
# Usage: calculator_commands.sh <Varnel1> <folder for the screenshots>
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
start_xvfb

# Centres of the controls, in pixels of the dialog's face (DejaVu Sans 8 pt: dialog base units 7 x 13).
den1=(167 81)
close=(663 194)
factoriser=(310 194)

click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Waits (at most 5 s) until no window with exactly this title is shown.
wait_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" is still open"
}

start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
focus_window "$window"

click "$window" "${den1[@]}"
xdotool type --delay 30 "0"
click "$window" "${close[@]}"
message=$(wait_window "Varnel1")
import -window root "$shots/zero-denominator.png"
focus_window "$message"
xdotool key Return
wait_gone "Varnel1"
sleep 0.3
kill -0 "$calculator" 2>/dev/null || fail "Close ended the calculator past the denominator message"

# A blank denominator passes: the factoriser opens at the first click.
focus_window "$window"
click "$window" "${den1[@]}"
xdotool key End BackSpace
click "$window" "${factoriser[@]}"
factoriser_window=$(wait_window "Factoriser")
focus_window "$factoriser_window"
# The focus starts on Cancel; Factorise, then the number field, follow it.
xdotool key Tab Tab
xdotool type --delay 30 "360"
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name "^Factoriser\$" >/dev/null 2>&1 || fail "Enter closed the factoriser"
import -window root "$shots/factoriser.png"
xdotool key Escape
wait_gone "Factoriser"

focus_window "$window"
click "$window" "${den1[@]}"
xdotool type --delay 30 "0"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
xdotool search --onlyvisible --name "^Varnel1\$" >/dev/null 2>&1 && fail "Esc showed a message"
echo "calculator commands: 1 passed, 0 failed"
