#!/usr/bin/env bash
# Cards dragged as a real X server delivers the pointer (button down, motion,
# button up), on the winnable deal that every "neues Spiel" of this build
# deals: the deal's first moves made by dragging (runs onto columns, cards
# onto foundations, a waste card onto a column) show the very table that the
# same moves made by clicks show; a drag onto a column that refuses, one
# released outside the window and one while a message box is open leave the
# dealt table as it was; a move shorter than the drag distance is the click.
#   drag_test.sh GAME_DIR FIXED_DEAL_GAME WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 fixed=$2 work=$3
start_x
start_wm
rm -rf "$work"
mkdir -p "$work"
cp -r "$game" "$work/folder"
cp "$fixed" "$work/folder/doppelpatience"
start_game "$work/folder" "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The table above the clock, which runs on.
table() { shot "$work/$1.png"; convert "$work/$1.png" -crop 822x480+0+0 +repage "$work/$1-table.png"; }
# The count of differing pixels (ImageMagick 7 adds the share in brackets).
changed() {
  { compare -metric AE "$work/$1-table.png" "$work/$2-table.png" null: 2>&1 || true; } | cut -d' ' -f1
}
same() {
  local n; n=$(changed "$1" "$2")
  [ "$n" = 0 ] || fail "$3: $n pixels differ ($work/$1.png against $work/$2.png)"
  echo "ok: $3"
}

# The columns as far as the pointer needs them: face-down and face-up counts,
# from the deal (column c: 10 - c face-down cards and one face-up card).
declare -a hidden open
deal_counts() { local c; for c in $(seq 10); do hidden[c]=$(( 10 - c )); open[c]=1; done; }

new_game() {
  ask_and_deal
  deal_counts
}

# Places in the window's pixels: a column's exposed card (or its empty
# place), the deepest card of its run (its strip, when the run has more than
# one card), a foundation, the stock and the waste.
col_x() { echo $(( 8 + 80 * ($1 - 1) + 36 )); }
exposed_y() {
  if [ "${open[$1]}" -gt 0 ]; then echo $(( 120 + 8 * hidden[$1] + 16 * (open[$1] - 1) + 40 ))
  else echo 160; fi
}
deepest_y() {
  if [ "${open[$1]}" -gt 1 ]; then echo $(( 120 + 8 * hidden[$1] + 8 )); else exposed_y "$1"; fi
}
foundation_x() { col_x "$1"; }
foundation_y=56
waste_x=780 waste_y=80 stock_x=700 stock_y=56

# What the moves do to the counts.
run_moved() {
  open[$2]=$(( open[$2] + open[$1] ))
  if [ "${hidden[$1]}" -gt 0 ]; then hidden[$1]=$(( hidden[$1] - 1 )); open[$1]=1; else open[$1]=0; fi
}
card_sent() {
  if [ "${open[$1]}" -gt 1 ]; then open[$1]=$(( open[$1] - 1 ))
  elif [ "${hidden[$1]}" -gt 0 ]; then hidden[$1]=$(( hidden[$1] - 1 ))
  else open[$1]=0; fi
}

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.5; }
double_click_at() { xdotool mousemove --window "$WID" "$1" "$2" click --repeat 2 --delay 80 1; sleep 0.5; }
# Button down at (x1, y1), the pointer moved in steps to (x2, y2), button up there.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4
  xdotool mousemove --window "$WID" "$x1" "$y1" mousedown 1 sleep 0.05 \
    mousemove --window "$WID" $(( x1 + 5 )) $(( y1 + 6 )) sleep 0.05 \
    mousemove --window "$WID" $(( (x1 + x2) / 2 )) $(( (y1 + y2) / 2 )) sleep 0.05 \
    mousemove --window "$WID" "$x2" "$y2" sleep 0.05 mouseup 1
  sleep 0.5
}

# The winnable deal's first 28 steps as moves: a card sent to a foundation
# ("found c", by a double-click or a drag onto foundation 5), a waiting card
# turned ("click c"), a run moved ("run from to": two clicks or one drag),
# the exposed card of a longer run sent by its double-click ("dbl c"), the
# stock turned, and the waste's card laid on a column ("waste to").
moves=("found 2" "click 2" "run 5 6" "click 5" "run 8 3" "click 8" "run 7 8" "click 7"
  "run 8 4" "click 8" "found 8" "dbl 3" "run 4 8" "click 4" "run 4 8" "click 4"
  "stock" "stock" "stock" "stock" "waste 1")

play() {
  local how=$1 move what a b
  for move in "${moves[@]}"; do
    read -r what a b <<<"$move"
    case "$what:$how" in
      found:clicks) double_click_at "$(col_x "$a")" "$(exposed_y "$a")" ;;
      found:drags) drag "$(col_x "$a")" "$(exposed_y "$a")" "$(foundation_x 5)" "$foundation_y" ;;
      run:clicks)
        click_at "$(col_x "$a")" "$(exposed_y "$a")"
        click_at "$(col_x "$b")" "$(exposed_y "$b")" ;;
      run:drags) drag "$(col_x "$a")" "$(deepest_y "$a")" "$(col_x "$b")" "$(exposed_y "$b")" ;;
      waste:clicks) click_at "$waste_x" "$waste_y"; click_at "$(col_x "$a")" "$(exposed_y "$a")" ;;
      waste:drags) drag "$waste_x" "$waste_y" "$(col_x "$a")" "$(exposed_y "$a")" ;;
      click:*) click_at "$(col_x "$a")" "$(exposed_y "$a")" ;;
      dbl:*) double_click_at "$(col_x "$a")" "$(exposed_y "$a")" ;;
      stock:*) click_at "$stock_x" "$stock_y" ;;
    esac
    case "$what" in
      found | dbl) card_sent "$a" ;;
      run) run_moved "$a" "$b" ;;
      waste) open[a]=$(( open[a] + 1 )) ;;
    esac
  done
}

# 1. The first moves by clicks and by dragging: the same table.
new_game
play clicks
table by_clicks
new_game
table dealt
play drags
table by_drags
same by_clicks by_drags "the deal's first moves by dragging show the table of the same moves by clicks"
changed dealt by_drags | grep -qv '^0$' || fail "the drags moved nothing"

# 2. Column 3's Herz 4 onto column 2's Kreuz As: nothing goes onto an ace.
new_game
drag "$(col_x 3)" "$(exposed_y 3)" "$(col_x 2)" "$(exposed_y 2)"
table refused
same dealt refused "a card dragged onto a column that refuses goes back, nothing selected"

# 3. Released outside the window, right of it.
new_game
drag "$(col_x 3)" "$(exposed_y 3)" 900 300
table outside
same dealt outside "a card released outside the window goes back, nothing selected"

# 4. While "Neues Spiel?" is open, the ace dragged to a foundation: the box
#    takes the mouse, and No leaves the table as it was.
new_game
xdotool mousemove --window "$WID" 48 504 click 1
box=$(shown "^Doppelpatience$" || true)
[ -n "$box" ] || fail "no question before the deal"
drag "$(col_x 2)" "$(exposed_y 2)" "$(foundation_x 1)" "$foundation_y"
xdotool windowfocus --sync "$box"
xdotool key Escape
gone "^Doppelpatience$" || fail "the question stays open"
sleep 0.5
table during_box
same dealt during_box "a drag while a message box is open moves nothing"

# 5. A move of two pixels between press and release is the click: column 3
#    selected, as one click there selects it.
new_game
click_at "$(col_x 3)" "$(exposed_y 3)"
table clicked
new_game
xdotool mousemove --window "$WID" "$(col_x 3)" "$(exposed_y 3)" mousedown 1 sleep 0.05 \
  mousemove --window "$WID" $(( $(col_x 3) + 1 )) $(( $(exposed_y 3) + 1 )) sleep 0.05 mouseup 1
sleep 0.5
table short
same clicked short "a move shorter than the drag distance is the click"
changed dealt clicked | grep -qv '^0$' || fail "the click selected nothing"

# 6. The carried card follows the pointer over the bare table and leaves no
#    trail: where it was drawn a step before, the table's green shows again.
#    Let go over column 8's Kreuz 3, which refuses a Herz 4, it goes back.
green="0,64,0"
new_game
xdotool mousemove --window "$WID" "$(col_x 3)" "$(exposed_y 3)" mousedown 1 sleep 0.05 \
  mousemove --window "$WID" 300 400 sleep 0.05 mousemove --window "$WID" 400 420 sleep 0.3
shot "$work/carried_1.png"
xdotool mousemove --window "$WID" 500 420 sleep 0.05 mousemove --window "$WID" 600 420 sleep 0.3
shot "$work/carried_2.png"
xdotool mouseup 1
sleep 0.5
[ "$(pixel "$work/carried_1.png" 400 420)" != "$green" ] || fail "the carried card is not under the pointer"
expect_pixel "$work/carried_2.png" 400 420 "$green" "the carried card leaves no trail"
[ "$(pixel "$work/carried_2.png" 600 420)" != "$green" ] || fail "the carried card did not follow the pointer"
table carried_back
same dealt carried_back "the card let go over a column that refuses it is back, nothing selected"
