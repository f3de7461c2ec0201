#!/usr/bin/env bash
# Makes the Wine prefix given first use Wine's null graphics driver, with
# which windows, dialogs and their modal loops work off-screen without any
# display. The rest is the emulator command, which makes the prefix when it
# is new. Message boxes there wait for a click that never comes: the prefix
# is for suites that show none.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
"$@" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# The server picks the driver when it starts: stop the one that may hold the
# old choice, so the suite's run starts one with the new.
wineserver -k >/dev/null 2>&1 || true
