#!/usr/bin/env bash
# What the user does in the calculator while the viewer is open takes effect as soon as the viewer's
# window has been closed from its menu, without the pointer moving: a click on "Clear Fraction 1" clears
# Fraction 1, a second Alt+S opens a second viewer, and a click into a field followed by a typed digit
# puts the digit there. The delays from the viewer's window closing are printed (the screenshots that
# find a field cleared take some tens of milliseconds each, so they are upper bounds).
# Usage: hand_over_held_input.sh <build folder> <folder for the screenshots>
set -euo pipefail
build=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"

work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
start_xvfb

# Held input that has not come this long after the viewer's window closed is taken as held for good.
deadline_ms=3000
viewer_caption="Varnel1Cheat - This is how it was done!"
# Centres and boxes of the calculator's controls, in pixels of its face (DejaVu Sans 8 pt: dialog
# base units 7 x 13).
clear_fraction1=(118 135)
whole2=(311 66)
fraction1_fields=98x48+119+44  # the numerator and denominator fields of Fraction 1
whole2_field=98x20+262+57

now_ms() { echo $(($(date +%s%N) / 1000000)); }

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
  xdotool key alt+f x
  local start
  start=$(now_ms)
  while xdotool search --onlyvisible --name "^$viewer_caption\$" >/dev/null 2>&1; do
    (($(now_ms) - start < 5000)) || fail "File > Exit left the viewer open"
    sleep 0.01
  done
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
grab "$window" "$fraction1_fields" "$work/fraction1-blank.png"
grab "$window" "$whole2_field" "$work/whole2-blank.png"

# 1. A click on "Clear Fraction 1" while the viewer is open.
xdotool key Tab
xdotool type --delay 30 1
xdotool key Tab
xdotool type --delay 30 6
grab "$window" "$fraction1_fields" "$work/fraction1-typed.png"
same_picture "$work/fraction1-blank.png" "$work/fraction1-typed.png" && fail "the typed fraction does not show"
viewer=$(open_viewer)
focus_window "$window"
xdotool mousemove --window "$window" "${clear_fraction1[@]}" click 1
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
second_viewer_open() {
  xdotool search --onlyvisible --name "^$viewer_caption\$" >/dev/null 2>&1
}
deadline_ms=10000 await_after_close "second viewer shown" second_viewer_open
viewer=$(wait_window "$viewer_caption")
xdotool windowmove --sync "$viewer" 0 300

# 3. A click into Fraction 2's whole-number field and a digit typed there, then Tab on to the next field,
# while the (second) viewer is open.
focus_window "$window"
xdotool mousemove --window "$window" "${whole2[@]}" click 1
xdotool type --delay 30 8
xdotool key Tab
close_viewer "$viewer"
digit_shown() {
  grab "$window" "$whole2_field" "$work/whole2-now.png"
  ! same_picture "$work/whole2-blank.png" "$work/whole2-now.png"
}
await_after_close "typed digit shown" digit_shown
import -window root "$shots/held-keys.png"
# Read the field back through the clipboard: Ctrl+Insert copies.
focus_window "$window"
xdotool mousemove --window "$window" "${whole2[@]}" click 1
xdotool key End shift+Home ctrl+Insert
typed=""
for _ in $(seq 30); do
  typed=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
  [ "$typed" = 8 ] && break
  sleep 0.1
done
[ "$typed" = 8 ] || fail "Fraction 2's whole number shows \"$typed\" instead of 8"

xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
pgrep -f "$work/prefix/bin/Varnel1Show" >/dev/null && fail "a viewer is still running"
echo "hand-over held input: 3 passed, 0 failed"
