#!/usr/bin/env bash
# One whole game in a real X server, played through X input by a player that
# sees only the screen, then "Beenden": the process must be gone and the
# best-time file must hold one more game, in the file's own format.
#   play_test.sh PLAYER GAME_DIR DATA_DIR WORK_DIR
source "$(dirname "$0")/../../tools/xtests/lib.sh"
player=$1 game=$2 data=$3 work=$4
rm -rf "$work"
mkdir -p "$work/shots"
start_x
start_game "$game" "$work"
[ ! -e "$work/game/highscore.scr" ] || { echo "FAIL: the fresh folder has a best-time file" >&2; exit 1; }
"$player" "$WID" "$data" "$work/shots"

for _ in $(seq 50); do
  kill -0 "$GPID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$GPID" 2>/dev/null; then echo "FAIL: the game still runs after Beenden" >&2; exit 1; fi
echo "ok: the program ended"

# The expected file: places 1 to 10 empty, the counter line, places 11 to 30.
counters="1,0"
grep -qx won "$work/shots/result.txt" && counters="1,1"
expected="$work/expected.scr"
: >"$expected"
for i in $(seq 1 30); do
  if [ "$i" = 1 ] && [ "$counters" = "1,1" ]; then
    # A first win takes place 1 with the name the player typed; its time and
    # date are the game's, so only the name is checked.
    line=$(sed -n 1p "$work/game/highscore.scr" | tr -d '\r')
    case "$line" in [1-9]*,\"e2e\",\"*\") ;; *) echo "FAIL: place 1 is $line" >&2; exit 1 ;; esac
    printf '%s\r\n' "$line" >>"$expected"
  else
    printf '0," "," "\r\n' >>"$expected"
  fi
  [ "$i" = 10 ] && printf '%s\r\n' "$counters" >>"$expected"
done
if ! cmp "$expected" "$work/game/highscore.scr"; then
  echo "FAIL: highscore.scr differs from the expected file" >&2
  od -c "$work/game/highscore.scr" | head -20 >&2
  exit 1
fi
echo "ok: highscore.scr holds GamesTotal 1 ($counters)"
cp "$work/game/highscore.scr" "$work/shots/"
