#!/usr/bin/env bash
# "Clear Fraction 1" in real X11 windows, clicked straight after typing 7 as Fraction 1's whole number
# and 5 and 3 as Fraction 2's whole number and numerator: Fraction 2 still shows 5 and 3, and Fraction 1
# is empty. Each field is read back through the clipboard. A screenshot is kept for a person to look at.
# Usage: calculator_clear_keeps_typing.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"

start_calculator "$program"
click_control "$window" IDC_WHOLE1
xdotool type --delay 30 7
click_control "$window" IDC_WHOLE2
xdotool type --delay 30 5
click_control "$window" IDC_NUM2
xdotool type --delay 30 3
click_control "$window" IDC_CLEAR_FRACTION1
import -window "$window" "$shots/clear-fraction-1-keeps-fraction-2.png"

click_control "$window" IDC_WHOLE2
expect_field 5 "Fraction 2's whole number after Clear Fraction 1"
expect_next_field 3 "Fraction 2's numerator after Clear Fraction 1"
# Fraction 1's whole number is empty: a digit typed there is all it shows.
click_control "$window" IDC_WHOLE1
xdotool type --delay 30 2
expect_field 2 "Fraction 1's whole number typed into after Clear Fraction 1"
xdotool key Escape
wait_exit "$calculator"
echo "calculator clear keeps typing: 1 passed, 0 failed"
