#!/usr/bin/env bash
# The plug-in run interactively from GIMP: the module's dialog in a window,
# driven with real X input. Runs on an Xvfb screen (with_xvfb.sh):
#   interactive.sh GIMP_CONSOLE CMAKE BUILD ORLO3D WORK
set -euo pipefail
GIMP_CONSOLE=$1
CMAKE=$2
BUILD=$3
ORLO3D=$4
WORK=$5
source "$(dirname "$0")/../window/window_steps.sh"
rm -rf "$WORK"
mkdir -p "$WORK/home"
cd "$WORK"
# GIMP and orlo3d share a fresh home, and so the plug-in's store.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
unset GIMP2_DIRECTORY
STORE="$XDG_CONFIG_HOME/orlo3d/registry.db"
# GIMP sets up a new profile on its first start and skips plug-ins already there.
"$GIMP_CONSOLE" -i -b "(gimp-quit 0)" >first-start.txt 2>&1
"$CMAKE" --install "$BUILD" --component gimp-user --prefix "$XDG_CONFIG_HOME/GIMP/2.10/plug-ins/orlo3d-gimp" >install.txt

"$ORLO3D" sample sample.png
# A 16-bit picture whose samples use the levels between the bytes.
vips colourspace sample.png sample-16.v rgb16
vips resize sample-16.v deep.png 1.37
# "Last Used" is the preset whose knob the steps know.
"$ORLO3D" render sample.png plain.png --preset "Behind Bars"
before=$(last_used "$ORLO3D" "$STORE")

cat >batch.scm <<SCHEME
(define (dialog-into input file)
  (let* ((image (car (gimp-file-load RUN-NONINTERACTIVE input input)))
         (layer (car (gimp-image-get-active-layer image))))
    (catch #f (plug-in-orlo3d RUN-INTERACTIVE image layer "" ""))
    (file-png-save2 RUN-NONINTERACTIVE image layer file file 0 9 0 0 0 0 0 0 1)
    (gimp-image-delete image)))
(dialog-into "$WORK/sample.png" "$WORK/applied.png")
(dialog-into "$WORK/sample.png" "$WORK/cancelled.png")
(dialog-into "$WORK/deep.png" "$WORK/applied-deep.png")
(gimp-message "batch complete")
SCHEME
timeout "$WINDOW_TIMEOUT" "$GIMP_CONSOLE" -i -b "(load \"$WORK/batch.scm\")" -b "(gimp-quit 0)" >gimp-stdout.txt 2>gimp-stderr.txt & gimp=$!

# A slider moved and OK: the layer is what orlo3d renders with the settings stored then.
window=$(wait_for_window orlo3d-dialog)
drag "$window" $SPACING_KNOB $SPACING_FAR
shot gimp-dialog-slider-moved.png
click "$window" $APPLY_BUTTON
# Cancel leaves the layer as it was.
wait_until_gone orlo3d-dialog "$window"
second=$(wait_for_window orlo3d-dialog)
drag "$second" $SPACING_KNOB $SPACING_FAR
click "$second" $CANCEL_BUTTON
# A 16-bit image: its preview in the dialog, and OK applies at 16 bits.
wait_until_gone orlo3d-dialog "$second"
third=$(wait_for_window orlo3d-dialog)
shot gimp-dialog-deep.png
click "$third" $APPLY_BUTTON
code=0
wait $gimp || code=$?
[ $code = 0 ] || fail "GIMP exit $code: $(cat gimp-stderr.txt)"
grep -q "batch complete" gimp-stderr.txt || fail "the batch did not run through: $(cat gimp-stderr.txt)"

moved=$(last_used "$ORLO3D" "$STORE")
[ "$moved" != "$before" ] || fail "moving the slider changed no setting"
"$ORLO3D" render sample.png stored.png --hex "$moved" --registry "$WORK/orlo3d-registry.db"
same_pixels "$ORLO3D" applied.png stored.png
different_pixels "$ORLO3D" applied.png plain.png
same_pixels "$ORLO3D" cancelled.png sample.png
# The deep layer holds the samples of orlo3d's 16-bit render with those settings.
[ "$(last_used "$ORLO3D" "$STORE")" = "$moved" ] || fail "OK on the 16-bit image stored other settings"
"$ORLO3D" render deep.png stored-deep.png --hex "$moved" --registry "$WORK/orlo3d-registry.db"
vips subtract applied-deep.png stored-deep.png deep-difference.v
vips abs deep-difference.v deep-distance.v
[[ "$(vipsheader -f format applied-deep.png)" == *USHORT* ]] || fail "the 16-bit layer was saved at $(vipsheader applied-deep.png)"
largest=$(vips max deep-distance.v)
[ "${largest%%.*}" = 0 ] || fail "the 16-bit layer is up to $largest of 65535 from orlo3d's 16-bit render"
echo "screenshots in $WORK"
