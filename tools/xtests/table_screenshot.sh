#!/usr/bin/env bash
# The table check in a real X server: starts Xvfb and runs the checking
# program on Qt's X11 platform; it saves its screenshot to SCREENSHOT.png.
#   table_screenshot.sh PROGRAM SCREENSHOT.png
source "$(dirname "$0")/lib.sh"
program=$1 screenshot=$2
mkdir -p "$(dirname "$screenshot")"
start_x
# No options of the user who runs the tests.
export XDG_CONFIG_HOME=$(mktemp -d)
env -u QT_QPA_PLATFORM QT_LOGGING_RULES='qt.qpa.*=false' "$program" "$screenshot"
