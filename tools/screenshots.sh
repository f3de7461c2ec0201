#!/usr/bin/env bash
# Makes the README's pictures with the real dialog of the 32-bit Windows
# module, under Wine on a private Xvfb screen:
#   docs/dialog.png         the dialog as it opens on the sample picture
#   docs/dialog-200.png     the same on a system at 200 % (the prefix's
#                           LogPixels 192), over a sample twice as large, which
#                           the pane then shows at its full detail
#   docs/sample-before.png  the sample picture
#   docs/sample-after.png   the sample picture filtered with the default
#                           settings (no "Last Used" yet: the first preset)
#   docs/dialog-zoomed.png  the preview zoomed to 100 % by the wheel, over a
#                           picture four times the pane's size
# The picture after is what Enter leaves, which the end-to-end tests hold
# equal to a run without the dialog.
#
# Usage: tools/screenshots.sh [BUILD_FOLDER]   (default: build-win32, built here)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath -m "${1:-build-win32}")

if [ "${ORLO_SCREENSHOTS_SCREEN:-}" != 1 ]; then
  tools/install-deps.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake >/dev/null
  cmake --build "$build" -j "$(nproc)" --target orlo3d orlo_plugin >/dev/null
  # A new prefix of its own: no settings or user presets of earlier runs, and
  # no Wine desktop started with a display serving the build's runs that have none.
  export WINEPREFIX=$build/wineprefix-screenshots ORLO_WINE_DISPLAY=x11 ORLO_SCREENSHOTS_SCREEN=1
  rm -rf "$WINEPREFIX"
  status=0
  # The default Xvfb screen is smaller than the dialog asks for.
  xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$build" || status=$?
  wineserver -k >/dev/null 2>&1 || true
  if [ $status = 0 ]; then
    # Wine reads the density when its server starts.
    for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
      cmake/wine-run.sh reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
    done
    wineserver -k >/dev/null 2>&1 || true
    ORLO_SCREENSHOTS_DPI=192 xvfb-run -a -s '-screen 0 2600x2000x24' "$0" "$build" || status=$?
    wineserver -k >/dev/null 2>&1 || true
  fi
  exit $status
fi

orlo3d() { "$root/cmake/wine-run.sh" "$build/bin/orlo3d.exe" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The dialog drawn at 200 %: the pane is 1000 pixels square.
if [ "${ORLO_SCREENSHOTS_DPI:-96}" = 192 ]; then
  orlo3d sample "$work/before.png" --width 1000 --height 1000
  printf 'wait 1000\nshot "%s"\nkey escape\n' "$work/dialog.png" >"$work/dialog.txt"
  orlo3d render "$work/before.png" "$work/after.png" --script "$work/dialog.txt" || true
  wineserver -k >/dev/null 2>&1 || true
  mkdir -p docs
  cp "$work/dialog.png" docs/dialog-200.png
  echo "Written: docs/dialog-200.png"
  exit 0
fi

# As large as the preview pane, so that the preview fills it.
orlo3d sample "$work/before.png" --width 500 --height 500
# The real dialog paints 50 ms after it is shown and erases its progress
# strip 50 ms after the preview; the wait covers both with room to spare.
cat >"$work/dialog.txt" <<EOF
wait 1000
shot "$work/dialog.png"
key return
EOF
orlo3d render "$work/before.png" "$work/after.png" --script "$work/dialog.txt"
# The wheel over the middle of the pane zooms to the final image's pixels
# there; Escape leaves the picture alone (and orlo3d says it was cancelled).
orlo3d sample "$work/large.png" --width 2000 --height 2000
cat >"$work/zoom.txt" <<EOF
wait 1000
wheel 273 270 1
wait 1000
shot "$work/dialog-zoomed.png"
key escape
EOF
orlo3d render "$work/large.png" "$work/large-after.png" --script "$work/zoom.txt" 2>/dev/null || true
# Wine's desktop leaves before the screen does, without complaints.
wineserver -k >/dev/null 2>&1 || true

mkdir -p docs
cp "$work/dialog-zoomed.png" docs/dialog-zoomed.png
for picture in dialog before after; do
  name=$picture
  [ "$picture" = dialog ] || name=sample-$picture
  cp "$work/$picture.png" "docs/$name.png"
done
echo "Written: docs/dialog.png docs/dialog-zoomed.png docs/sample-before.png docs/sample-after.png"
