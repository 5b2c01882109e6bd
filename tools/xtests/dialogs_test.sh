#!/usr/bin/env bash
# The built game's keyboard focus and secondary windows in a real X server:
# Tab shows the focus on the green table; the best-time window has the
# system's window colour around its buttons, not the table's green; a message
# box asks for a dialog frame without minimise or maximise button; F1 and F2
# act from the help and best-time windows and Esc closes them; a double-click
# on "Ok" of the best-time window whose second press lands on the table
# leaves the table as it was.
#   dialogs_test.sh GAME_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 work=$2
green="0,64,0"
start_x
start_game "$game" "$work"

# --- the keyboard focus: Tab from "neues Spiel" to "Bestzeiten" (left 128,
# top 496, 81 x 17 pixels); its edge and the pixels inside it change.
xdotool mousemove --window "$WID" 400 300
shot "$work/focus_before.png"
xdotool key Tab
sleep 0.5
shot "$work/focus_after.png"
for at in "128 504" "130 504" "168 496" "168 498"; do
  set -- $at
  was=$(pixel "$work/focus_before.png" "$1" "$2")
  now=$(pixel "$work/focus_after.png" "$1" "$2")
  [ "$now" != "$was" ] || { echo "FAIL: focus not shown at ($1,$2): still $now" >&2; exit 1; }
  [ "$now" != "$green" ] || { echo "FAIL: focus ring at ($1,$2) is table green" >&2; exit 1; }
done
echo "ok: the focus shows on \"Bestzeiten\" after Tab"

# --- the best-time window: the strip under the list around "Löschen" and "Ok".
xdotool mousemove --window "$WID" 168 504 click 1
HID=$(shown "^Highscores - Top 30$" || true)
[ -n "$HID" ] || { echo "FAIL: no best-time window" >&2; exit 1; }
sleep 0.5
shot_window "$HID" "$work/besttimes.png"
size=$(picture_size "$work/besttimes.png")
[ "$size" = "722x468" ] || { echo "FAIL: best-time window is $size, expected 722x468" >&2; exit 1; }
system=$(pixel "$work/besttimes.png" 200 450)
for at in "3 450" "200 450" "700 450" "360 466"; do
  set -- $at
  got=$(pixel "$work/besttimes.png" "$1" "$2")
  [ "$got" != "$green" ] || { echo "FAIL: best-time window is table green at ($1,$2)" >&2; exit 1; }
  [ "$got" = "$system" ] || { echo "FAIL: best-time window at ($1,$2) is $got, elsewhere $system" >&2; exit 1; }
done
echo "ok: the best-time window's strip has the window colour $system, not the table's green"
# "Ok" closes it.
xdotool mousemove --window "$HID" 332 452 click 1
sleep 0.5
! xdotool search --onlyvisible --name "^Highscores - Top 30$" >/dev/null ||
  { echo "FAIL: \"Ok\" left the best-time window open" >&2; exit 1; }

# --- a message box: "neues Spiel" asks under the game's title.
xdotool mousemove --window "$WID" 48 504 click 1
BOX=$(shown "^Doppelpatience$" || true)
[ -n "$BOX" ] || { echo "FAIL: no message box" >&2; exit 1; }
sleep 0.3
shot_window "$BOX" "$work/message_box.png"
xprop -id "$BOX" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
  { echo "FAIL: the message box is not a dialog" >&2; exit 1; }
xprop -id "$BOX" WM_TRANSIENT_FOR | grep -q "window id" ||
  { echo "FAIL: the message box belongs to no window" >&2; exit 1; }
# Motif hints: flags, functions, decorations. Functions 8/16 and decorations
# 32/64 are the minimise and maximise buttons; function 32 is the close box.
read -r flags functions decorations _ < <(xprop -id "$BOX" _MOTIF_WM_HINTS |
  sed 's/.*= //; s/,/ /g')
(( (functions & 24) == 0 && (decorations & 96) == 0 )) ||
  { echo "FAIL: the message box offers minimise or maximise ($functions, $decorations)" >&2; exit 1; }
(( (flags & 1) && (functions & 32) )) ||
  { echo "FAIL: the message box has no close box ($flags, $functions)" >&2; exit 1; }
echo "ok: the message box is a dialog of the game's window, with a close box and no minimise or maximise"
xdotool key Escape
sleep 0.5
! xdotool search --onlyvisible --name "^Doppelpatience$" >/dev/null ||
  { echo "FAIL: Escape left the message box open" >&2; exit 1; }
echo "ok: Escape answers the box"

# --- the keys of the help window and the best-time window. Xvfb has no window
# manager: the test gives each window the focus itself, as a click would.
xdotool windowfocus --sync "$WID"
xdotool key F1
HELP=$(shown "^Hilfe$" || true)
[ -n "$HELP" ] || { echo "FAIL: F1 showed no help" >&2; exit 1; }
xdotool windowfocus --sync "$HELP"
xdotool key F2
BOX=$(shown "^Doppelpatience$" || true)
[ -n "$BOX" ] || { echo "FAIL: F2 in the help window asked nothing" >&2; exit 1; }
xdotool windowfocus --sync "$BOX"
xdotool key Escape
gone "^Doppelpatience$" || { echo "FAIL: the question stays open" >&2; exit 1; }
echo "ok: F2 in the help window asks \"Neues Spiel?\""
xdotool windowfocus --sync "$HELP"
xdotool key Escape
gone "^Hilfe$" || { echo "FAIL: Esc left the help window open" >&2; exit 1; }
echo "ok: Esc closes the help window"

xdotool mousemove --window "$WID" 168 504 click 1
HID=$(shown "^Highscores - Top 30$" || true)
[ -n "$HID" ] || { echo "FAIL: no best-time window" >&2; exit 1; }
xdotool windowfocus --sync "$HID"
xdotool key F1
HELP=$(shown "^Hilfe$" || true)
[ -n "$HELP" ] || { echo "FAIL: F1 in the best-time window showed no help" >&2; exit 1; }
echo "ok: F1 in the best-time window shows the help"
xdotool windowfocus --sync "$HID"
xdotool key Escape
gone "^Highscores - Top 30$" || { echo "FAIL: Esc left the best-time window open" >&2; exit 1; }
echo "ok: Esc closes the best-time window"
xdotool windowfocus --sync "$HELP"
xdotool key Escape
gone "^Hilfe$" || { echo "FAIL: Esc left the help window open" >&2; exit 1; }

# --- a double-click on "Ok" of the best-time window, its second press on the
# table. A new game, column 1 clicked (selected, the pointer above it), then
# "Bestzeiten", moved so that "Ok" stands over the bare table at (420, 400).
xdotool windowfocus --sync "$WID"
xdotool key F2
BOX=$(shown "^Doppelpatience$" || true)
[ -n "$BOX" ] || { echo "FAIL: F2 asked nothing" >&2; exit 1; }
xdotool windowfocus --sync "$BOX"
xdotool key Return
gone "^Doppelpatience$" || { echo "FAIL: the question stays open" >&2; exit 1; }
xdotool mousemove --window "$WID" 40 $(( 120 + 9 * 8 + 60 )) click 1
sleep 0.5
shot "$work/stray_before.png"
xdotool mousemove --window "$WID" 168 504 click 1
HID=$(shown "^Highscores - Top 30$" || true)
[ -n "$HID" ] || { echo "FAIL: no best-time window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WID")"
main_x=$X main_y=$Y
xdotool windowmove --sync "$HID" $(( main_x + 420 - 332 )) $(( main_y + 400 - 452 ))
sleep 0.5
xdotool mousemove --window "$HID" 332 452 click --repeat 2 --delay 100 1
gone "^Highscores - Top 30$" || { echo "FAIL: \"Ok\" left the best-time window open" >&2; exit 1; }
sleep 0.5
shot "$work/stray_after.png"
# The table (above the clock, which runs on), its pointer included.
crop="822x480+0+0"
convert "$work/stray_before.png" -crop "$crop" +repage "$work/stray_before_table.png"
convert "$work/stray_after.png" -crop "$crop" +repage "$work/stray_after_table.png"
diff=$({ compare -metric AE "$work/stray_before_table.png" "$work/stray_after_table.png" null: 2>&1 || true; } | cut -d' ' -f1)
[ "$diff" = "0" ] || { echo "FAIL: the second press of the double-click on \"Ok\" changed $diff pixels of the table" >&2; exit 1; }
[ "$(pixel "$work/stray_after.png" 44 100)" != "$green" ] ||
  { echo "FAIL: the pointer above column 1 is gone" >&2; exit 1; }
echo "ok: a double-click on \"Ok\" whose second press lands on the table leaves the table and its selection"
