#!/usr/bin/env bash
# The game in English in a real X server, read as a player reads it: the
# context menu's "Sprache: English" kept for the next start and said so in
# English; then the English table, its "New game?" box, the best-time window
# with its statistics and the help, each screenshot read back by tesseract.
# The screenshots stay in WORK_DIR (docs/english/ holds copies of them).
#   english_test.sh GAME_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"
game=$1 work=$2
mkdir -p "$work"
rm -rf "$work/config"
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The words tesseract reads on a window's screenshot, enlarged three times
# for its small print.
read_words() {
  convert "$1" -resize 300% -colorspace Gray "$work/ocr.png"
  tesseract "$work/ocr.png" - -l eng 2>/dev/null | tr '\n' ' '
}
# One line of a window read alone: a button's caption inside its edge, or the
# status line (light on the table, so turned dark on light first).
read_line() {
  convert "$1" -crop "$2" +repage -resize 500% -colorspace Gray ${3:-} -bordercolor white -border 20 \
    "$work/ocr.png"
  tesseract "$work/ocr.png" - -l eng --psm 7 2>/dev/null | tr '\n' ' '
}
expect_line() {
  local got; got=$(read_line "$1" "$2" "${4:-}")
  grep -qiF -- "$3" <<<"$got" || fail "\"$3\" not read at $2, but: $got"
  echo "ok: $(basename "$1" .png) reads \"$3\""
}
expect_words() {
  local file=$1 what=$2 words; shift 2
  words=$(read_words "$file")
  local w
  for w in "$@"; do
    grep -qiF -- "$w" <<<"$words" || fail "$what: \"$w\" not read in: $words"
  done
  echo "ok: $what reads: $*"
}

start_x
start_game "$game" "$work"

# --- the German game offers English as the context menu's last entry.
xdotool windowfocus --sync "$WID"
xdotool key shift+F10
sleep 0.5
xdotool key Up Return
BOX=$(shown "^Doppelpatience$" || true)
[ -n "$BOX" ] || fail "choosing the language said nothing"
sleep 0.3
import -window "$BOX" "$work/language_box.png"
expect_words "$work/language_box.png" "the box after \"Sprache: English\"" "English from its next start"
xdotool windowfocus --sync "$BOX"
xdotool key Return
gone "^Doppelpatience$" || fail "the box stays open"
grep -qx 'Sprache=en' "$XDG_CONFIG_HOME/doppelpatience/optionen.conf" ||
  fail "the choice is not kept: $(cat "$XDG_CONFIG_HOME/doppelpatience/optionen.conf")"
echo "ok: \"Sprache: English\" is kept in optionen.conf"
# The running game stays German until its next start.
xdotool search --onlyvisible --name "zehn Reihen" >/dev/null || fail "the running game changed its title"
kill "$GPID"; wait "$GPID" 2>/dev/null || true; GPID=""

# --- the next start speaks English.
DOPPEL_MAIN_TITLE="^Doppelpatience V1\.6 - two packs, ten columns, eight foundations$" start_game "$game" "$work"
xdotool key F2
BOX=$(shown "^Doppelpatience$" || true)
[ -n "$BOX" ] || fail "F2 asked nothing"
sleep 0.3
import -window "$BOX" "$work/new_game_box.png"
expect_words "$work/new_game_box.png" "the new-game box" "New game?" "Yes" "No"
xdotool windowfocus --sync "$BOX"
xdotool key Return
gone "^Doppelpatience$" || fail "the question stays open"
sleep 0.5
shot "$work/table.png"
expect_line "$work/table.png" 77x13+10+498 "New game"
expect_line "$work/table.png" 77x13+130+498 "Best times"
expect_line "$work/table.png" 45x13+258+498 "Help"
expect_line "$work/table.png" 69x13+594+498 "Quit"
# "turn" in the status line's small print reads as "tum" as often as not.
expect_line "$work/table.png" 160x17+340+494 "Round 1:" "-threshold 30% -negate"
expect_line "$work/table.png" 160x17+340+494 "3 cards" "-threshold 30% -negate"

xdotool mousemove --window "$WID" 168 504 click 1
HID=$(shown "^Best times - top 30$" || true)
[ -n "$HID" ] || fail "no best-time window under its English title"
sleep 0.5
import -window "$HID" "$work/best_times.png"
expect_words "$work/best_times.png" "the best-time window's statistics" "Games 1 Won:" "This run 1 Won: 0"
expect_line "$work/best_times.png" 89x17+12+444 "Clear"
expect_line "$work/best_times.png" 81x17+292+444 "OK"
xdotool windowfocus --sync "$HID"
xdotool key Escape
gone "^Best times - top 30$" || fail "Esc left the best-time window open"

xdotool windowfocus --sync "$WID"
xdotool key F1
HELP=$(shown "^Help$" || true)
[ -n "$HELP" ] || fail "F1 showed no help under its English title"
sleep 0.5
import -window "$HELP" "$work/help.png"
expect_words "$work/help.png" "the help" "A patience with two packs" "The keys in brief" "The aim"
