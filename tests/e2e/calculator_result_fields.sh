#!/usr/bin/env bash
# A long result in real X11 windows: 1/94906263 + 1/94906265, typed with real keys and worked out with
# Enter, has the denominator 9007198946437695. Every result field's text shows whole in the screenshot:
# its ink keeps clear of the field's inner edges, where a cut text would touch. Moved into Fraction 1
# with "Result -> F1", the numerator and denominator read back digit for digit.
# Screenshots are kept for a person to look at.
# Usage: calculator_result_fields.sh <Varnel1> <calculator_geometry> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/calculator.sh"
begin_calculator_script "$@"

# Prints, for the middle band of a field in a screenshot, "L I J R": its first and last yellow column
# (the inside of its border) and the first and last column of ink between them; I and J are -1 when the
# field shows no text.
field_columns() {
  local left top width height
  read -r left top width height <<<"$(control_rect "$2")"
  convert "$1" -crop "${width}x$((height * 2 / 5))+${left}+$((top + height * 3 / 10))" +repage \
    -scale "${width}x1!" -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 {
        x = $1; r = $3; g = $4; b = $5
        yellow = r >= 250 && g >= 250 && b <= 5
        if (yellow) { if (L == "") L = x; R = x }
        else if (L != "") { ink[x] = 1 }
      }
      END {
        I = -1; J = -1
        for (x = L; x <= R; x++) if (x in ink) { if (I < 0) I = x; J = x }
        print L, I, J, R
      }'
}

# Whether a field's text shows whole: there is some, and two columns of yellow at least stand between it
# and the inside of the border on either side.
shows_whole_text() {
  local l i j r
  read -r l i j r <<<"$(field_columns "$1" "$2")"
  ((i >= 0 && i - l >= 2 && r - j >= 2))
}

start_calculator "$program"
click_control "$window" IDC_NUM1
xdotool type --delay 30 1
click_control "$window" IDC_DEN1
xdotool type --delay 30 94906263
click_control "$window" IDC_NUM2
xdotool type --delay 30 1
click_control "$window" IDC_DEN2
xdotool type --delay 30 94906265
xdotool key Return
wait_for 10 "the calculator shows no result" shows_text "$window" IDC_DECIMAL "#ffff00"
shot="$shots/long-result.png"
import -window "$window" "$shot"
for field in IDC_NUM_R IDC_DEN_R IDC_DECIMAL; do
  shows_whole_text "$shot" "$field" || fail "$field does not show its whole text: $(field_columns "$shot" "$field")"
done

click_control "$window" IDC_RESULT_TO_F1
# Read the numerator first: leaving the denominator, longer than a field takes, would ask to shorten it.
click_control "$window" IDC_NUM1
expect_field 189812528 "the result's numerator moved into Fraction 1"
click_control "$window" IDC_DEN1
expect_field 9007198946437695 "the result's denominator moved into Fraction 1"
xdotool key Escape
wait_exit "$calculator"
echo "calculator result fields: 1 passed, 0 failed"
