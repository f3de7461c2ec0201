#!/usr/bin/env bash
# Runs a Windows program of this build under Wine, in a private prefix that is
# created once per build folder. Without a display Wine's window driver cannot
# create windows, so a message box returns at once instead of waiting for a
# click that never comes; ORLO_WINE_DISPLAY=x11 keeps the display (screenshots
# under Xvfb).
set -euo pipefail
program=$1
build_dir=${ORLO_WINE_BUILD_DIR:-$(cd "$(dirname "$program")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
[ "${ORLO_WINE_DISPLAY:-none}" = x11 ] || unset DISPLAY
wine_cmd=${ORLO_WINE:-wine}

(
  flock 9
  if [ ! -f "$WINEPREFIX/.orlo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine_cmd" wineboot --init >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.orlo-ready"
  fi
) 9>"$build_dir/.wineprefix.lock"

# A server started by the program itself would inherit its output and hold a
# pipe open for seconds after the program ends; one started here, detached
# from every output, serves the runs that follow and ends when idle.
wineserver -p10 </dev/null >/dev/null 2>&1 || true

exec "$wine_cmd" "$@"
