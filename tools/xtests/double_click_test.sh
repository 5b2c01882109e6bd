#!/usr/bin/env bash
# The game's clicks and double-clicks as a real X server delivers them, on the
# deal the screen reader's test knows (column 2 shows Kreuz As, column 3 Herz
# 4): a double-click sends the ace to a foundation; a double-click on
# "Ok" of the best-time window whose second press lands on the table is one
# click on what lies under it, never a double-click on the column clicked
# before, whether Qt hands that press over as a double-click (up to 6.8) or as
# a press (6.11): the ace the player did not touch again stays where it is.
#   double_click_test.sh GAME_DIR FIXED_DEAL_GAME WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 fixed=$2 work=$3
start_x
rm -rf "$work"
mkdir -p "$work"
cp -r "$game" "$work/folder"
cp "$fixed" "$work/folder/doppelpatience"
start_game "$work/folder" "$work"

# Column c's exposed card right after the deal: its left edge, and its top
# below 10 - c face-down strips (all in pixels of the window).
card_x() { echo $(( 8 + 80 * ($1 - 1) + 36 )); }
card_y() { echo $(( 120 + 8 * (10 - $1) + 40 )); }
# The table above the clock, which runs on, and the row of foundations.
table() { shot "$work/$1.png"; convert "$work/$1.png" -crop 822x480+0+0 +repage "$work/$1-table.png"; }
# The count of differing pixels (ImageMagick 7 adds the share in brackets).
changed() {
  { compare -metric AE "$work/$1-table.png" "$work/$2-table.png" null: 2>&1 || true; } | cut -d' ' -f1
}
foundation_changed() {
  local a b
  a=$(convert "$work/$1.png" -crop 632x96+8+8 +repage -format '%#' info:)
  b=$(convert "$work/$2.png" -crop 632x96+8+8 +repage -format '%#' info:)
  [ "$a" != "$b" ]
}
fail() { echo "FAIL: $*" >&2; exit 1; }

new_game() { ask_and_deal; }

# "Bestzeiten", moved so that its "Ok" (332, 452 in it) stands over the
# table's point (x, y), and a double-click there: the first click closes it.
double_click_ok_over() {
  xdotool mousemove --window "$WID" 168 504 click 1
  local hid; hid=$(shown "^Highscores - Top 30$" || true)
  [ -n "$hid" ] || fail "no best-time window"
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  xdotool windowmove --sync "$hid" $(( X + $1 - 332 )) $(( Y + $2 - 452 ))
  sleep 0.5
  xdotool mousemove --window "$hid" 332 452 click --repeat 2 --delay 100 1
  gone "^Highscores - Top 30$" || fail "\"Ok\" left the best-time window open"
  sleep 0.5
}

# 1. Column 2 clicked (the ace selected), then the double-click on "Ok" over
#    the bare table: nothing changes, the selection stays.
new_game
xdotool mousemove --window "$WID" "$(card_x 2)" "$(card_y 2)" click 1
sleep 0.5
table selected
double_click_ok_over 420 400
table after_bare
[ "$(changed selected after_bare)" = 0 ] ||
  fail "the second press on the bare table changed $(changed selected after_bare) pixels"
echo "ok: \"Ok\" double-clicked over the bare table leaves the ace selected where it is"

# 1b. The same with the best-time window open first, its "Ok" over the bare
#     table right of column 2, and the click on the ace just before the
#     double-click on "Ok", all within a double-click's time: the second press
#     still belongs to the bare table under it, not to the ace.
new_game
xdotool mousemove --window "$WID" 168 504 click 1
hid=$(shown "^Highscores - Top 30$" || true)
[ -n "$hid" ] || fail "no best-time window"
eval "$(xdotool getwindowgeometry --shell "$WID")"
xdotool windowmove --sync "$hid" $(( X + 700 - 332 )) $(( Y + 400 - 452 ))
sleep 0.5
xdotool mousemove --window "$WID" "$(card_x 2)" "$(card_y 2)" click 1 \
  mousemove --window "$hid" 332 452 click --repeat 2 --delay 60 1
gone "^Highscores - Top 30$" || fail "\"Ok\" left the best-time window open"
sleep 0.5
table after_quick
[ "$(changed selected after_quick)" = 0 ] ||
  fail "a click on the ace and a quick double-click on \"Ok\" are not the ace selected: $(changed selected after_quick) pixels differ"
echo "ok: a click on the ace and at once a double-click on \"Ok\" leave the ace selected where it is"

# 2. The same over column 3's Herz 4: one click there, which lays nothing (an
#    ace does not go onto a 4) and selects column 3 instead: the table is the
#    one a single click on column 3 after a deal shows, the ace where it was.
double_click_ok_over "$(card_x 3)" "$(card_y 3)"
table after_column
new_game
xdotool mousemove --window "$WID" "$(card_x 3)" "$(card_y 3)" click 1
sleep 0.5
table column_3
[ "$(changed column_3 after_column)" = 0 ] ||
  fail "the second press on column 3 is not one click there: $(changed column_3 after_column) pixels differ"
echo "ok: \"Ok\" double-clicked over column 3 is one click there: column 3 selected, no card moved"

# 3. The player's own double-click on the ace sends it to its foundation.
new_game
table dealt
xdotool mousemove --window "$WID" "$(card_x 2)" "$(card_y 2)" click --repeat 2 --delay 80 1
sleep 0.5
table ace_sent
foundation_changed dealt ace_sent || fail "a double-click on the ace did not send it to the foundation"
echo "ok: a double-click on the ace sends it to the foundation"

# 4. Two quick clicks on two columns are two clicks: the first selects column
#    1's Karo 6, the second, on column 3's Herz 4, lays nothing there and
#    selects column 3.
new_game
xdotool mousemove --window "$WID" "$(card_x 1)" "$(card_y 1)" click 1 \
  mousemove --window "$WID" "$(card_x 3)" "$(card_y 3)" click 1
sleep 0.5
table two_columns
[ "$(changed column_3 two_columns)" = 0 ] ||
  fail "two quick clicks on columns 1 and 3 are not two clicks: $(changed column_3 two_columns) pixels differ"
echo "ok: two quick clicks on two columns move nothing and select the second"
