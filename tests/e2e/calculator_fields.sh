#!/usr/bin/env bash
# The real calculator's fields under a user's hands, in real X11 windows: keys that type nothing but
# digits and Backspace, Delete and Shift+Delete, an over-long moved result that an edit never cuts, the
# fields' context menu, a click that the denominator message interrupts, and Qt's own command-line
# options, which change nothing. Then the dialog at display scale 1.5 with its fraction bars. Each field
# is read back through the clipboard. Screenshots are kept for a person to look at.
# Usage: calculator_fields.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@" 1280x1024  # room for the dialog at scale 1.5
read -r -a away <<<"$(face_spot)"

click() {
  click_control "$window" "$1"
}

# How many pixels of a part (WxH+X+Y) of a screenshot are dark.
dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 40% -format "%[fx:round((1-mean)*w*h)]" info:
}

# Whether two pictures are the same in the part given (WxH+X+Y); the number of differing pixels is then
# in $differing.
same_in() {
  differing=$(compare -metric AE -crop "$3" "$1" "$2" null: 2>&1 || true)
  [ "$differing" = 0 ]
}

# Qt's own options are not the calculator's: with -reverse and -style the dialog looks as it does
# without them (its lower part, from the row of "Result -> F1" down, away from the blinking caret).
read -r _ lower_top _ _ <<<"$(control_rect IDC_RESULT_TO_F1)"
read -r _ _ dialog_width dialog_height <<<"$(control_rect dialog)"
lower_part="${dialog_width}x$((dialog_height - lower_top))+0+${lower_top}"
start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
xdotool mousemove --window "$window" "${away[@]}"
wait_for 10 "the dialog is not drawn" calculator_drawn "$window"
import -window "$window" "$shots/fields-plain.png"
focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
start_program "$program" -reverse -style windows
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
xdotool mousemove --window "$window" "${away[@]}"
looks_plain() {
  import -window "$window" "$shots/fields-with-qt-options.png"
  same_in "$shots/fields-plain.png" "$shots/fields-with-qt-options.png" "$lower_part"
}
wait_for 10 "Qt's options changed the dialog" looks_plain
focus_window "$window"

click IDC_NUM1
xdotool type --delay 30 "1a2-3.4 5"
expect_field 12345 "typing 1a2-3.4 5"
xdotool key Home Delete
expect_field 2345 "Delete at the start"
xdotool key ctrl+BackSpace alt+a alt+minus alt+period ctrl+alt+x ctrl+alt+5 alt+shift+q
expect_field 2345 "Ctrl+Backspace and Alt combinations"
xdotool key dead_acute e dead_circumflex a
expect_field 2345 "dead keys"
xdotool key BackSpace
expect_field 234 "Backspace"
xdotool key End shift+Left shift+Left shift+Delete
expect_selection clipboard 34 "Shift+Delete"
expect_field 2 "Shift+Delete"

# An over-long result moved into Fraction 1: with the 2 still in its numerator over a blank
# denominator, Fraction 1 is 10000001, and 10000001 x 99999999 is 1000000089999999, sixteen digits.
click IDC_WHOLE1
xdotool type --delay 20 9999999
click IDC_WHOLE2
xdotool type --delay 20 99999999
click IDC_MULTIPLY
click IDC_EQUALS
click IDC_RESULT_TO_F1
click IDC_WHOLE1
long=$(read_field)
[ "$long" = 1000000089999999 ] || fail "the moved result is \"$long\""
xdotool key BackSpace
expect_field "${long:0:${#long}-1}" "Backspace at the end of an over-long field"
xdotool key 7
expect_field "${long:0:${#long}-1}" "a digit typed into an over-long field"
xdotool key Home Right Right BackSpace
expect_field "${long:0:1}${long:2:${#long}-3}" "Backspace in the middle of an over-long field"
import -window "$window" "$shots/fields-long.png"

# The context menu: Select All, Delete, then Undo, which gives the over-long text back whole. The
# field copies nothing once Delete has emptied it, which shows when the next menu has opened.
shortened="${long:0:1}${long:2:${#long}-3}"
click IDC_WHOLE1
open_context_menu
import -window root "$shots/fields-menu.png"
choose_in_menu a
mark_selection clipboard
xdotool key ctrl+Insert
expect_selection clipboard "$shortened" "the menu's Select All"
open_context_menu
choose_in_menu d
expect_blank_field "Delete from the menu" open_context_menu
choose_in_menu u
expect_field "$shortened" "Undo from the menu"

# A zero denominator left for Close: the message comes, and Close is not left drawn pressed.
click IDC_CLEAR_FRACTION1
click IDC_DEN1
xdotool type --delay 30 0
xdotool mousemove --window "$window" "${away[@]}"
import -window "$window" "$shots/fields-before-close.png"
click IDOK
message=$(shown_message fields-zero-denominator)
answer_message "$message"
xdotool mousemove --window "$window" "${away[@]}"
running "$calculator" || fail "Close ended the calculator past the denominator message"
close_as_before() {
  import -window "$window" "$shots/fields-after-close.png"
  same_in "$shots/fields-before-close.png" "$shots/fields-after-close.png" "$(control_crop IDOK)"
}
wait_for 10 "Close looks different after the message: still pressed?" close_as_before
focus_window "$window"
expect_field 0 "the zero denominator"
xdotool key Escape
wait_exit "$calculator"

# At display scale 1.5 the fraction bars show: a dark line across each bar's rectangle.
QT_SCALE_FACTOR=1.5 start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
focus_window "$window"
type_one_sixth_plus_one_quarter
xdotool mousemove --window "$window" 1 1
bars_shown() {
  import -window "$window" "$shots/calculator-scale-1.5.png"
  local left top width height x y w found
  # Each bar's rectangle in device pixels, less its ends.
  while read -r left top width height; do
    x=$(((left * 3 + 1) / 2 + 1)) y=$((top * 3 / 2)) w=$((width * 3 / 2 - 3))
    found=no
    for row in "$y" $((y + 1)); do
      [ "$(dark_pixels "$shots/calculator-scale-1.5.png" "${w}x1+$x+$row")" = "$w" ] && found=yes
    done
    [ "$found" = yes ] || return 1
  done <<<"$(control_rect bar)"
}
wait_for 10 "no fraction bars at scale 1.5" bars_shown
xdotool key Escape
wait_exit "$calculator"
echo "calculator fields: 1 passed, 0 failed"
