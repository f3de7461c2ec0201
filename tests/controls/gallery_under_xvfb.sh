#!/usr/bin/env bash
# Runs a Windows test program under a private Xvfb screen as large as the
# main dialog needs, with Wine's X11 driver, in the Wine prefix given first;
# the rest is the emulator command and the program. A Wine desktop started
# with a display would serve later runs of its prefix that have none, hence
# the prefix of its own, whose server is stopped afterwards. Exit code 77
# (skipped) without xvfb-run.
set -euo pipefail
prefix=$1
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
export WINEPREFIX=$prefix ORLO_WINE_DISPLAY=x11 ORLO_GALLERY_WINDOW=1
status=0
xvfb-run -a -s '-screen 0 1280x1024x24' "$@" || status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status
