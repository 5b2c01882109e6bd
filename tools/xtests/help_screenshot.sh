#!/usr/bin/env bash
# The help window in a real X server, showing a help file with a picture, a
# table, a numbered list, tab stops and bullets on a page colour. Its
# screenshot stays in WORK_DIR/help.png to be looked at.
#   help_screenshot.sh GAME_DIR WORK_DIR HELP_FILE
source "$(dirname "$0")/lib.sh"
game=$1 work=$2 helpfile=$3
start_x
start_game "$game" "$work"
cp "$helpfile" "$work/game/Help.rtf"
# "Hilfe" stands at 256, 496 and is 49 x 17 pixels.
xdotool mousemove --window "$WID" 280 504 click 1
HWID=$(timeout 20 xdotool search --sync --onlyvisible --name "^Hilfe$" | head -n 1)
[ -n "$HWID" ] || { echo "FAIL: the help window did not appear" >&2; cat "$work/game.log" >&2; exit 1; }
# The window is mapped before its page is drawn: shoot until the page colour
# shows below the text, for ten seconds at most (a loaded machine is slow).
for _ in $(seq 50); do
  shot_window "$HWID" "$work/help.png" || true
  [ "$(pixel "$work/help.png" 600 436)" = "255,255,225" ] && break
  sleep 0.2
done
echo "screenshot: $work/help.png"
size=$(picture_size "$work/help.png")
[ "$size" = "668x444" ] || { echo "FAIL: help window is $size, expected 668x444" >&2; exit 1; }
echo "ok: client area 668x444"
# The page colour of the file (0xE1FFFF as blue, green, red) below the text.
expect_pixel "$work/help.png" 600 436 "255,255,225" "the page colour"
# The picture: 40 x 30 pixels, a white top row over a red and a blue half.
count() { convert "$work/help.png" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
  -format '%[fx:int(mean*w*h+0.5)]' info:; }
red=$(count 255,0,0) blue=$(count 0,0,255)
[ "$red" = 580 ] && [ "$blue" = 580 ] ||
  { echo "FAIL: picture shows $red red and $blue blue pixels, expected 580 each" >&2; exit 1; }
echo "ok: the picture at 40 x 30 pixels"
# The highlighted word and the shaded paragraph.
[ "$(count 255,255,0)" -gt 100 ] || { echo "FAIL: no highlight" >&2; exit 1; }
echo "ok: highlight"
[ "$(count 220,235,220)" -gt 1000 ] || { echo "FAIL: no shaded paragraph" >&2; exit 1; }
echo "ok: shaded paragraph"
