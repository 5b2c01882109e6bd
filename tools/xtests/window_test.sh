#!/usr/bin/env bash
# The built game in a real X server: its window appears at the layout's size,
# the table is green at the corners and the four buttons stand at their places.
#   window_test.sh GAME_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 work=$2
start_x
start_game "$game" "$work"
shot "$work/window.png"
size=$(picture_size "$work/window.png")
[ "$size" = "822x520" ] || { echo "FAIL: window is $size, expected 822x520" >&2; exit 1; }
echo "ok: client area 822x520"
green="0,64,0"
expect_pixel "$work/window.png" 1 1 "$green" "table green at the top left"
expect_pixel "$work/window.png" 820 1 "$green" "table green at the top right"
expect_pixel "$work/window.png" 1 518 "$green" "table green at the bottom left"
expect_pixel "$work/window.png" 820 518 "$green" "table green at the bottom right"
# Each button: its face is not table green at its middle, the table is green
# just left of it.
check_button() {
  local name=$1 left=$2 width=$3 top=496 height=17
  local mx=$(( left + width / 2 )) my=$(( top + height / 2 ))
  local got; got=$(pixel "$work/window.png" $mx $(( top + 2 )))
  [ "$got" != "$green" ] || { echo "FAIL: no button $name at $mx" >&2; exit 1; }
  expect_pixel "$work/window.png" $(( left - 2 )) $my "$green" "table left of $name"
  echo "ok: button $name"
}
check_button "neues Spiel" 8 81
check_button "Bestzeiten" 128 81
check_button "Hilfe" 256 49
check_button "Beenden" 592 73
# The icon is set a moment after the first paint.
has_icon "$WID" || { echo "FAIL: the window carries no 48x48 icon" >&2; exit 1; }
echo "ok: window icon"
