#!/usr/bin/env bash
# "An Fenster anpassen" in the built game under a real X server with a window
# manager (openbox): maximised, the whole table fills the window at the largest
# size that fits, centred, and a click on the stock where it shows now turns
# cards; dragged small, the window stops at the smallest legible size and still
# shows the whole table; without the choice, a larger window moves nothing.
# The game opens whole on the screen, also where the desktop's scale
# (QT_SCALE_FACTOR) would make the layout larger than the screen.
#   fit_test.sh GAME_DIR WORK_DIR SCREEN (e.g. 1366x768)
source "$(dirname "$0")/lib.sh"
game=$1 work=$2 screen=$3
mkdir -p "$work"
start_x -screen 0 "${screen}x24"
scale=${QT_SCALE_FACTOR:-1}
screen_w=${screen%x*} screen_h=${screen#*x}

# openbox with one key of our own to maximise, as a player's double-click on
# the title bar does; it ends with the X server.
sed 's#<keyboard>#<keyboard><keybind key="W-Up"><action name="ToggleMaximize"/></keybind>#' \
  /etc/xdg/openbox/rc.xml >"$work/openbox-rc.xml"
openbox --config-file "$work/openbox-rc.xml" >/dev/null 2>&1 &
for i in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

export XDG_CONFIG_HOME="$work/config"
options="$XDG_CONFIG_HOME/doppelpatience/optionen.conf"
mkdir -p "$(dirname "$options")"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The client area's size and place, once it stops changing.
geometry() {
  local last="" now i
  for i in $(seq 30); do
    now=$(xwininfo -id "$WID" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
      /Width:/ {w=$2} /Height:/ {h=$2} END {print w, h, x, y}')
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
  done
  read -r W H X Y <<<"$now"
}
# Where the layout's twips stand in the window for a table fitted to W x H:
# the scale (of the screen's pixels) and the centring margin.
fitted() {
  read -r S OX OY < <(awk -v w="$W" -v h="$H" 'BEGIN {
    s = w / 822; if (h / 520 < s) s = h / 520
    tw = int(822 * s + 0.5); th = int(520 * s + 0.5)
    printf "%.6f %d %d\n", s, int((w - tw) / 2), int((h - th) / 2) }')
}
# The window pixel of a layout place (twips) at scale S and margin OX, OY.
at() { awk -v t="$1" -v s="$S" -v o="$2" 'BEGIN { printf "%d", t / 15 * s + o }'; }
green="0,64,0"
deal() {
  xdotool key --window "$WID" F2
  # The question comes when it comes: a slow machine is slow to show it.
  local box; box=$(shown "^Doppelpatience$" || true)
  [ -n "$box" ] || fail "no question after F2"
  xdotool windowfocus --sync "$box" key Return
  gone "^Doppelpatience$" || fail "the question stays open"
  sleep 0.7
}

# --- the window opens whole on the screen ------------------------------------
printf 'AnFensterAnpassen=1\n' >"$options"
start_game "$game" "$work"
geometry
frame=$(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r fl fr ft fb <<<"${frame:-0 0 0 0}"
(( X - fl >= 0 && Y - ft >= 0 && X + W + fr <= screen_w && Y + H + fb <= screen_h )) ||
  fail "the window ${W}x${H} at $X,$Y with its frame ($frame) leaves the ${screen} screen"
echo "ok: at a desktop scale of $scale the window ${W}x${H} opens whole on the screen"
deal
shot "$work/opened.png"

# --- maximised: the table fills the window, centred --------------------------
xdotool key --window "$WID" super+Up
sleep 1
geometry
(( W > screen_w - 20 )) || fail "not maximised: ${W}x${H}"
fitted
shot "$work/maximised.png"
# Stock (9960, 120, 1080 x 1440) and waste (11160, 120) where the fitted table has them.
sx=$(at 10500 "$OX") sy=$(at 840 "$OY")
[ "$(pixel "$work/maximised.png" "$sx" "$sy")" != "$green" ] || fail "no stock at $sx,$sy"
if (( OX > 4 )); then
  expect_pixel "$work/maximised.png" $((OX / 2)) $((H / 2)) "$green" "the margin left of the table"
fi
# The buttons' row: "Beenden" (8880, 7440, 1095 x 255) at the bottom, scaled.
bx=$(at 9427 "$OX") by=$(at 7567 "$OY")
[ "$(pixel "$work/maximised.png" "$bx" "$by")" != "$green" ] || fail "no Beenden at $bx,$by"
echo "ok: maximised to ${W}x${H}, the table at $S times its layout, margin $OX,$OY"
wx=$(at 11220 "$OX") wy=$(at 840 "$OY")
xdotool mousemove $((X + sx)) $((Y + sy)) click 1
sleep 0.7
shot "$work/maximised-turned.png"
expect_pixel "$work/maximised-turned.png" "$wx" "$wy" "255,255,255" \
  "a click on the stock where it shows turns a card onto the waste"

# --- dragged small: no smaller than legible, the whole table in it -----------
xdotool key --window "$WID" super+Up
sleep 0.5
xdotool windowsize "$WID" 300 200
sleep 1
geometry
min_w=$(awk -v r="$scale" 'BEGIN { v = 822 * 0.75; printf "%d", (v == int(v) ? v : int(v) + 1) }')
(( W >= min_w && W <= min_w + 3 )) || fail "dragged small the window is ${W}x${H}, expected about $min_w wide"
fitted
shot "$work/small.png"
bx=$(at 9427 "$OX") by=$(at 7567 "$OY")
[ "$(pixel "$work/small.png" "$bx" "$by")" != "$green" ] || fail "no Beenden at $bx,$by when small"
echo "ok: dragged small, the window stops at ${W}x${H} with the whole table"
kill "$GPID"; wait "$GPID" 2>/dev/null || true; GPID=""

# --- without the choice resizing moves nothing -------------------------------
printf 'AnFensterAnpassen=0\n' >"$options"
start_game "$game" "$work"
deal
geometry
shot "$work/fixed-before.png"
read -r w0 h0 <<<"$(identify -format '%w %h' "$work/fixed-before.png")"
# The same pixels as before in the table's own place, the clock's left out
# (from 10440, 7320 to the corner: it may tick between two shots).
S=$(awk -v w="$w0" 'BEGIN { printf "%.6f", w / 822 }') OX=0 OY=0
clock="rectangle $(at 10440 0),$(at 7320 0) $w0,$h0"
# How many pixels of the table's own place differ between two shots.
table_differs() {
  convert "$1" -crop "${w0}x${h0}+0+0" +repage -fill black -draw "$clock" "$1.masked.png"
  convert "$2" -crop "${w0}x${h0}+0+0" +repage -fill black -draw "$clock" "$2.masked.png"
  compare -metric AE "$1.masked.png" "$2.masked.png" null: 2>&1 || true
}
# A slow machine may still be drawing the deal: the table once it has stood
# still for a moment.
for _ in $(seq 20); do
  sleep 0.3
  shot "$work/fixed-again.png"
  [ "$(table_differs "$work/fixed-before.png" "$work/fixed-again.png")" = "0" ] && break
  mv "$work/fixed-again.png" "$work/fixed-before.png"
done
xdotool windowsize "$WID" $((screen_w - 60)) $((screen_h - 80))
sleep 1
geometry
(( W > w0 )) || fail "the window did not grow: ${W}x${H}"
# The resized window repainted, within ten seconds on a slow machine.
for _ in $(seq 20); do
  shot "$work/fixed-after.png"
  differ=$(table_differs "$work/fixed-before.png" "$work/fixed-after.png")
  [ "$differ" = "0" ] && break
  sleep 0.5
done
[ "$differ" = "0" ] || fail "without the choice the table changed on resize ($differ pixels)"
expect_pixel "$work/fixed-after.png" $((W - 5)) $((H / 2)) "$green" "green right of the unmoved table"
echo "ok: without the choice the table stays as it was in a larger window"
