#!/usr/bin/env bash
# orlo3d render --dialog without a script: the real dialog in a window, driven
# with real X input. Runs on an Xvfb screen (with_xvfb.sh): orlo3d_dialog.sh ORLO3D WORK
set -euo pipefail
ORLO3D=$1
WORK=$2
source "$(dirname "$0")/window_steps.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK"
STORE="$WORK/registry.db"
"$ORLO3D" sample sample.png
"$ORLO3D" render sample.png plain.png --preset "Behind Bars" --registry "$STORE"
before=$(last_used "$ORLO3D" "$STORE")

dialog() { timeout "$WINDOW_TIMEOUT" "$ORLO3D" render sample.png "$1" --preset "Behind Bars" --registry "$STORE" --dialog; }

# A slider moved and OK: the picture is what orlo3d renders with the settings stored then.
dialog moved.png & run=$!
window=$(wait_for_window orlo3d-dialog)
shot dialog-opened.png
drag "$window" $SPACING_KNOB $SPACING_FAR
shot dialog-slider-moved.png
click "$window" $APPLY_BUTTON
wait $run || fail "the dialog's OK did not apply"
moved=$(last_used "$ORLO3D" "$STORE")
[ "$moved" != "$before" ] || fail "moving the slider changed no setting"
"$ORLO3D" render sample.png stored.png --hex "$moved" --registry "$STORE"
same_pixels "$ORLO3D" moved.png stored.png
different_pixels "$ORLO3D" moved.png plain.png

# The colour picker is a window of its own; Escape closes it and the settings stay.
dialog picked.png & run=$!
window=$(wait_for_window orlo3d-dialog)
click "$window" $SWATCH
picker=$(wait_for_window orlo3d-popup)
shot dialog-colour-picker.png
press "$picker" Escape
click "$window" $APPLY_BUTTON
wait $run || fail "OK after the picker did not apply"
same_pixels "$ORLO3D" picked.png plain.png

# The preset list, drawn over the dialog, steps under the wheel: up to its
# first entry, then down two, to the second built-in preset after ">Last Used".
dialog listed.png & run=$!
window=$(wait_for_window orlo3d-dialog)
wheel "$window" $PRESET_LIST 3 2
shot dialog-preset-chosen.png
click "$window" $APPLY_BUTTON
wait $run || fail "OK after choosing a preset did not apply"
chosen=$("$ORLO3D" presets --registry "$STORE" | sed -n 3p)
"$ORLO3D" render sample.png chosen.png --preset "$chosen" --registry "$STORE"
same_pixels "$ORLO3D" listed.png chosen.png
different_pixels "$ORLO3D" listed.png plain.png

# The list's last entry opens the save-preset dialog in a window of its own;
# the name typed there and Enter save the settings as a user preset.
dialog saved.png & run=$!
window=$(wait_for_window orlo3d-dialog)
wheel "$window" $PRESET_LIST 0 15
save=$(wait_for_window orlo3d-popup)
xdotool mousemove --sync --window "$save" 100 30 type "Woven Here"
shot dialog-save-preset.png
xdotool key Return
click "$window" $APPLY_BUTTON
wait $run || fail "OK after saving a preset did not apply"
"$ORLO3D" presets --registry "$STORE" | grep -qx ">Woven Here" || fail "no user preset \"Woven Here\""
"$ORLO3D" render sample.png woven-here.png --preset "Woven Here" --registry "$STORE"
same_pixels "$ORLO3D" saved.png woven-here.png

# Cancel, and Escape, write nothing and leave "Last Used" as it was.
"$ORLO3D" render sample.png plain.png --preset "Behind Bars" --registry "$STORE"
before=$(last_used "$ORLO3D" "$STORE")
dialog cancelled.png 2>cancel-stderr.txt & run=$!
window=$(wait_for_window orlo3d-dialog)
drag "$window" $SPACING_KNOB $SPACING_FAR
click "$window" $CANCEL_BUTTON
! wait $run || fail "Cancel applied"
dialog escaped.png 2>>cancel-stderr.txt & run=$!
window=$(wait_for_window orlo3d-dialog)
press "$window" Escape
! wait $run || fail "Escape applied"
[ ! -e cancelled.png ] && [ ! -e escaped.png ] || fail "a cancelled dialog wrote its output"
[ "$(last_used "$ORLO3D" "$STORE")" = "$before" ] || fail "a cancelled dialog changed \"Last Used\""

echo "screenshots in $WORK"
