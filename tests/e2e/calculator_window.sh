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
start_xvfb

start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
focus_window "$window"

# The focus starts in Fraction 1's whole-number field.
xdotool type --delay 30 "1a2-3.4 5"
# Read the field back through the clipboard: Ctrl+C is dropped by the field, Ctrl+Insert copies.
xdotool key shift+Home ctrl+Insert
typed=""
for _ in $(seq 30); do
  typed=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
  [ "$typed" = 12345 ] && break
  sleep 0.1
done
[ "$typed" = 12345 ] || fail "the field shows \"$typed\" instead of 12345"
xdotool key End
import -window root "$shots/calculator.png"

xdotool key Return
sleep 0.3
kill -0 "$calculator" 2>/dev/null || fail "Enter ended the calculator"

xdotool key alt+space
sleep 0.3
xdotool key Up Return
about=$(wait_window "About Varnel1")
focus_window "$about"
import -window root "$shots/about.png"
xdotool key Escape
for _ in $(seq 30); do
  xdotool search --onlyvisible --name "^About Varnel1\$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^About Varnel1\$" >/dev/null 2>&1 && fail "Esc left the about box open"

focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator window: 1 passed, 0 failed"
