#!/usr/bin/env bash
# Runs a test program under Wine on a system of the density given second (96,
# 144, 192: 100 %, 150 %, 200 %) in the prefix given first, which uses Wine's
# null graphics driver so that windows are made off-screen without a display.
# Wine reads the density from the prefix's LogPixels when its server starts,
# so the server is stopped after the density is set: the runs of one prefix
# take turns. Then comes the emulator command, `--`, and the program.
set -euo pipefail
here=$(dirname "$0")
prefix=$1
dpi=$2
shift 2
emulator=()
while [[ $# -gt 0 && $1 != -- ]]; do
  emulator+=("$1")
  shift
done
shift  # the --
export WINEPREFIX=$prefix
"${emulator[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"${emulator[@]}" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$here/wine_prefix_without_display.sh" "$prefix" "${emulator[@]}"
ORLO_MONITOR_DPI=$dpi exec "${emulator[@]}" "$@"
