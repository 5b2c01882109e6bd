#!/usr/bin/env bash
# --help and --version answer on standard output and end the program before
# any window: with no display to reach, a game that tried to open one would
# fail. A text that cannot be written is a failure, not a success.
#   command_line_test.sh GAME VERSION
set -uo pipefail
game=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$game" "$@"; }

out=$(run --help) || fail "--help ended with $?"
grep -q '^Aufruf: doppelpatience' <<<"$out" || fail "--help printed: $out"
grep -q -- '--version' <<<"$out" || fail "--help names no --version"
grep -q -- '-platform' <<<"$out" || fail "--help names no Qt option"
out=$(run -h) || fail "-h ended with $?"
grep -q '^Aufruf: doppelpatience' <<<"$out" || fail "-h printed: $out"
# Qt's arguments before it change nothing.
out=$(run -style windows --version) || fail "--version ended with $?"
[ "$(head -n 1 <<<"$out")" = "doppelpatience $version" ] || fail "--version printed: $out"
grep -qx 'Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.' <<<"$out" ||
  fail "--version names no licence: $out"
echo "ok: --help, -h and --version (with the licence) print and end"

# In English on request, and only in a language the game has.
out=$(run --language en --help) || fail "--language en --help ended with $?"
grep -q '^Usage: doppelpatience \[--language LANGUAGE\]' <<<"$out" || fail "--language en --help printed: $out"
out=$(run --help --language=de) || fail "--help --language=de ended with $?"
grep -q '^Aufruf: doppelpatience \[--language SPRACHE\]' <<<"$out" || fail "--language=de --help printed: $out"
for bad in "--language fr" "--language" "--language="; do
  err=$(run $bad --help 2>&1 >/dev/null) && fail "$bad was taken"
  [ $? -eq 2 ] || fail "$bad ended with $?, not 2"
  grep -q 'es gibt: de, en' <<<"$err" || fail "$bad said: $err"
done
echo "ok: --language en and de choose the language of --help; another language ends with 2"

run --version >/dev/full 2>/dev/null && fail "--version into a full disk reported success"
echo "ok: an unwritable answer ends with failure"
# Without those two, the game goes on to open its window: on X11 it cannot
# here; told by -platform to draw off screen, it runs until it is stopped.
run -reverse >/dev/null 2>&1 && fail "without --help the game did not try to open a window"
timeout 5 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$game" -platform offscreen -reverse \
  >/dev/null 2>&1
rc=$?
[ "$rc" = 124 ] || fail "with -platform offscreen the game ended with $rc instead of running"
echo "ok: other arguments go to Qt and start the game"
