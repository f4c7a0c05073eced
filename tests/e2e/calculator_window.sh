#!/usr/bin/env bash
# The real calculator in a real X11 window: it opens with its caption, its first field takes typed
# digits and drops every other key, Enter leaves the window open, the system menu opens the about box,
# and Esc ends the program. Screenshots are kept for a person to look at.
# Usage: calculator_window.sh <Varnel1> <folder for the screenshots>
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
start_xvfb

start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
focus_window "$window"

# The focus starts in Fraction 1's whole-number field.
xdotool type --delay 30 "1a2-3.4 5"
expect_field 12345 "typing 1a2-3.4 5"
import -window root "$shots/calculator.png"

# The system menu opens only once Enter has been handled, in a window that is still there.
xdotool key Return
open_system_menu
running "$calculator" || fail "Enter ended the calculator"
window_shown "Ostrel and Cheat By Morvane" || fail "Enter closed the window"
choose_in_menu a
about=$(wait_window "About Varnel1")
focus_window "$about"
wait_drawn "$about"
import -window root "$shots/about.png"
xdotool key Escape
wait_gone "About Varnel1"

focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator window: 1 passed, 0 failed"
