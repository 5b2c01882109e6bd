#!/usr/bin/env bash
# The desktop's logout as the game receives it: a session manager speaking the
# X session protocol (the test's session_manager) asks the game, on Qt's X11
# platform in a private X server, to save itself for a shutdown. Once with a
# new game's write held back by another process's lock (freed 2 s later, within
# the game's bound), once with the name box of a win open: the list must hold
# the game, and the win with the name typed, when the game has ended.
#   logout_test.sh RUNNER SESSION_MANAGER DATA_FOLDER WORK_FOLDER
# RUNNER is the set-up runner (best_time_setup_run), which plays steps read
# from its standard input. Run as root, the game and the other process run as
# the ordinary user nobody, as a player's game does. The cases run in a folder
# under /tmp with a copy of the runner, which nobody can reach where the build
# lies in root's own home; their files are copied to WORK_FOLDER at the end.
source "$(dirname "$0")/lib.sh"
runner=$1 manager=$2 data=$3 kept=$4
start_x
work=$(mktemp -d /tmp/doppel-logout.XXXXXX)
chmod 0755 "$work"
cp "$runner" "$work/runner"
chmod 0755 "$work/runner"
runner=$work/runner
# What the cases left, for a look after a failure; the pipes are not copied.
keep_cases() {
  rm -rf "$kept" && mkdir -p "$kept"
  (cd "$work" && find . -mindepth 1 -maxdepth 1 -type d -exec cp -r --no-preserve=mode {} "$kept/" \; 2>/dev/null) || true
  find "$kept" -type p -delete 2>/dev/null || true
  rm -rf --one-file-system "$work"
}

# The player's processes: nobody where the test runs as root.
as_player=()
if [ "$(id -u)" -eq 0 ] && [ -x /usr/bin/setpriv ]; then
  as_player=(/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

SMPID="" RUNPID="" LOCKPID=""
end_case() {
  exec 7>&- 8>&- || true
  for pid in $RUNPID $SMPID $LOCKPID; do kill "$pid" 2>/dev/null || true; done
  SMPID="" RUNPID="" LOCKPID=""
}
trap 'end_case; keep_cases; cleanup' EXIT

# Until FILE holds the line TEXT at least COUNT times (default once), at most 20 s.
wait_line() {
  local file=$1 text=$2 count=${3:-1} i
  for i in $(seq 200); do
    [ "$(grep -cxF -- "$text" "$file" 2>/dev/null || true)" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "FAIL: no \"$text\" in $file:" >&2
  cat "$file" >&2
  return 1
}

# Line N of the list, without its line end.
list_line() { sed -n "$2p" "$1" | tr -d '\r'; }

# A fresh program folder and home for case NAME, the session manager and the
# game started, the game registered with the manager.
start_case() {
  dir="$work/$1"
  rm -rf "$dir"
  mkdir -p "$dir/spiel" "$dir/home" "$dir/runtime"
  chmod 0700 "$dir/runtime"
  cp -r "$data"/. "$dir/spiel/"
  list="$dir/spiel/highscore.scr"
  [ ${#as_player[@]} -eq 0 ] || chown -R 65534:65534 "$dir/spiel" "$dir/home" "$dir/runtime"
  mkfifo "$dir/to_manager" "$dir/to_game"
  # The manager's sockets open to the player, as a desktop's are to its user.
  (umask 0 && exec "$manager") <"$dir/to_manager" >"$dir/manager.out" 2>&1 &
  SMPID=$!
  exec 7>"$dir/to_manager"
  local i address=""
  for i in $(seq 100); do
    address=$(head -n 1 "$dir/manager.out" 2>/dev/null || true)
    [ -n "$address" ] && break
    sleep 0.1
  done
  [ -n "$address" ] || { echo "FAIL: the session manager gave no address" >&2; return 1; }
  "${as_player[@]}" env -u QT_QPA_PLATFORM HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
    XDG_DATA_HOME="$dir/home/.local/share" XDG_RUNTIME_DIR="$dir/runtime" \
    SESSION_MANAGER="$address" QT_LOGGING_RULES='qt.qpa.*=false' \
    "$runner" "$dir/spiel" - <"$dir/to_game" >"$dir/game.out" 2>"$dir/game.err" &
  RUNPID=$!
  exec 8>"$dir/to_game"
  wait_line "$dir/manager.out" registered
}

# The game ends by itself after the logout, within 20 s, and well.
game_ends() {
  local i
  for i in $(seq 200); do
    kill -0 "$RUNPID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$RUNPID" 2>/dev/null; then
    echo "FAIL: the game still runs after the logout" >&2
    return 1
  fi
  local status=0
  wait "$RUNPID" || status=$?
  RUNPID=""
  [ "$status" -eq 0 ] || { echo "FAIL: the game ended with $status" >&2; cat "$dir/game.err" >&2; return 1; }
  if grep -q "still running" "$dir/game.out"; then
    echo "FAIL: the logout did not end the game" >&2
    return 1
  fi
}

expect_line() {
  local got; got=$(list_line "$list" "$1")
  [ "$got" = "$2" ] || { echo "FAIL ($3): line $1 of the list is '$got', not '$2'" >&2; return 1; }
}

# 1. A write held back by another process's lock when the logout comes.
start_case held_write
echo deal >&8
wait_line "$dir/game.out" done
"${as_player[@]}" flock -x "$list.lock" sleep 2 &
LOCKPID=$!
for i in $(seq 100); do flock -n "$list.lock" true 2>/dev/null || break; sleep 0.05; done
echo deal >&8
wait_line "$dir/game.out" done 2
expect_line 11 "1,0" "the second new game waits for the lock"
echo idle >&8
echo logout >&7
game_ends
expect_line 11 "2,0" "the held-back new game is stored"
end_case

# 2. The name box of a win open when the logout comes.
start_case name_box
echo deal >&8
wait_line "$dir/game.out" done
echo "win-open:30:Anna" >&8
wait_line "$dir/game.out" "name box open: Anna"
echo logout >&7
game_ends
expect_line 1 '30,"Anna","3. Dez 2026 9:07"' "the win keeps its place and name"
expect_line 11 "1,1" "the win is counted"
end_case
echo "logout: both cases stored"
