#!/usr/bin/env bash
# Makes the Wine prefix given first a system of the density given second (96,
# 144, 192: 100 %, 150 %, 200 %) with Wine's null graphics driver, so that
# windows are made off-screen without a display. The rest is the emulator
# command, which makes the prefix when it is new. Wine reads the density from
# the prefix's LogPixels when its server starts.
set -euo pipefail
here=$(dirname "$0")
prefix=$1
dpi=$2
shift 2
export WINEPREFIX=$prefix
"$@" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$@" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
exec "$here/wine_prefix_without_display.sh" "$prefix" "$@"
