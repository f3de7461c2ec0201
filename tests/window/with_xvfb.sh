#!/usr/bin/env bash
# with_xvfb.sh WIDTHxHEIGHT COMMAND...: runs the command on a private Xvfb
# screen of that size. The server picks a free display itself and names it
# once it takes clients (-displayfd), so tests started at the same time cannot
# race for one as xvfb-run -a can.
set -euo pipefail
size=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
"$@"
