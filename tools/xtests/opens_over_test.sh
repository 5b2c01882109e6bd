#!/usr/bin/env bash
# The best-time window and the help open over the game's window, wherever the
# player has put it, not in the middle of the screen: on a large screen with
# the game moved near its top-left corner, each window's middle is the game's
# (within a window frame's measure). With DOPPEL_WM=openbox under that window
# manager, else with none.
#   opens_over_test.sh GAME_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 work=$2
export XVFB_SCREEN=1920x1200x24
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
rm -rf "$work/config" "$work/data"
start_x
start_wm
start_game "$game" "$work"
xdotool windowmove --sync "$WID" 40 60 2>/dev/null || xdotool windowmove "$WID" 40 60
sleep 0.5

# "X Y" of a window's middle on the screen.
middle() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$(( X + WIDTH / 2 )) $(( Y + HEIGHT / 2 ))"
}
read -r gx gy <<<"$(middle "$WID")"
# The game's middle must be far from the screen's, or the test tells nothing.
(( gx < 700 && gy < 500 )) || { echo "FAIL: the game did not move (middle $gx,$gy)" >&2; exit 1; }

opens_over() {  # TITLE_REGEX BUTTON_X WHAT
  xdotool mousemove --window "$WID" "$2" 504 click 1
  local win; win=$(shown "$1" || true)
  [ -n "$win" ] || { echo "FAIL: no $3 window" >&2; exit 1; }
  sleep 0.5
  local x y; read -r x y <<<"$(middle "$win")"
  if (( x - gx > 30 || gx - x > 30 || y - gy > 30 || gy - y > 30 )); then
    echo "FAIL: the $3 window's middle is at $x,$y, the game's at $gx,$gy" >&2
    exit 1
  fi
  echo "ok: the $3 window opens over the game ($x,$y against $gx,$gy)"
  xdotool windowfocus --sync "$win" key Escape
  gone "$1" || { echo "FAIL: Esc left the $3 window open" >&2; exit 1; }
}
opens_over "^Highscores - Top 30$" 168 "best-time"
opens_over "^Hilfe$" 280 "help"
