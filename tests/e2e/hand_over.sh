#!/usr/bin/env bash
# The main road with the installed programs only: the viewer started once by hand (it registers itself),
# then the calculator: 1/6 + 1/4 typed, Enter, "&Show How It Was Done" (Alt+S); the viewer's window shows
# the cheat text of 1/6 + 1/4 (all of it selected and copied with the keys), File > Save As writes it
# through the file dialog, File > Exit closes the window, and the calculator takes keys again at once.
# The saved bytes must be the hand-worked cheat text of 1/6 + 1/4. Screenshots are kept for a person to
# look at.
# Usage: hand_over.sh <build folder> <source folder> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
build=$1
source_dir=$2
geometry=$3
shots=$4
mkdir -p "$shots"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"

install_privately "$build"
mkdir -p "$work/saved"
start_xvfb
controls=$(dialog_controls "$geometry")
cheat="$source_dir/calculator/engine/tests/expected/add_1_6_plus_1_4.txt"

QT_QPA_PLATFORM=xcb "$work/prefix/bin/Varnel1Show" || fail "the viewer started by hand failed"

start_program "$work/prefix/bin/Varnel1"
calculator=$last_pid
window=$(wait_window "Ostrel and Cheat By Morvane")
focus_window "$window"
type_one_sixth_plus_one_quarter
wait_for 10 "the calculator shows no result" shows_text "$window" IDC_DECIMAL "#ffff00"
import -window root "$shots/hand-over-calculator.png"

viewer_caption="Varnel1Cheat - This is how it was done!"
xdotool key alt+s
viewer=$(wait_window "$viewer_caption")
focus_window "$viewer"
# What the window shows, line by line (the clipboard has plain line ends).
mark_selection clipboard
xdotool key ctrl+Home ctrl+shift+End ctrl+c
expect_selection clipboard "$(tr -d '\r' <"$cheat")" "the viewer's window"
import -window root "$shots/hand-over-viewer.png"

saved="$work/saved/Cheat 1-6 plus 1-4.txt"
open_menu Varnel1Show alt+f
choose_in_menu a
save_as=$(wait_window "Save As")
focus_window "$save_as"
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
xdotool key Return
wait_gone "Save As"
wait_for 10 "Save As wrote nothing" test -s "$saved"

focus_window "$viewer"
open_menu Varnel1Show alt+f
choose_in_menu x
wait_gone "$viewer_caption"

# The calculator takes keys again: a second Alt+S opens a second viewer, which Exit closes again.
viewer_running() {
  pgrep -f "$work/prefix/bin/Varnel1Show" >/dev/null
}
focus_window "$window"
xdotool key alt+s
viewer=$(wait_window "$viewer_caption")
focus_window "$viewer"
open_menu Varnel1Show alt+f
choose_in_menu x
wait_for 10 "a viewer is still running after its window closed" not viewer_running

focus_window "$window"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code"

cmp "$saved" "$cheat" || fail "the saved file differs from the cheat text of 1/6 + 1/4"
echo "hand-over: 1 passed, 0 failed"
