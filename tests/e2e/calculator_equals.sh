#!/usr/bin/env bash
# The real calculator computes as a newcomer would use it: 1/6 typed into Fraction 1 and 1/4 into
# Fraction 2, then Enter; the window stays open and shows the result 5/12 with its decimal, "=" goes out
# again, and Esc ends the program. The result fields cannot take the focus, so what they show
# is read where the user can take it: "Result -> F1" and "Result -> F2" move it into the operand fields,
# which are read back through the clipboard. Screenshots are kept for a person to look at (the first
# while "=" is lit, if the machine is quick enough to catch it).
# Usage: calculator_equals.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"

start_calculator "$program"
focus_window "$window"

type_one_sixth_plus_one_quarter
import -window root "$shots/equals-lit.png"

# 5/12: a blank whole number over the fraction, moved into Fraction 1 and into Fraction 2.
for fraction in 1 2; do
  click_control "$window" "IDC_RESULT_TO_F$fraction"
  click_control "$window" "IDC_WHOLE$fraction"
  expect_blank_field "the result's whole number in Fraction $fraction" expect_next_field 5
  expect_next_field 12
done
running "$calculator" || fail "Enter ended the calculator"

# The decimal shows (its text is checked in the dialog's own tests).
wait_for 10 "the decimal field shows nothing" shows_text "$window" IDC_DECIMAL "#ffff00"
wait_for 10 "\"=\" stays lit" not operator_green "$window" IDC_EQUALS
import -window root "$shots/equals.png"

xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator equals: 1 passed, 0 failed"
