#!/usr/bin/env bash
# The real calculator keeps every value right under a user's keys, in real X11 windows: 1 over 2 typed
# into Fraction 1 and 1 over 0 into Fraction 2, then Enter with the caret still in the 0, shows the
# denominator message, gives the caret back to the 0 and works nothing out; mended to 1 over 4, Enter
# works out 3/4. Then Fraction 1 typed as 2 and 7/3 becomes 4 1/3 when "Use Whole Number and Fraction"
# is clicked. Fields are read back through the clipboard; screenshots are kept for a person to look at.
# Usage: calculator_values.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"

start_calculator "$program"
focus_window "$window"

# The focus starts in Fraction 1's whole number: Tab to its numerator, its denominator, then past
# Fraction 2's whole number to its numerator and denominator.
xdotool key Tab
xdotool type --delay 30 1
xdotool key Tab
xdotool type --delay 30 2
xdotool key Tab Tab
xdotool type --delay 30 1
xdotool key Tab
xdotool type --delay 30 0
xdotool key Return
message=$(shown_message enter-zero-denominator)
answer_message "$message"
focus_window "$window"
expect_field 0 "the focused field after the denominator message"
not shows_text "$window" IDC_NUM_R "#ffff00" || fail "a result was worked out with a zero denominator"
not shows_text "$window" IDC_DECIMAL "#ffff00" || fail "a decimal was worked out with a zero denominator"

# Mended in place, the same Enter works it out: 1/2 + 1/4 = 3/4, read back through "Result -> F1".
xdotool key End BackSpace
xdotool type --delay 30 4
xdotool key Return
wait_for 10 "the decimal field shows nothing" shows_text "$window" IDC_DECIMAL "#ffff00"
window_shown "Varnel1" && fail "the mended denominator was refused"
click_control "$window" IDC_RESULT_TO_F1
click_control "$window" IDC_WHOLE1
expect_blank_field "the result's whole number in Fraction 1" expect_next_field 3
expect_next_field 4

# The mode switch keeps the value: 2 and 7/3 is 4 1/3.
click_control "$window" IDC_CLEAR_ALL
click_control "$window" IDC_WHOLE1
xdotool type --delay 30 2
xdotool key Tab
xdotool type --delay 30 7
xdotool key Tab
xdotool type --delay 30 3
click_control "$window" IDC_USE_WHOLE_AND_FRACTION
click_control "$window" IDC_WHOLE1
expect_field 4 "Fraction 1's whole number after the mode switch"
expect_next_field 1
expect_next_field 3
import -window root "$shots/mode-switch.png"
window_shown "Varnel1" && fail "a message came up"

running "$calculator" || fail "the calculator ended"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator values: 1 passed, 0 failed"
