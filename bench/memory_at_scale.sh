#!/usr/bin/env bash
# The game's peak memory (VmHWM) at a device pixel ratio (QT_SCALE_FACTOR),
# after a deal has put its cards on the table: the pictures drawn for that
# scale are what it holds beyond the files' own.
#   memory_at_scale.sh GAME_PROGRAM RATIO SCREEN   (e.g. ... 4 3400x2200x24)
set -euo pipefail
game=$1 ratio=$2
export XVFB_SCREEN=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/xtests/lib.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
start_x
export QT_SCALE_FACTOR=$ratio
start_game "$(dirname "$game")" "$work"
start=$(awk '/VmHWM/ {print $2}' "/proc/$GPID/status")
# "neues Spiel" has the focus: Return, then Return again for "Ja".
xdotool key --window "$WID" Return
sleep 1
xdotool key Return
sleep 2
dealt=$(awk '/VmHWM/ {print $2}' "/proc/$GPID/status")
shot "$work/dealt.png"
echo "ratio $ratio: peak RSS $start KiB at start, $dealt KiB after a deal (screenshot $work/dealt.png)"
