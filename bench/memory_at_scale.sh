#!/usr/bin/env bash
# The game's peak memory (VmHWM) at a device pixel ratio (QT_SCALE_FACTOR)
# beside its floor (bench/memory_floor: a bare Qt program holding the table's
# pictures at the screen's own pixels while it shows them), both driven alike
# in one private X server: at the start, after a deal, and after 17 turns of
# the stock (each a card not shown before on the waste).
#   memory_at_scale.sh GAME_PROGRAM RATIO SCREEN [FLOOR_PROGRAM] [RUNS]
#   (e.g. ... build-rel/game/doppelpatience 4 3400x2200x24 build-rel/bench/memory_floor 3)
# Without FLOOR_PROGRAM the game alone is measured. Medians of RUNS (1), game
# and floor alternating; the ratio is the median of game/floor per pair.
set -euo pipefail
game=$(realpath "$1") ratio=$2
export XVFB_SCREEN=$3
floor=${4:+$(realpath "$4")} runs=${5:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/xtests/lib.sh"
work=$(mktemp -d)
trap 'cleanup; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
start_x
export QT_SCALE_FACTOR=$ratio

hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
# The stock's middle, at (700, 56) of the layout, in the screen's pixels.
stock_x=$(awk -v r="$ratio" 'BEGIN {print int(700 * r)}')
stock_y=$(awk -v r="$ratio" 'BEGIN {print int(56 * r)}')
turn_stock() {  # PID WINDOW
  local i
  for i in $(seq 17); do
    xdotool mousemove --window "$2" "$stock_x" "$stock_y" click 1
    sleep 0.3
  done
  sleep 2
}
stop() {  # PID
  kill "$1" 2>/dev/null || true
  local i
  for i in $(seq 100); do [ -e "/proc/$1" ] || break; sleep 0.05; done
}

run_game() {
  local start dealt turned
  start_game "$(dirname "$game")" "$work"
  start=$(hwm "$GPID")
  # "neues Spiel" has the focus: Return, then Return again for "Ja".
  xdotool key --window "$WID" Return
  sleep 1
  xdotool key Return
  sleep 2
  dealt=$(hwm "$GPID")
  shot "$work/game-dealt.png"
  turn_stock "$GPID" "$WID"
  turned=$(hwm "$GPID")
  shot "$work/game-turned.png"
  stop "$GPID"
  GPID=""
  echo "$start $dealt $turned"
}

run_floor() {
  local pid win start dealt turned
  (cd / && exec "$floor" "$(dirname "$game")" >/dev/null 2>&1) &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Memory floor$' | head -n 1)
  sleep 0.5
  start=$(hwm "$pid")
  xdotool windowfocus --sync "$win" key Return
  sleep 2
  dealt=$(hwm "$pid")
  turn_stock "$pid" "$win"
  turned=$(hwm "$pid")
  shot_window "$win" "$work/floor-turned.png"
  stop "$pid"
  echo "$start $dealt $turned"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >"$work/game.txt"; : >"$work/floor.txt"
for i in $(seq "$runs"); do
  run_game >>"$work/game.txt"
  [ -n "$floor" ] && run_floor >>"$work/floor.txt"
done
printf 'ratio %s, peak RSS (KiB), medians of %s\n' "$ratio" "$runs"
printf '%-22s %10s %10s %7s\n' when game floor ratio
row() {
  local name=$1 col=$2 g f r="" fm=""
  g=$(awk "{print \$$col}" "$work/game.txt" | median)
  if [ -n "$floor" ]; then
    fm=$(awk "{print \$$col}" "$work/floor.txt" | median)
    r=$(paste "$work/game.txt" "$work/floor.txt" | awk -v c="$col" '{printf "%.3f\n", $c / $(c+3)}' | median)
  fi
  printf '%-22s %10s %10s %7s\n' "$name" "$g" "$fm" "$r"
}
row "at start" 1
row "after a deal" 2
row "after 17 stock turns" 3
