# Steps of the tests of the dialog in a window, sourced by them on an Xvfb screen:
# real X input through xdotool's XTEST, waits on the windows and processes
# themselves (no sleeps), screenshots with ImageMagick's import.
#
# Points in the main dialog's client area at 100 %, from the dialog's layout:
# the Apply and Cancel buttons, the gradient shadow colour swatch, the
# horizontal spacing knob of "Behind Bars" (spacing 25) and a point to its
# right, the preset list.
APPLY_BUTTON="560 522"
CANCEL_BUTTON="611 523"
SWATCH="627 166"
SPACING_KNOB="48 10"
SPACING_FAR="120 10"
PRESET_LIST="580 492"

# A window that never comes fails the test; ctest's own timeout is the backstop.
WINDOW_TIMEOUT=${WINDOW_TIMEOUT:-120}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for_window CLASS: prints the id of the first visible window of that class
# (orlo3d-dialog, orlo3d-popup), once there is one.
wait_for_window() {
  local id
  id=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --classname "$1" | head -n 1) ||
    fail "no window of class $1 appeared"
  [ -n "$id" ] || fail "no window of class $1 appeared"
  echo "$id"
}

# wait_until_gone CLASS WINDOW: the window of that class is off the screen,
# before the next run's is waited for: that one may come under the same id,
# when the X server gives the next process the client slot of the last.
wait_until_gone() {
  local deadline=$((SECONDS + WINDOW_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --classname "$1" 2>/dev/null | grep -qx "$2" || return 0
    sleep 0.05
  done
  fail "window $2 of class $1 stayed on the screen"
}

# click WINDOW X Y, drag WINDOW X1 Y1 X2 Y2: the left button, at client positions.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
drag() { xdotool mousemove --sync --window "$1" "$2" "$3" mousedown 1 mousemove --window "$1" "$4" "$5" mouseup 1; }
# wheel WINDOW X Y UP DOWN: turns the mouse wheel away from the user UP
# times, then towards the user DOWN times.
wheel() {
  local steps=(mousemove --sync --window "$1" "$2" "$3")
  [ "$4" -gt 0 ] && steps+=(click --delay 20 --repeat "$4" 4)
  [ "$5" -gt 0 ] && steps+=(click --delay 20 --repeat "$5" 5)
  xdotool "${steps[@]}"
}
# press WINDOW KEY: the pointer over the window, whose client takes the key.
press() { xdotool mousemove --sync --window "$1" 5 5 key "$2"; }
shot() { import -window root "$1"; }

# same_pixels ORLO3D A B: orlo3d compare finds no difference.
same_pixels() { "$1" compare "$2" "$3" >/dev/null || fail "$2 and $3 differ: $("$1" compare "$2" "$3")"; }
different_pixels() { ! "$1" compare "$2" "$3" >/dev/null || fail "$2 and $3 are the same"; }

# last_used ORLO3D STORE: the hex of "Last Used" in the store.
last_used() {
  "$1" decode --registry "$2" | python3 -c 'import json, sys; print(json.load(sys.stdin)["hex"])'
}
