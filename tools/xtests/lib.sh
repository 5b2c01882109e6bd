# Shared helpers of the real-window tests: a private X server, the game in a
# fresh program folder, screenshots and pixel reads through one held X
# connection (the test build's x_grab, named in DOPPEL_X_GRAB; ImageMagick's
# import and convert where it is not given).
#   source lib.sh; start_x [XVFB_OPTION...]; start_game GAME_DIR WORK_DIR; shot NAME; shot_window ID NAME
#   pixel FILE X Y; picture_size FILE; has_icon WINDOW; shown TITLE_REGEX; gone TITLE_REGEX
#   start_wm (the window manager named in DOPPEL_WM, if any); ask_and_deal ("neues Spiel", Enter)
set -euo pipefail

# The title of the game's main window, as xdotool's --name matches it; in the
# environment for the scripts these tests start (the screen reader's clients).
export DOPPEL_MAIN_TITLE="^Doppelpatience V1\.6"

XPID=""
GPID=""
GRAB_PID=""
WMPID=""
cleanup() {
  [ -n "$GPID" ] && kill "$GPID" 2>/dev/null || true
  [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null || true
  [ -n "$GRAB_PID" ] && kill "$GRAB_PID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
}
trap cleanup EXIT

start_x() {
  # Xvfb picks a free display itself and names it, so tests that start at the
  # same moment never share a server. Arguments go to Xvfb as they are.
  # -noreset: a server that resets whenever its last client goes refuses the
  # next game started a moment after one was killed ("could not connect").
  local fifo; fifo=$(mktemp -u /tmp/doppel-xvfb.XXXXXX)
  mkfifo "$fifo"
  # XVFB_SCREEN: a larger screen for a window at a device pixel ratio above 1.
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset "$@" 3>"$fifo" >/dev/null 2>&1 &
  XPID=$!
  local n=""
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || { echo "no X server could be started" >&2; return 1; }
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && { start_grab; return 0; }
    sleep 0.1
  done
  echo "the X server on $DISPLAY does not answer" >&2
  return 1
}

# With DOPPEL_WM set (openbox), that window manager on the server, once it
# has taken the screen: it names itself on the root window then.
start_wm() {
  [ -n "${DOPPEL_WM:-}" ] || return 0
  "$DOPPEL_WM" >/dev/null 2>&1 &
  WMPID=$!
  local i
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
}

# "neues Spiel" (at 48, 504), then Enter on its question: a fresh deal.
ask_and_deal() {
  xdotool mousemove --window "$WID" 48 504 click 1
  local box; box=$(shown "^Doppelpatience$" || true)
  [ -n "$box" ] || { echo "FAIL: no question before the deal" >&2; return 1; }
  xdotool windowfocus --sync "$box"
  xdotool key Return
  gone "^Doppelpatience$" || { echo "FAIL: the question stays open" >&2; return 1; }
  sleep 0.5
}

# x_grab beside the server, for the whole test: every screenshot and pixel
# read is one line to it and one back.
start_grab() {
  [ -n "${DOPPEL_X_GRAB:-}" ] || return 0
  coproc GRAB { exec "$DOPPEL_X_GRAB"; }
  GRAB_PID=$GRAB_PID
}

# One request to x_grab; its answer on standard output, false on "FAIL".
grab() {
  local answer
  printf '%s\n' "$*" >&"${GRAB[1]}"
  IFS= read -r answer <&"${GRAB[0]}" || { echo "x_grab is gone" >&2; return 1; }
  case "$answer" in FAIL*) echo "$answer" >&2; return 1 ;; esac
  echo "$answer"
}

# Copies the program folder and starts the game from it; waits for its window.
start_game() {
  local game=$1 work=$2
  rm -rf "$work/game"
  mkdir -p "$work"
  cp -r "$game" "$work/game"
  (cd / && exec env -u QT_QPA_PLATFORM "$work/game/doppelpatience" >"$work/game.log" 2>&1) &
  GPID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name "$DOPPEL_MAIN_TITLE" | head -n 1)
  [ -n "$WID" ] || { echo "the game's window did not appear" >&2; cat "$work/game.log" >&2; return 1; }
  sleep 0.5
}

# The id of the first visible window whose title matches, once it is up
# (within ten seconds); empty, and false, if none came.
shown() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [ -n "$id" ] && echo "$id"
}

# True once no visible window has a title that matches (within five seconds).
gone() {
  local i
  for i in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The window's client area as a PNG.
# True once the window carries a 48x48 icon as its first picture: the game
# sets it a moment after the first paint, so this waits up to five seconds.
# Only the first picture's width and height are read, so no pipe is cut short.
has_icon() {
  local i
  for i in $(seq 50); do
    [[ "$(xprop -len 16 -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null)" == "_NET_WM_ICON = 48, 48"* ]] && return 0
    sleep 0.1
  done
  return 1
}

# The game's window as a PNG.
shot() {
  shot_window "$WID" "$1"
}

# Any window as a PNG.
shot_window() {
  if [ -n "$GRAB_PID" ]; then grab shot "$1" "$2" >/dev/null; else import -window "$1" "$2"; fi
}

# "r,g,b" of one pixel.
pixel() {
  if [ -n "$GRAB_PID" ]; then grab pixel "$1" "$2" "$3"; return; fi
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# "WIDTHxHEIGHT" of a picture.
picture_size() {
  if [ -n "$GRAB_PID" ]; then grab size "$1"; return; fi
  identify -format '%wx%h' "$1"
}

expect_pixel() {
  local file=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(pixel "$file" "$x" "$y")
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: pixel ($x,$y) is $got, expected $want" >&2
    return 1
  fi
  echo "ok: $what"
}
