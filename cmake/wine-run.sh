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

# A prefix is ready once its registry and system libraries are there. A
# wineboot cut short (a killed server, a full disk) leaves one that cannot
# start a program; a prefix of this build folder is then made again from
# nothing, once more at most. Another prefix (one the caller named) is only
# booted, never removed.
prefix_complete() {
  [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]
}
(
  flock 9
  if ! prefix_complete; then
    for attempt in 1 2; do
      case "$WINEPREFIX" in "$build_dir"/*) rm -rf "$WINEPREFIX" ;; esac
      mkdir -p "$WINEPREFIX"
      # Made without a display, whatever the program gets: wineboot on a
      # screen opens windows of its own that may outlive it.
      env -u DISPLAY "$wine_cmd" wineboot --init >/dev/null 2>&1 || true
      wineserver -w || true
      prefix_complete && break
    done
    prefix_complete || { echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX" >&2; exit 1; }
  fi
) 9>"$build_dir/.wineprefix.lock"

# A server started by the program itself would inherit its output and hold a
# pipe open for seconds after the program ends; one started here, detached
# from every output, serves the runs that follow and ends when idle.
wineserver -p10 </dev/null >/dev/null 2>&1 || true

exec "$wine_cmd" "$@"
