#!/usr/bin/env bash
# The real calculator computes as a newcomer would use it: 1/6 typed into Fraction 1 and 1/4 into
# Fraction 2, then Enter; the window stays open and shows the result (a screenshot for a person to look
# at, taken while "=" is still lit and again once it has gone out), and Esc ends the program.
# Usage: calculator_equals.sh <Varnel1> <folder for the screenshots>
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

type_one_sixth_plus_one_quarter
import -window root "$shots/equals-lit.png"
sleep 0.5
import -window root "$shots/equals.png"
kill -0 "$calculator" 2>/dev/null || fail "Enter ended the calculator"

xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator equals: 1 passed, 0 failed"
