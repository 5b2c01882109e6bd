#!/usr/bin/env bash
# Instructions from exec to the first paint, counted by callgrind, for the
# game and the floor in one private X server. The count repeats from run to
# run, unlike a time.
#   callgrind_startup.sh GAME_PROGRAM [FLOOR] [OUT_DIR]
# GAME_PROGRAM is the game of a build configured with
#   -DDOPPEL_QUIT_AFTER_FIRST_PAINT=ON -DCMAKE_BUILD_TYPE=Release
# (it quits right after its first paint); the floor runs with
# --quit-after-paint. FLOOR is the floor's folder, built here into a temporary
# folder, or its program already built; without it (or given as ""),
# FLOOR_DIR or ../shared/bench/floor beside the project. OUT_DIR keeps the
# callgrind files and the most costly functions of each (callgrind_annotate).
set -euo pipefail
game=$1 out=${3:-/tmp/callgrind-startup}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/xtests/lib.sh"
source "$here/floor.sh"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'cleanup; rm -rf "$tmp"' EXIT
floor=$(floor_program "${2:-}" "$tmp/floor-build")
cp -r "$(dirname "$game")" "$tmp/game"
# One server for both programs (started with -noreset by lib.sh).
start_x

count() {
  local name=$1; shift
  (cd / && valgrind --tool=callgrind --callgrind-out-file="$out/$name.callgrind" "$@" \
     >"$out/$name.log" 2>&1)
  callgrind_annotate "$out/$name.callgrind" >"$out/$name.self.txt" 2>/dev/null
  callgrind_annotate --inclusive=yes "$out/$name.callgrind" >"$out/$name.inclusive.txt" 2>/dev/null
  awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}' "$out/$name.self.txt"
}

g=$(count game "$tmp/game/$(basename "$game")")
f=$(count floor "$floor" --quit-after-paint)
awk -v g="$g" -v f="$f" 'BEGIN {
  printf "%-34s %14s %14s %7s %7s\n", "measure", "game", "floor", "ratio", "target"
  printf "%-34s %14d %14d %7.3f %7s\n", "instructions exec to first paint", g, f, g / f, "1.05" }'
echo "callgrind files and annotations in $out"
