#!/usr/bin/env bash
# "Show How It Was Done" when the working viewer cannot be started, with the installed programs: never
# registered, then registered and its installed folder moved away. Each click shows a message box
# captioned "Varnel1" with the stop icon, and the calculator goes on: it takes keys and works out
# 1/6 + 1/4. Once the viewer has been started by hand from its new place, the next click opens it.
# Screenshots are kept for a person to look at.
# Usage: hand_over_no_viewer.sh <build folder> <calculator_geometry> <folder for the screenshots>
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
viewer_caption="Varnel1Cheat - This is how it was done!"

# How many pixels of a window are of the stop icon's red.
red_pixels() {
  import -window "$1" png:- |
    convert png:- -fx "r > 0.6 && g < 0.3 && b < 0.3 ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}

# Clicks "Show How It Was Done" in the calculator at the folder given and expects the stop box; the
# calculator then still works out 1/6 + 1/4.
expect_viewer_failure() {
  start_program "$1/bin/Varnel1"
  calculator=$last_pid
  window=$(wait_window "Ostrel and Cheat By Morvane")
  wait_for 10 "the calculator is not drawn" calculator_drawn "$window"
  click_control "$window" IDC_SHOW_HOW
  local message
  message=$(shown_message "$2")
  (($(red_pixels "$message") > 20)) || fail "$2: the message box shows no stop icon"
  window_shown "$viewer_caption" && fail "$2: a viewer opened"
  answer_message "$message"
  focus_window "$window"
  click_control "$window" IDC_WHOLE1
  type_one_sixth_plus_one_quarter
  wait_for 10 "$2: the calculator shows no result" shows_text "$window" IDC_DECIMAL "#ffff00"
  running "$calculator" || fail "$2: the calculator ended"
}

expect_viewer_failure "$work/prefix" viewer-not-registered
xdotool key Escape
wait_exit "$calculator"

QT_QPA_PLATFORM=xcb "$work/prefix/bin/Varnel1Show" || fail "the viewer started by hand failed"
mv "$work/prefix" "$work/moved"
expect_viewer_failure "$work/moved" viewer-moved

QT_QPA_PLATFORM=xcb "$work/moved/bin/Varnel1Show" || fail "the viewer started by hand from its new place failed"
focus_window "$window"
xdotool key alt+s
viewer=$(wait_window "$viewer_caption")
import -window root "$shots/viewer-after-moving.png"
focus_window "$viewer"
open_menu Varnel1Show alt+f
choose_in_menu x
wait_gone "$viewer_caption"
focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"
echo "hand-over without a viewer: 1 passed, 0 failed"
