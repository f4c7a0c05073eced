# Shared by the scripts that drive the calculator, sourced after xvfb.sh: where its controls are, clicks
# on them, and what its fields show, read back through the clipboard.

# Prints where the controls of a calculator's dialog are on this display, as the program given (the
# build's calculator_geometry, with "factoriser" for the factoriser) works it out: the layer's own
# dialog units over the dialog font's metrics. The functions below read it from $controls.
dialog_controls() {
  QT_QPA_PLATFORM=xcb "$@" || fail "the dialog's controls could not be placed"
}

# The start of a script that drives the build's calculator, called with the script's arguments
# (<Varnel1> <calculator_geometry> <folder for the screenshots>) and, where the dialog needs more room,
# a screen size: sets $program, $geometry and $shots, starts the X server and places the controls.
begin_calculator_script() {
  program=$1
  geometry=$2
  shots=$3
  mkdir -p "$shots"
  start_xvfb "${4:-}"
  controls=$(dialog_controls "$geometry")
}

# Waits for the program's message box (captioned with its name), keeps a screenshot named $1 and prints
# the box's window.
shown_message() {
  local message
  message=$(wait_window "Varnel1")
  wait_drawn "$message"
  import -window root "$shots/$1.png"
  echo "$message"
}

# Answers the message box $1 with Enter, as a user reading it would, and waits until it has gone.
answer_message() {
  focus_window "$1"
  xdotool key Return
  wait_gone "Varnel1"
}

# Prints "left top width height" of a control, in pixels of the dialog's face, by the name of its id
# (IDC_WHOLE1, IDOK, ...); "bar" gives the fraction bars, one line each, and "dialog" the face itself.
control_rect() {
  local rect
  rect=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' <<<"$controls")
  [ -n "$rect" ] || fail "no control $1"
  echo "$rect"
}

# Prints the centre of a control as "x y".
control_centre() {
  local left top width height
  read -r left top width height <<<"$(control_rect "$1")"
  echo "$((left + width / 2)) $((top + height / 2))"
}

# Prints a control's rectangle as a crop geometry (WxH+X+Y).
control_crop() {
  local left top width height
  read -r left top width height <<<"$(control_rect "$1")"
  echo "${width}x${height}+${left}+${top}"
}

# Prints a spot of the dialog's face where no control is: the middle of the margin below the lowest.
face_spot() {
  local width height lowest
  read -r _ _ width height <<<"$(control_rect dialog)"
  lowest=$(awk '$1 != "dialog" && $3 + $5 > lowest { lowest = $3 + $5 } END { print lowest }' <<<"$controls")
  echo "$((width / 2)) $(((lowest + height) / 2))"
}

# Clicks a control of the window with the left button.
click_control() {
  local centre
  read -r -a centre <<<"$(control_centre "$2")"
  xdotool mousemove --window "$1" "${centre[@]}" click 1
}

# Opens the system menu with Alt+Space; its window is then $menu.
open_system_menu() {
  open_menu Varnel1 alt+space
}

# Opens the context menu of what is under the pointer with a right click; its window is then $menu.
# Just after a menu has closed, a right click may open none: it is clicked again until one opens.
open_context_menu() {
  local before
  before=$(program_windows Varnel1)
  for _ in $(seq 10); do
    xdotool click 3
    wait_new_window Varnel1 "$before" 1000
    menu=$new_window menu_class=Varnel1
    [ -z "$menu" ] || return 0
  done
  fail "no context menu opened"
}

# Copies the whole text of the focused field with Ctrl+Insert (the fields drop Ctrl+C) and puts the
# caret back at the end. A blank field copies nothing.
copy_field() {
  mark_selection clipboard
  xdotool key End shift+Home ctrl+Insert End
}

# Prints the text of the focused field, which must not be blank.
read_field() {
  copy_field
  wait_for 5 "the focused field shows nothing" not selection_is clipboard "$selection_mark"
  selection_text clipboard
}

# Checks that the focused field shows this text (not blank: see expect_blank_field).
expect_field() {
  [ -n "$1" ] || fail "expect_field checks a text; a blank field needs expect_blank_field"
  copy_field
  expect_selection clipboard "$1" "$2"
}

# Checks that the focused field is blank. That it copied nothing shows only once the calculator has
# handled the keys, so the command given after the description must do something that the calculator
# shows only after handling them (such as expect_next_field or open_context_menu).
expect_blank_field() {
  local what=$1
  shift
  copy_field
  local mark=$selection_mark
  "$@"
  selection_is clipboard "$mark" || fail "$what: the field shows \"$(selection_text clipboard)\" instead of nothing"
}

# Moves on to the next field with Tab and checks that it shows this text, read through the primary
# selection (which selecting with the keys sets), so the clipboard keeps what it holds.
expect_next_field() {
  mark_selection primary
  xdotool key Tab End shift+Home
  expect_selection primary "$1" "the next field"
  xdotool key End
}

# Prints how many pixels of a part (WxH+X+Y) of the window have exactly this colour.
window_pixels_of_colour() {
  import -window "$1" png:- |
    convert png:- -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
      -format "%[fx:round(mean*w*h)]" info:
}

# Whether an operator button of the window shows its symbol green: chosen, or for "=", lit.
operator_green() {
  [ "$(window_pixels_of_colour "$1" "$(control_crop "$2")" "#00ff00")" -gt 0 ]
}

# Whether the calculator's dialog has been drawn: it starts with "+" chosen.
calculator_drawn() {
  operator_green "$1" IDC_PLUS
}

# Starts the calculator (the command and arguments given) and waits until its dialog is drawn: the
# process is then $calculator and the window $window.
start_calculator() {
  start_program "$@"
  calculator=$last_pid
  window=$(wait_window "Ostrel and Cheat By Morvane")
  wait_for 10 "the calculator is not drawn" calculator_drawn "$window"
}

# Whether a field or list of the window shows text: inside its border, its face (of the colour given)
# holds other pixels too.
shows_text() {
  local left top width height inside face
  read -r left top width height <<<"$(control_rect "$2")"
  inside="$((width - 6))x$((height - 6))+$((left + 3))+$((top + 3))"
  face=$(window_pixels_of_colour "$1" "$inside" "$3")
  ((face * 2 > (width - 6) * (height - 6) && face + 20 < (width - 6) * (height - 6)))
}

# Types 1/6 into Fraction 1 and 1/4 into Fraction 2 of a freshly focused calculator and presses Enter.
# The focus starts in Fraction 1's whole-number field, which stays blank.
type_one_sixth_plus_one_quarter() {
  xdotool key Tab
  xdotool type --delay 30 1
  xdotool key Tab
  xdotool type --delay 30 6
  xdotool key Tab Tab
  xdotool type --delay 30 1
  xdotool key Tab
  xdotool type --delay 30 4
  xdotool key Return
}
