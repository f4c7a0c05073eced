#!/usr/bin/env bash
# The real calculator's commands in real X11 windows, with real message boxes: leaving a zero
# denominator for the Close button shows the message, keeps the calculator open and gives the focus
# back to the zero; the factoriser opens, lists the factors on Enter and closes on Esc; Esc with a zero
# in the focused denominator ends the program without a message. Screenshots are kept for a person to
# look at.
# Usage: calculator_commands.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"
factoriser_controls=$(dialog_controls "$geometry" factoriser)

start_calculator "$program"
focus_window "$window"

click_control "$window" IDC_DEN1
xdotool type --delay 30 "0"
click_control "$window" IDOK
message=$(shown_message zero-denominator)
answer_message "$message"
focus_window "$window"
expect_field 0 "the denominator after its message"
running "$calculator" || fail "Close ended the calculator past the denominator message"

# A blank denominator passes: the factoriser opens at the first click.
xdotool key End BackSpace
click_control "$window" IDC_FACTORISER
factoriser_window=$(wait_window "Factoriser")
focus_window "$factoriser_window"
# The focus starts on Cancel; Factorise, then the number field, follow it.
xdotool key Tab Tab
xdotool type --delay 30 "360"
xdotool key Return
factors_listed() {
  controls=$factoriser_controls shows_text "$factoriser_window" IDC_FACTORS "#ffffff"
}
wait_for 10 "the factoriser lists no factors" factors_listed
window_shown "Factoriser" || fail "Enter closed the factoriser"
import -window root "$shots/factoriser.png"
xdotool key Escape
wait_gone "Factoriser"

focus_window "$window"
click_control "$window" IDC_DEN1
xdotool type --delay 30 "0"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "calculator commands: 1 passed, 0 failed"
