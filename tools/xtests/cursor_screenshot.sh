#!/usr/bin/env bash
# The keyboard cursor in a real X server, at 1x and at 2x: the built game is
# played with X key presses (F2, Enter on "Neues Spiel?", the arrow and digit keys); the
# frame must stand around the whole of column 3 and around the waste, in black,
# light blue and black, and leave every strip of the column and the selection
# pointer as they are without it; a mouse click puts it away and leaves the
# table as it was before the first arrow key. The screenshots stay in WORK_DIR.
#   cursor_screenshot.sh GAME_DIR WORK_DIR
game=$1 work=$2
export XVFB_SCREEN=2048x1280x24
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$work"

black="0,0,0"
blue="0,224,255"
status=0

# The frame around a slot given in pixels at 1x (left top width height): on
# each side, from the outside in, a pixel of black, three of blue, one of black.
check_frame() {
  local file=$1 what=$2 left=$3 top=$4 width=$5 height=$6 s=$7
  local midy=$(( (top + height / 2) * s )) midx=$(( (left + width / 2) * s ))
  local right=$(( left + width )) bottom=$(( top + height ))
  local checks=(
    "$(( (left - 5) * s )) $midy $black black outside on the left"
    "$(( (left - 4) * s )) $midy $blue blue on the left"
    "$(( (left - 1) * s - 1 )) $midy $blue blue on the left, inner pixel"
    "$(( (left - 1) * s )) $midy $black black inside on the left"
    "$(( right * s )) $midy $black black inside on the right"
    "$(( (right + 3) * s )) $midy $blue blue on the right"
    "$(( (right + 5) * s - 1 )) $midy $black black outside on the right"
    "$midx $(( (top - 5) * s )) $black black outside above"
    "$midx $(( (top - 3) * s )) $blue blue above"
    "$midx $(( (top - 1) * s )) $black black inside above"
    "$midx $(( (bottom + 2) * s )) $blue blue below"
    "$midx $(( (bottom + 5) * s - 1 )) $black black outside below"
  )
  local c x y want rest
  for c in "${checks[@]}"; do
    read -r x y want rest <<<"$c"
    expect_pixel "$file" "$x" "$y" "$want" "$what: $rest" || status=1
  done
}

# The same pixels in an area (WxH+X+Y) of two screenshots.
same_area() {
  local a=$1 b=$2 area=$3 what=$4 diff
  convert "$a" -crop "$area" +repage "$work/area_a.png"
  convert "$b" -crop "$area" +repage "$work/area_b.png"
  diff=$(compare -metric AE "$work/area_a.png" "$work/area_b.png" null: 2>&1 || true)
  if [ "$diff" = "0" ]; then
    echo "ok: $what as without the frame"
  else
    echo "FAIL: $what: $diff pixels differ from the table without the frame" >&2
    status=1
  fi
}

for s in 1 2; do
  export QT_SCALE_FACTOR=$s
  dir="$work/${s}x"
  start_game "$game" "$dir"
  xdotool windowfocus --sync "$WID"
  xdotool key F2
  box=$(shown "^Doppelpatience$" || true)
  [ -n "$box" ] || { echo "FAIL: F2 asked no question" >&2; exit 1; }
  echo "ok: ${s}x: F2 asks"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  gone "^Doppelpatience$" || { echo "FAIL: the message box stays open" >&2; exit 1; }
  # The dealt table is on the screen once the stock shows its back and the
  # box's place is table green again.
  for i in $(seq 50); do
    sleep 0.2
    shot "$dir/dealt.png"
    [ "$(pixel "$dir/dealt.png" $(( 700 * s )) $(( 56 * s )))" != "0,64,0" ] &&
      [ "$(pixel "$dir/dealt.png" $(( 420 * s )) $(( 400 * s )))" = "0,64,0" ] && break
  done

  # Column 3 after the deal: seven face-down strips from (168, 120), the
  # exposed card below them at (168, 176), 72 x 96 pixels at 1x. The frame
  # stands around the whole column, 72 x 152.
  xdotool windowfocus --sync "$WID"
  xdotool key Right Right Right
  sleep 0.5
  shot "$work/cursor_column_${s}x.png"
  check_frame "$work/cursor_column_${s}x.png" "${s}x column 3" 168 120 72 152 "$s"
  same_area "$dir/dealt.png" "$work/cursor_column_${s}x.png" \
    "$(( 72 * s ))x$(( 152 * s ))+$(( 168 * s ))+$(( 120 * s ))" "${s}x: every strip of column 3"

  # K selects the column: the pointer above it (at (182, 96), 45 x 24) stands
  # in front of the frame's upper side; down its middle, opaque from its stem
  # to its tip, it is as it is once the frame is gone.
  xdotool key k
  sleep 0.5
  shot "$work/cursor_pointer_${s}x.png"
  xdotool mousemove --window "$WID" $(( 420 * s )) $(( 400 * s )) click 1
  sleep 0.5
  shot "$dir/pointer_alone.png"
  same_area "$dir/pointer_alone.png" "$work/cursor_pointer_${s}x.png" \
    "${s}x$(( 22 * s + 1 ))+$(( 204 * s ))+$(( 96 * s ))" "${s}x: the pointer over column 3"
  # The cursor back on column 3, the column deselected.
  xdotool key Up k

  # The waste at (744, 8): 0 jumps to column 10, Up to the waste above it.
  xdotool key 0 Up
  sleep 0.5
  shot "$work/cursor_waste_${s}x.png"
  check_frame "$work/cursor_waste_${s}x.png" "${s}x waste" 744 8 72 96 "$s"

  # A click on the bare table puts the cursor away: the table is again what
  # it was before the first arrow key (the clock below it runs on).
  xdotool mousemove --window "$WID" $(( 420 * s )) $(( 400 * s )) click 1
  sleep 0.5
  shot "$dir/clicked.png"
  crop="$(( 822 * s ))x$(( 480 * s ))+0+0"
  convert "$dir/dealt.png" -crop "$crop" +repage "$dir/dealt_table.png"
  convert "$dir/clicked.png" -crop "$crop" +repage "$dir/clicked_table.png"
  diff=$(compare -metric AE "$dir/dealt_table.png" "$dir/clicked_table.png" null: 2>&1 || true)
  if [ "$diff" = "0" ]; then
    echo "ok: ${s}x: after a mouse click the table is as before the first arrow key"
  else
    echo "FAIL: ${s}x: after a mouse click $diff pixels of the table differ from before the cursor" >&2
    status=1
  fi
  kill "$GPID" 2>/dev/null || true
  wait "$GPID" 2>/dev/null || true
  GPID=""
done
exit $status
