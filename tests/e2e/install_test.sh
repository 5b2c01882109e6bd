#!/usr/bin/env bash
# "cmake --install" into a fresh prefix lays out the program folder, the
# launcher, the desktop entry, the icons, the AppStream data and the manual
# pages, and the desktop's own validators accept the entry and the data. The
# launcher, started from another folder, runs the game from its real folder:
# its pictures are drawn and the best-time file is written beside the program.
#   install_test.sh BUILD_DIR PREFIX
source "$(dirname "$0")/../../tools/xtests/lib.sh"
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
dir="$prefix/lib/doppelpatience"
[ -x "$dir/doppelpatience" ] || fail "no program in $dir"
for f in Help.rtf Leer.bmp Back_ganz.bmp Back_verdeckt.bmp zeiger.bmp diddle.jpg skull.gif \
         Herz_1.bmp Kreuz_K.bmp Pick_10.bmp doppelpatience.png Ton_Karte.wav Ton_Gewonnen.wav \
         libdoppelpatience-sound.so; do
  [ -f "$dir/$f" ] || fail "$f is missing beside the program"
done
[ "$(ls "$dir" | grep -Ec '^(Herz|Pick|Karo|Kreuz)_([1-9]|10|B|D|K)\.bmp$')" = 52 ] || fail "not 52 card faces"
[ -L "$prefix/bin/doppelpatience" ] || fail "bin/doppelpatience is not a symlink"
[ "$(readlink -f "$prefix/bin/doppelpatience")" = "$(readlink -f "$dir/doppelpatience")" ] ||
  fail "bin/doppelpatience does not lead to the program"
desktop="$prefix/share/applications/doppelpatience.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/doppelpatience" "$desktop" || fail "desktop entry: $(grep Exec "$desktop")"
grep -qx "Icon=doppelpatience" "$desktop" || fail "desktop entry names no icon"
grep -qx "Type=Application" "$desktop" || fail "desktop entry is no application"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
grep -q '^Keywords=.*card game;' "$desktop" || fail "desktop entry: $(grep Keywords "$desktop")"
grep -q '^Keywords\[de\]=.*Kartenspiel;' "$desktop" || fail "desktop entry: $(grep Keywords "$desktop")"
for n in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${n}x${n}/apps/doppelpatience.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${n}x${n}" ] || fail "the ${n}x${n} icon is missing"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/doppelpatience.svg" ] || fail "no scalable icon"
[ ! -e "$dir/icons" ] || fail "the icon theme landed in the program folder"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"
grep -q '<launchable type="desktop-id">doppelpatience.desktop</launchable>' "$metainfo" ||
  fail "the AppStream data does not name the desktop entry"
for page in man6 de/man6; do
  gzip -t "$prefix/share/man/$page/doppelpatience.6.gz" || fail "no manual page in $page"
done
# Installed from a clone, the game brings its licence along.
cmp -s "$prefix/share/doc/doppelpatience/COPYING" /usr/share/common-licenses/GPL-3 ||
  fail "no GPL beside the copyright file"
grep -qx 'License: GPL-3+' "$prefix/share/doc/doppelpatience/copyright" || fail "no copyright file"
echo "ok: layout"

start_x
mkdir -p "$prefix/elsewhere"
(cd "$prefix/elsewhere" && exec env -u QT_QPA_PLATFORM "$prefix/bin/doppelpatience" >"$prefix/game.log" 2>&1) &
GPID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "$DOPPEL_MAIN_TITLE" | head -n 1)
[ -n "$WID" ] || fail "the installed game's window did not appear"
sleep 0.5
# A missing picture would be reported in a message box before anything else.
box=$(xdotool search --onlyvisible --name "^Doppelpatience$" || true)
[ -z "$box" ] || fail "the installed game reports missing pictures"
xdotool windowfocus --sync "$WID"
xdotool key Return
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^Doppelpatience$" | head -n 1)
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do [ -f "$dir/highscore.scr" ] && break; sleep 0.1; done
[ -f "$dir/highscore.scr" ] || fail "no highscore.scr beside the installed program"
[ ! -e "$prefix/elsewhere/highscore.scr" ] || fail "highscore.scr went into the working folder"
sleep 0.5
shot "$prefix/deal.png"
# The stock shows its back: the pictures came from the program folder.
[ "$(pixel "$prefix/deal.png" 700 56)" != "0,64,0" ] || fail "the stock is not drawn"
echo "ok: the launcher runs the game from its folder"
