#!/usr/bin/env bash
# What the user does in the calculator while the viewer is open takes effect as soon as the viewer's
# window has been closed from its menu, without the pointer moving: a click on "Clear Fraction 1" clears
# Fraction 1, a second Alt+S opens a second viewer, and a click into a field followed by a typed digit
# puts the digit there. The delays from the viewer's window closing are printed (the screenshots that
# find a field cleared take some tens of milliseconds each, so they are upper bounds).
# Usage: hand_over_held_input.sh <build folder> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
build=$1
geometry=$2
shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"

install_privately "$build"
start_xvfb
controls=$(dialog_controls "$geometry")

# Held input that has not come this long after the viewer's window closed is taken as held for good.
deadline_ms=3000
viewer_caption="Varnel1Cheat - This is how it was done!"
# The numerator and denominator fields of Fraction 1, one above the other, and Fraction 2's whole number.
read -r num1_left num1_top num1_width _ <<<"$(control_rect IDC_NUM1)"
read -r _ den1_top _ den1_height <<<"$(control_rect IDC_DEN1)"
fraction1_fields="${num1_width}x$((den1_top + den1_height - num1_top))+${num1_left}+${num1_top}"
whole2_field=$(control_crop IDC_WHOLE2)

# Saves the part of the window given by the geometry.
grab() {
  import -window "$1" -crop "$2" +repage "$3"
}

# Whether two pictures are the same.
same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

# Opens the viewer with Alt+S in the calculator, moves its window off the calculator (no window
# manager places it) and prints its id.
open_viewer() {
  focus_window "$window"
  xdotool key alt+s
  local viewer
  viewer=$(wait_window "$viewer_caption")
  xdotool windowmove --sync "$viewer" 0 300
  echo "$viewer"
}

# Closes the viewer from its File menu and waits until its window has gone; the time of that is in
# $closed_at.
close_viewer() {
  focus_window "$1"
  open_menu Varnel1Show alt+f
  choose_in_menu x
  wait_for 5 "File > Exit left the viewer open" not window_shown "$viewer_caption"
  closed_at=$(now_ms)
}

# Waits until the named check passes, at most $deadline_ms after the viewer's window closed, and prints
# how long after the close it passed.
await_after_close() {
  local what=$1
  shift
  until "$@"; do
    (($(now_ms) - closed_at < deadline_ms)) || fail "$what: still not there ${deadline_ms} ms after the viewer closed"
  done
  echo "$what: $(($(now_ms) - closed_at)) ms after the viewer's window closed"
}

start_program "$work/prefix/bin/Varnel1"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
QT_QPA_PLATFORM=xcb "$work/prefix/bin/Varnel1Show" || fail "the viewer started by hand failed"
focus_window "$window"
wait_for 10 "the calculator is not drawn" calculator_drawn "$window"
grab "$window" "$fraction1_fields" "$work/fraction1-blank.png"
grab "$window" "$whole2_field" "$work/whole2-blank.png"

# 1. A click on "Clear Fraction 1" while the viewer is open.
xdotool key Tab
xdotool type --delay 30 1
xdotool key Tab
xdotool type --delay 30 6
fraction1_typed() {
  grab "$window" "$fraction1_fields" "$work/fraction1-typed.png"
  ! same_picture "$work/fraction1-blank.png" "$work/fraction1-typed.png"
}
wait_for 10 "the typed fraction does not show" fraction1_typed
viewer=$(open_viewer)
focus_window "$window"
click_control "$window" IDC_CLEAR_FRACTION1
grab "$window" "$fraction1_fields" "$work/fraction1-during.png"
same_picture "$work/fraction1-blank.png" "$work/fraction1-during.png" && fail "the click took effect during the call"
close_viewer "$viewer"
fraction1_cleared() {
  grab "$window" "$fraction1_fields" "$work/fraction1-now.png"
  same_picture "$work/fraction1-blank.png" "$work/fraction1-now.png"
}
await_after_close "Fraction 1 cleared" fraction1_cleared
import -window root "$shots/held-click.png"

# 2. Alt+S again while the viewer is open: a second viewer once the first has closed.
viewer=$(open_viewer)
focus_window "$window"
xdotool key alt+s
close_viewer "$viewer"
deadline_ms=10000 await_after_close "second viewer shown" window_shown "$viewer_caption"
viewer=$(wait_window "$viewer_caption")
xdotool windowmove --sync "$viewer" 0 300

# 3. A click into Fraction 2's whole-number field and a digit typed there, then Tab on to the next field,
# while the (second) viewer is open.
focus_window "$window"
click_control "$window" IDC_WHOLE2
xdotool type --delay 30 8
xdotool key Tab
close_viewer "$viewer"
digit_shown() {
  grab "$window" "$whole2_field" "$work/whole2-now.png"
  ! same_picture "$work/whole2-blank.png" "$work/whole2-now.png"
}
await_after_close "typed digit shown" digit_shown
import -window root "$shots/held-keys.png"
focus_window "$window"
click_control "$window" IDC_WHOLE2
expect_field 8 "Fraction 2's whole number"

xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
viewer_running() {
  pgrep -f "$work/prefix/bin/Varnel1Show" >/dev/null
}
wait_for 10 "a viewer is still running" not viewer_running
echo "hand-over held input: 3 passed, 0 failed"
