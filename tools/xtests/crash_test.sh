#!/usr/bin/env bash
# The best-time file survives a game killed in the middle of writing it: the
# built game in a real X server deals new games in a loop and is killed with
# SIGKILL the moment its temporary file appears, RUNS times (50 unless told),
# at the first, second or third deal of its run in turn. After every kill the
# file must be a whole list holding every deal that finished, and the only
# temporary file left may be the one of the run just killed: the next run's
# first write removes it.
#   crash_test.sh GAME_DIR KILLER WORK_DIR [RUNS]
source "$(dirname "$0")/lib.sh"
game=$1 killer=$2 work=$3 runs=${4:-50}
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp -r "$game" "$work/game"
dir="$work/game"
# A list with a best time, so a lost or damaged file would show.
{
  printf '95,"Vorher","1. Jan 2020 10:00"\r\n'
  for i in $(seq 2 10); do printf '0," "," "\r\n'; done
  printf '0,0\r\n'
  for i in $(seq 11 30); do printf '0," "," "\r\n'; done
} >"$dir/highscore.scr"
games=$("$killer" check "$dir/highscore.scr") || fail "the seed list is not whole"
start_x

# The first window whose title matches, once it is up; empty after SECONDS.
window() {
  local id end=$(( $(date +%s%N) + $2 * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.02
  done
}

inside=0
for run in $(seq "$runs"); do
  deals=$(( (run - 1) % 3 + 1 ))
  "$killer" run "$dir" "$deals" "$dir/doppelpatience" >"$work/kill.txt" 2>"$work/game.log" &
  KPID=$!
  WID=$(window "$DOPPEL_MAIN_TITLE" 20)
  [ -n "$WID" ] || { cat "$work/game.log" >&2; fail "run $run: the game's window did not appear"; }
  # "neues Spiel" has the focus at start and again after each deal; Enter
  # asks "Neues Spiel?", whose box takes the next Enter as Yes. An Enter that
  # came before the window took keys is given again.
  while kill -0 "$KPID" 2>/dev/null; do
    xdotool windowfocus --sync "$WID" key Return 2>/dev/null || break
    box=$(window "^Doppelpatience$" 2)
    [ -n "$box" ] || continue
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || continue
    # The box goes, the deal is written (or the game is killed).
    for _ in $(seq 100); do
      kill -0 "$KPID" 2>/dev/null || break
      xdotool search --onlyvisible --name "^Doppelpatience$" >/dev/null 2>&1 || break
      sleep 0.01
    done
  done
  wait "$KPID" || { cat "$work/game.log" >&2; fail "run $run: the game was not killed at a temporary file"; }
  killed=$(sed -n 's/^pid //p' "$work/kill.txt")
  [ "$(tail -n 1 "$work/kill.txt")" = inside ] && inside=$((inside + 1))

  now=$("$killer" check "$dir/highscore.scr") || fail "run $run: the file is not a whole list"
  # The deals before the killed one are stored; the killed one may be too.
  [ "$now" -ge $((games + deals - 1)) ] && [ "$now" -le $((games + deals)) ] ||
    fail "run $run: $now games stored after $games and $deals deals"
  sed -n 1p "$dir/highscore.scr" | grep -q '^95,"Vorher",' || fail "run $run: place 1 was lost"
  games=$now
  for left in "$dir"/highscore.scr.tmp-*; do
    [ -e "$left" ] || continue
    pid=${left##*.tmp-} pid=${pid%%-*}
    [ "$pid" = "$killed" ] || fail "run $run: $(basename "$left") is older than this run"
  done
done
echo "ok: $runs kills, $inside of them inside the replace; the file was whole every time ($games games)"
