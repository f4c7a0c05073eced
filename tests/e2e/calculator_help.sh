#!/usr/bin/env bash
# Help with a desktop that cannot show it, in real X11 windows: an xdg-open that ends with status 3
# ("no method available"), and no xdg-open at all, each make a click on Help show a message box
# captioned "Varnel1"; the failing opener was given the help page beside the program. An opener that
# waits for its viewer holds nothing up: the calculator takes keys while it waits, shows no message,
# and Esc still ends it at once. Screenshots are kept for a person to look at.
# Usage: calculator_help.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"

stubs=$(mktemp -d)
trap 'cleanup; rm -rf "$stubs"' EXIT
mkdir "$stubs/failing" "$stubs/waiting" "$stubs/none"
opened="$stubs/opened"
release="$stubs/release"
cat >"$stubs/failing/xdg-open" <<STUB
#!/bin/sh
echo "\$1" >>'$opened'
echo "xdg-open: no method available for opening '\$1'" >&2
exit 3
STUB
cat >"$stubs/waiting/xdg-open" <<STUB
#!/bin/sh
echo "\$1" >>'$opened'
while [ ! -e '$release' ]; do sleep 0.05; done
STUB
chmod +x "$stubs/failing/xdg-open" "$stubs/waiting/xdg-open"
help_page="file://$(cd "$(dirname "$program")" && pwd)/Varnel1.html"

# Starts the calculator with the folder given as the whole of its PATH before the usual one (or, with
# "only", as the whole of it) and waits until it is drawn; its window is then $window.
start_calculator_with_path() {
  local path="$1:$PATH"
  [ "${2:-}" = only ] && path=$1
  start_calculator env "PATH=$path" "$program"
}

# Clicks Help and expects the message box, captioned with the program's name, then answers it.
expect_help_failure() {
  click_control "$window" ID_HELP
  local message
  message=$(shown_message "$1")
  answer_message "$message"
  xdotool key Escape
  wait_exit "$calculator"
}

start_calculator_with_path "$stubs/failing"
expect_help_failure help-opener-fails
[ "$(cat "$opened")" = "$help_page" ] || fail "the opener was given \"$(cat "$opened")\", not $help_page"

start_calculator_with_path "$stubs/none" only
expect_help_failure help-no-opener

rm -f "$opened"
start_calculator_with_path "$stubs/waiting"
click_control "$window" ID_HELP
wait_for 10 "the opener was not started" test -s "$opened"
click_control "$window" IDC_WHOLE1
xdotool type --delay 30 "7"
expect_field 7 "a field typed into while the opener waits"
window_shown "Varnel1" && fail "a message came while the opener waits"
import -window root "$shots/help-opener-waits.png"
xdotool key Escape
wait_exit "$calculator"
[ "$exit_code" = 0 ] || fail "the calculator ended with $exit_code while the opener waited"
touch "$release"
echo "calculator help: 1 passed, 0 failed"
