#!/usr/bin/env bash
# Runs a Windows program of this build under Wine, in a private prefix that is
# created once per build folder. Wine's null graphics driver lets windows and
# message boxes exist without a display; ORLO_WINE_DISPLAY=x11 keeps the X11
# driver for screenshots under Xvfb.
set -euo pipefail
program=$1
build_dir=${ORLO_WINE_BUILD_DIR:-$(cd "$(dirname "$program")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine_cmd=${ORLO_WINE:-wine}

(
  flock 9
  if [ ! -f "$WINEPREFIX/.orlo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine_cmd" wineboot --init >/dev/null 2>&1 || true
    wineserver -w || true
    if [ "${ORLO_WINE_DISPLAY:-null}" = null ]; then
      "$wine_cmd" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      wineserver -k || true
    fi
    touch "$WINEPREFIX/.orlo-ready"
  fi
) 9>"$build_dir/.wineprefix.lock"

exec "$wine_cmd" "$@"
