#!/usr/bin/env bash
# The real calculator's fields under a user's hands, in real X11 windows: keys that type nothing but
# digits and Backspace, Delete and Shift+Delete, an over-long moved result that an edit never cuts, the
# fields' context menu, a click that the denominator message interrupts, and Qt's own command-line
# options, which change nothing. Then the dialog at display scale 1.5 with its fraction bars. Each field
# is read back through the clipboard. Screenshots are kept for a person to look at.
# Usage: calculator_fields.sh <Varnel1> <folder for the screenshots>
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x1024  # room for the dialog at scale 1.5

# Centres of the controls, in pixels of the dialog's face (DejaVu Sans 8 pt: dialog base units 7 x 13).
whole1=(67 66)
num1=(168 53)
den1=(168 81)
whole2=(312 66)
multiply=(239 83)
equals=(485 68)
result_to_f1=(559 135)
clear_fraction1=(118 135)
close_button=(664 195)
away=(700 10)

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Prints the text of the focused field: selected whole and copied with Ctrl+Insert (the field drops
# Ctrl+C), then the caret goes back to the end. The clipboard is first set to a mark, so an empty
# field reads as empty.
read_field() {
  local mark="(empty $RANDOM)" text=""
  printf '%s' "$mark" | timeout 5 xclip -selection clipboard -loops 1 -quiet >/dev/null 2>&1 &
  local holder=$!
  for _ in $(seq 30); do
    [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)" = "$mark" ] && break
    sleep 0.1
  done
  wait "$holder" 2>/dev/null || true
  xdotool key End shift+Home ctrl+Insert End
  for _ in $(seq 30); do
    text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$text" != "$mark" ] && [ -n "$text" ] && break
    sleep 0.1
  done
  [ "$text" = "$mark" ] && text=""
  printf '%s' "$text"
}

# How many windows the calculator shows: its dialog, and a menu or a message.
shown_windows() {
  xdotool search --onlyvisible --class Varnel1 2>/dev/null | wc -l
}

# Waits (at most 5 s) until the calculator shows this many windows.
wait_windows() {
  for _ in $(seq 50); do
    [ "$(shown_windows)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the calculator does not show $1 windows"
}

# Opens the field's context menu with a right click and chooses an item by its underlined letter. Just
# after a menu has closed, a right click may open none: it is clicked again until one opens. The menu
# takes keys only once it holds the keyboard: until it closes, the letter is pressed again (the
# digits-only field drops it meanwhile).
menu_choice() {
  for _ in $(seq 10); do
    [ "$(shown_windows)" = 2 ] && break
    xdotool click 3
    for _ in $(seq 10); do
      [ "$(shown_windows)" = 2 ] && break
      sleep 0.1
    done
  done
  wait_windows 2
  [ -z "${2:-}" ] || import -window root "$2"
  for _ in $(seq 50); do
    xdotool key "$1"
    sleep 0.1
    [ "$(shown_windows)" = 1 ] && return 0
  done
  fail "the menu did not take the key $1"
}

# How many pixels of a part (WxH+X+Y) of a screenshot are dark.
dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 40% -format "%[fx:round((1-mean)*w*h)]" info:
}

# Waits (at most 3 s) until the clipboard holds this text; fails with what it holds instead.
expect_clipboard() {
  local held=""
  for _ in $(seq 30); do
    held=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$held" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the clipboard holds \"$held\" instead of \"$1\""
}

expect_field() {
  local shown
  shown=$(read_field)
  [ "$shown" = "$1" ] || fail "$2: the field shows \"$shown\" instead of \"$1\""
}

# Qt's own options are not the calculator's: with -reverse and -style the dialog looks as it does
# without them (its lower part, away from the blinking caret).
start_program "$program"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
xdotool mousemove --window "$window" "${away[@]}"
import -window "$window" "$shots/fields-plain.png"
focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
start_program "$program" -reverse -style windows
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
xdotool mousemove --window "$window" "${away[@]}"
import -window "$window" "$shots/fields-with-qt-options.png"
differing=$(compare -metric AE -crop 732x80+0+141 "$shots/fields-plain.png" "$shots/fields-with-qt-options.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Qt's options changed the dialog ($differing pixels differ)"
focus_window "$window"

click "${num1[@]}"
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
expect_clipboard 34 "Shift+Delete"
expect_field 2 "Shift+Delete"

# An over-long result moved into Fraction 1: with the 2 still in its numerator over a blank
# denominator, Fraction 1 is 10000001, and 10000001 x 99999999 is 1000000089999999, sixteen digits.
click "${whole1[@]}"
xdotool type --delay 20 9999999
click "${whole2[@]}"
xdotool type --delay 20 99999999
click "${multiply[@]}"
click "${equals[@]}"
click "${result_to_f1[@]}"
click "${whole1[@]}"
long=$(read_field)
[ "$long" = 1000000089999999 ] || fail "the moved result is \"$long\""
xdotool key BackSpace
expect_field "${long:0:${#long}-1}" "Backspace at the end of an over-long field"
xdotool key 7
expect_field "${long:0:${#long}-1}" "a digit typed into an over-long field"
xdotool key Home Right Right BackSpace
expect_field "${long:0:1}${long:2:${#long}-3}" "Backspace in the middle of an over-long field"
import -window "$window" "$shots/fields-long.png"

# The context menu: Select All, Delete, then Undo, which gives the over-long text back whole.
shortened="${long:0:1}${long:2:${#long}-3}"
click "${whole1[@]}"
menu_choice a "$shots/fields-menu.png"
xdotool key ctrl+Insert
expect_clipboard "$shortened" "the menu's Select All"
menu_choice d
expect_field "" "Delete from the menu"
menu_choice u
expect_field "$shortened" "Undo from the menu"

# A zero denominator left for Close: the message comes, and Close is not left drawn pressed.
click "${clear_fraction1[@]}"
click "${den1[@]}"
xdotool type --delay 30 0
xdotool mousemove --window "$window" "${away[@]}"
import -window "$window" "$shots/fields-before-close.png"
click "${close_button[@]}"
wait_windows 2
import -window root "$shots/fields-zero-denominator.png"
message=$(wait_window "Varnel1")
focus_window "$message"
xdotool key Return
wait_windows 1
xdotool mousemove --window "$window" "${away[@]}"
kill -0 "$calculator" 2>/dev/null || fail "Close ended the calculator past the denominator message"
import -window "$window" "$shots/fields-after-close.png"
differing=$(compare -metric AE -crop 100x22+614+184 "$shots/fields-before-close.png" "$shots/fields-after-close.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Close looks different after the message ($differing pixels): still pressed?"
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
import -window "$window" "$shots/calculator-scale-1.5.png"
# Each bar's rectangle (left, top, width in the dialog's own pixels) in device pixels, less its ends.
for bar in "117 67 100" "362 67 100" "613 67 101"; do
  read -r left top width <<<"$bar"
  x=$(( (left * 3 + 1) / 2 + 1 )); y=$(( top * 3 / 2 )); w=$(( width * 3 / 2 - 3 ))
  found=no
  for row in "$y" $((y + 1)); do
    [ "$(dark_pixels "$shots/calculator-scale-1.5.png" "${w}x1+$x+$row")" = "$w" ] && found=yes
  done
  [ "$found" = yes ] || fail "no fraction bar at $left, $top at scale 1.5"
done
xdotool key Escape
wait_exit "$calculator"
echo "calculator fields: 1 passed, 0 failed"
