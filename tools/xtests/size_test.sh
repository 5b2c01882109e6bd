#!/usr/bin/env bash
# The table's size in the built game under a real X server: Ctrl+Plus makes
# the window the layout's size times the next step, Ctrl+Minus and Ctrl+0 take
# it back, the context menu's "Größer" does what Ctrl+Plus does, and the size
# chosen last is the one the next start opens with.
#   size_test.sh GAME_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 work=$2
start_x -screen 0 2400x1600x24
export XDG_CONFIG_HOME="$work/config"
rm -rf "$XDG_CONFIG_HOME"
options="$XDG_CONFIG_HOME/doppelpatience/optionen.conf"

# The client area once it has the size (within five seconds).
expect_size() {
  local want=$1 what=$2 got="" i
  for i in $(seq 50); do
    got=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$got" = "$want" ] && { echo "ok: $what: $got"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $what: the window is $got, expected $want" >&2
  exit 1
}
# The window may reach its size a moment before the game has written the file.
expect_kept() {
  local i
  for i in $(seq 50); do
    grep -qsx "Groesse=$1" "$options" && { echo "ok: size $1 kept in $options"; return 0; }
    sleep 0.1
  done
  echo "FAIL: the kept size is not $1:" >&2; cat "$options" >&2 || true; exit 1
}

start_game "$game" "$work"
expect_size 822x520 "at the first start"
[ ! -e "$options" ] || { echo "FAIL: options written before anything was chosen" >&2; exit 1; }
xdotool key --window "$WID" ctrl+plus
expect_size 1028x650 "Ctrl+Plus: 1.25 times"
xdotool key --window "$WID" ctrl+KP_Add
expect_size 1233x780 "Ctrl+Plus on the keypad: 1.5 times"
xdotool key --window "$WID" ctrl+minus
expect_size 1028x650 "Ctrl+Minus: back to 1.25 times"
# The menu key opens the context menu on the table; its first entry is "Größer".
xdotool key --window "$WID" Menu
sleep 0.5
xdotool key Down Return 2>/dev/null || true
expect_size 1233x780 "the context menu's Größer"
expect_kept 1.5
kill "$GPID"; wait "$GPID" 2>/dev/null || true; GPID=""

start_game "$game" "$work"
expect_size 1233x780 "the next start keeps the size"
shot "$work/size-1.5.png"
xdotool key --window "$WID" ctrl+0
expect_size 822x520 "Ctrl+0: the layout's size"
expect_kept 1
