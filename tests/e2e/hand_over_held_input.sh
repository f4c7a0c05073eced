#!/usr/bin/env bash
# What the user does in the calculator while the viewer is open takes effect as soon as the viewer's
# window has been closed, although the viewer was the active window when it was done: the user simply
# clicks the calculator, which nothing here focuses through the window system before. A click on "Clear
# Fraction 1", twenty times in a row, each time with a viewer opened by a click on "Show How It Was Done"
# and closed from its File menu with the mouse, clears Fraction 1; a second Alt+S opens a second viewer;
# a click into a field followed by a typed digit puts the digit there. The delays from the viewer's
# window closing are printed (the screenshots that find a field cleared take some tens of milliseconds
# each, so they are upper bounds). With "openbox" as the fourth argument all of it runs under that window
# manager, where a click on the inactive calculator also makes it the active window.
# Usage: hand_over_held_input.sh <build folder> <calculator_geometry> <folder for the screenshots> [openbox]
set -euo pipefail
build=$1
geometry=$2
shots=$3
window_manager=${4:-}
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"

install_privately "$build"
start_xvfb
controls=$(dialog_controls "$geometry")
if [ "$window_manager" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=("$!")
  window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
  }
  wait_for 10 "openbox did not start" window_manager_runs
fi
shots_prefix=${window_manager:+$window_manager-}

# Held input that has not come this long after the viewer's window closed is taken as held for good.
deadline_ms=3000
held_clicks=20
viewer_caption="Varnel1Cheat - This is how it was done!"
# The numerator and denominator fields of Fraction 1, one above the other, and Fraction 2's whole number.
read -r num1_left num1_top num1_width _ <<<"$(control_rect IDC_NUM1)"
read -r _ den1_top _ den1_height <<<"$(control_rect IDC_DEN1)"
fraction1_fields="${num1_width}x$((den1_top + den1_height - num1_top))+${num1_left}+${num1_top}"
whole2_field=$(control_crop IDC_WHOLE2)
# The viewer's window goes this far down, below the calculator's (put at the top left) and apart from it.
read -r _ _ _ dialog_height <<<"$(control_rect dialog)"
viewer_top=$((dialog_height + 60))

# Saves the part of the window given by the geometry.
grab() {
  import -window "$1" -crop "$2" +repage "$3"
}

# Whether two pictures are the same.
same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

# Whether the window has the keyboard.
has_keyboard() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Clicks the calculator at a point of its face (x y) and waits until it has the keyboard, so that keys
# typed next go to it, as a user sees the window come forward before typing. Under a window manager the
# click gives it the keyboard. Without one, the program asks for the keyboard on a click only when it
# does not think it has it already, and keys typed in the meantime may go to the viewer, so the script
# gives it the keyboard after the click, as the scripts without a window manager do.
click_calculator_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  [ -n "$window_manager" ] || xdotool windowfocus --sync "$window"
  wait_for 5 "a click on the calculator at $1 $2 did not give it the keyboard" has_keyboard "$window"
}

# Clicks a control of the calculator and waits until the calculator has the keyboard.
click_calculator() {
  local centre
  read -r -a centre <<<"$(control_centre "$1")"
  click_calculator_at "${centre[@]}"
}

# Waits for the viewer's window, which the command given opens, moves it below the calculator's and
# puts its id in $viewer.
viewer_opened_by() {
  "$@"
  viewer=$(wait_window "$viewer_caption")
  xdotool windowmove --sync "$viewer" 0 "$viewer_top"
}

# Closes the viewer as a user does with the mouse: a click on its File menu, then one on Exit, the menu's
# last item, and waits until its window has gone; the time of that is in $closed_at. (A key would go
# wherever the keyboard happens to be, which without a window manager need not be the viewer.)
close_viewer() {
  local before HEIGHT
  before=$(program_windows Varnel1Show)
  xdotool mousemove --window "$viewer" 15 8 click 1
  wait_new_window Varnel1Show "$before"
  eval "$(xdotool getwindowgeometry --shell "$new_window" | grep '^HEIGHT=')"
  xdotool mousemove --window "$new_window" 20 $((HEIGHT - 8)) click 1
  wait_for 5 "File > Exit left the viewer open" not window_shown "$viewer_caption"
  closed_at=$(now_ms)
}

# Waits until the named check passes, at most $deadline_ms after the viewer's window closed, and prints
# how long after the close it passed; fails if it never did.
await_after_close() {
  passed_after_close "$@" || fail "$1: still not there ${deadline_ms} ms after the viewer closed"
}

# The same, but only returns false when the check never passed.
passed_after_close() {
  local what=$1
  shift
  until "$@"; do
    (($(now_ms) - closed_at < deadline_ms)) || return 1
  done
  echo "$what: $(($(now_ms) - closed_at)) ms after the viewer's window closed"
}

fraction1_typed() {
  grab "$window" "$fraction1_fields" "$work/fraction1-typed.png"
  ! same_picture "$work/fraction1-blank.png" "$work/fraction1-typed.png"
}

fraction1_cleared() {
  grab "$window" "$fraction1_fields" "$work/fraction1-now.png"
  same_picture "$work/fraction1-blank.png" "$work/fraction1-now.png"
}

QT_QPA_PLATFORM=xcb "$work/prefix/bin/Varnel1Show" || fail "the viewer started by hand failed"
start_program "$work/prefix/bin/Varnel1"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
xdotool windowmove --sync "$window" 0 0
wait_for 10 "the calculator is not drawn" calculator_drawn "$window"
grab "$window" "$fraction1_fields" "$work/fraction1-blank.png"
grab "$window" "$whole2_field" "$work/whole2-blank.png"

# 1. A click on "Clear Fraction 1" in the inactive calculator while the viewer is open, again and again.
took_effect=0
for try in $(seq "$held_clicks"); do
  click_calculator IDC_NUM1
  xdotool type --delay 30 1
  click_calculator IDC_DEN1
  xdotool type --delay 30 6
  wait_for 10 "the typed fraction does not show" fraction1_typed
  viewer_opened_by click_control "$window" IDC_SHOW_HOW
  click_control "$window" IDC_CLEAR_FRACTION1
  grab "$window" "$fraction1_fields" "$work/fraction1-during.png"
  same_picture "$work/fraction1-blank.png" "$work/fraction1-during.png" && fail "the click took effect during the call"
  close_viewer
  if passed_after_close "Fraction 1 cleared (try $try)" fraction1_cleared; then
    took_effect=$((took_effect + 1))
  else
    echo "Fraction 1 not cleared (try $try)"
    import -window root "$shots/${shots_prefix}held-click-lost-$try.png"
  fi
done
echo "held click on the inactive calculator${window_manager:+ under $window_manager}: $took_effect of $held_clicks took effect"
((took_effect == held_clicks)) || fail "held clicks lost: $((held_clicks - took_effect)) of $held_clicks"
import -window root "$shots/${shots_prefix}held-click.png"

# 2. Alt+S in the calculator, clicked first, while the viewer is open: a second viewer once the first has
# closed.
viewer_opened_by click_control "$window" IDC_SHOW_HOW
read -r -a face <<<"$(face_spot)"
click_calculator_at "${face[@]}"
xdotool key alt+s
close_viewer
deadline_ms=10000 await_after_close "second viewer shown" window_shown "$viewer_caption"
viewer_opened_by true

# 3. A click into Fraction 2's whole-number field and a digit typed there, then Tab on to the next field,
# while the (second) viewer is open.
click_calculator IDC_WHOLE2
xdotool type --delay 30 8
xdotool key Tab
close_viewer
digit_shown() {
  grab "$window" "$whole2_field" "$work/whole2-now.png"
  ! same_picture "$work/whole2-blank.png" "$work/whole2-now.png"
}
await_after_close "typed digit shown" digit_shown
import -window root "$shots/${shots_prefix}held-keys.png"
click_calculator IDC_WHOLE2
expect_field 8 "Fraction 2's whole number"

xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
viewer_running() {
  pgrep -f "$work/prefix/bin/Varnel1Show" >/dev/null
}
wait_for 10 "a viewer is still running" not viewer_running
echo "hand-over held input${window_manager:+ under $window_manager}: 3 passed, 0 failed"
