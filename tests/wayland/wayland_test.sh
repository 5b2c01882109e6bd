#!/usr/bin/env bash
# The built game under a real Wayland compositor: weston's headless back end,
# Qt's Wayland platform. Its window comes up on the compositor's screen at the
# layout's size with the table and the buttons, and it plays by clicks:
# "neues Spiel" opens the question, Return answers it, the table is dealt, a
# click on the stock turns cards onto the waste, "Beenden" ends the game. Every
# look is the compositor's own screenshot; the input goes in through the test's
# Qt input plugin, because the headless compositor has no seat to send it.
#   wayland_test.sh GAME_DIR PLUGIN_DIR WORK_DIR
# The real-window tests' pixel reads; the X server and the shots of lib.sh
# give way to the compositor's own below.
source "$(dirname "$0")/../../tools/xtests/lib.sh"
game=$1 work=$3
plugins=$(cd "$2" && pwd)

WPID="" GPID=""
runtime=$(mktemp -d /tmp/doppel-wayland.XXXXXX)
cleanup() {
  local pid
  for pid in $GPID $WPID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$runtime"
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work/shots"

# A runtime folder (mode 0700 from mktemp) and a socket of its own: tests that
# run at the same time each talk to their own compositor. --debug lets the
# screenshot client read the screen; without an idle time the screen never
# blanks or locks.
export XDG_RUNTIME_DIR=$runtime
socket=doppel-wayland-$$
weston --backend=headless-backend.so --use-pixman --no-config --debug --idle-time=0 \
  --socket="$socket" --width=1024 --height=768 >"$work/weston.log" 2>&1 &
WPID=$!

# shot NAME: the compositor's whole screen as $work/shots/NAME.png.
shot() {
  local dir="$runtime/shot"
  rm -rf "$dir"; mkdir "$dir"
  (cd "$dir" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1) || return 1
  local files=("$dir"/*.png)
  [ -f "${files[0]}" ] || return 1
  mv "${files[0]}" "$work/shots/$1.png"
}

# The compositor is up once its screen can be taken.
for _ in $(seq 100); do
  shot compositor && break
  kill -0 "$WPID" 2>/dev/null || { echo "FAIL: weston ended" >&2; cat "$work/weston.log" >&2; exit 1; }
  sleep 0.1
done
[ -f "$work/shots/compositor.png" ] || { echo "FAIL: weston's screen cannot be taken" >&2; exit 1; }

fifo="$runtime/input"
mkfifo "$fifo"
rm -rf "$work/game"
cp -r "$game" "$work/game"
(cd / && exec env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
  QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="doppeltestinput:$fifo" \
  "$work/game/doppelpatience" >"$work/game.log" 2>&1) &
GPID=$!
# Read and write, so opening never waits for the game to open its end.
exec 3<>"$fifo"
send() { echo "$*" >&3; }

green="0,64,0"
# The rectangle of the table's green on the screen: WxH+X+Y.
green_box() {
  convert "$1" -fill black +opaque "rgb($green)" -format '%@' info:
}

# The window comes up: the compositor shows a green table of the layout's size.
box=""
for _ in $(seq 100); do
  kill -0 "$GPID" 2>/dev/null || { echo "FAIL: the game ended" >&2; cat "$work/game.log" >&2; exit 1; }
  if shot window; then
    box=$(green_box "$work/shots/window.png")
    [ "${box%%+*}" = "822x520" ] && break
  fi
  sleep 0.1
done
[ "${box%%+*}" = "822x520" ] || { echo "FAIL: no 822x520 table on the screen (green: $box)" >&2; cat "$work/game.log" >&2; exit 1; }
left=$(echo "$box" | cut -d+ -f2) top=$(echo "$box" | cut -d+ -f3)
echo "ok: the window is up, its client area 822x520 at $left,$top (the compositor placed it)"
sleep 0.5
shot start

# looks FILE X Y is|not: whether the client area's (X, Y) is table green or not.
got=""
looks() {
  got=$(pixel "$1" $((left + $2)) $((top + $3)))
  case $4 in
    is) [ "$got" = "$green" ] ;;
    not) [ "$got" != "$green" ] ;;
  esac
}
# expect NAME X Y is|not WHAT: in the screenshot NAME.
expect() {
  if looks "$work/shots/$1.png" "$2" "$3" "$4"; then
    echo "ok: $5"
  else
    echo "FAIL: $5: ($2,$3) of the client area is $got" >&2
    return 1
  fi
}
# wait_for NAME X Y is|not WHAT: screenshots until it holds, for 5 s at most.
wait_for() {
  local tries
  for tries in $(seq 50); do
    shot "$1" && looks "$work/shots/$1.png" "$2" "$3" "$4" && { echo "ok: $5"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $5: ($2,$3) of the client area is $got after $tries looks" >&2
  return 1
}

# Places in the client area, in pixels: the middles of the stock, the waste,
# the first column's top face-down strip and the buttons used.
stock=(700 56) waste=(780 56) strip=(44 124) neues_spiel=(48 504) beenden=(628 504)
expect start "${stock[@]}" is "the stock is empty before the first game"
expect start "${strip[@]}" is "no face-down card before the first game"
expect start "${neues_spiel[@]}" not "the button \"neues Spiel\" is drawn"

# "neues Spiel": the question comes up as a window of its own, so the screen
# below the compositor's panel (its clock) changes while the table stays.
send click "${neues_spiel[@]}"
question=""
for _ in $(seq 50); do
  if shot question; then
    diff=$(compare -metric AE -extract 1024x700+0+40 "$work/shots/start.png" "$work/shots/question.png" \
      null: 2>&1 || true)
    [ "${diff%% *}" != "0" ] && { question=yes; break; }
  fi
  sleep 0.1
done
[ -n "$question" ] || { echo "FAIL: the click on \"neues Spiel\" showed nothing" >&2; cat "$work/game.log" >&2; exit 1; }
echo "ok: the click on \"neues Spiel\" brought up the question"
expect question "${stock[@]}" is "nothing is dealt while the question is open"

# Return presses "Ja", the default button: the table is dealt.
send key Return
wait_for dealt "${stock[@]}" not "the deal put the stock in its place"
expect dealt "${strip[@]}" not "the first column has its face-down cards"
expect dealt "${waste[@]}" is "the waste is empty after the deal"

# A click on the stock turns cards onto the waste.
send click "${stock[@]}"
wait_for turned "${waste[@]}" not "the click on the stock turned cards onto the waste"

# "Beenden" ends the game.
send click "${beenden[@]}"
for _ in $(seq 100); do
  kill -0 "$GPID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$GPID" 2>/dev/null; then
  echo "FAIL: the game runs on after \"Beenden\"" >&2
  exit 1
fi
rc=0
wait "$GPID" || rc=$?
GPID=""
[ "$rc" -eq 0 ] || { echo "FAIL: the game ended with status $rc" >&2; cat "$work/game.log" >&2; exit 1; }
echo "ok: \"Beenden\" ended the game"
