#!/usr/bin/env bash
# The Debian package as a packager and a player meet it: built by tools/deb.sh,
# lintian finds no error, apt would install it with its dependencies, and its
# files stand where a desktop looks for them. Then the game, unpacked with
# dpkg-deb -x, runs as an ordinary user with a fresh home under Xvfb: every
# window carries the icon, a game is dealt, and the best-time list goes to the
# player's own data folder, because the program folder belongs to root.
#   deb_test.sh SOURCE_DIR WORK_DIR
source "$1/tools/xtests/lib.sh"
top=$1 work=$(realpath -m "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work"
# What the ordinary user must reach (the package, the unpacked tree, the home)
# lies in a folder of its own under /tmp: the build folder may sit where only
# root may go, as a clone in /root (mode 0700) does.
pub=$(mktemp -d /tmp/doppel-deb.XXXXXX)
chmod 755 "$pub"
trap 'cleanup; rm -rf "$pub"' EXIT

deb=$(DOPPEL_JOBS=4 "$top/tools/deb.sh" "$work/build" 2>"$work/deb.log") ||
  { cat "$work/deb.log" >&2; fail "tools/deb.sh could not build the package"; }
[ "$(basename "$deb")" = "doppelpatience_1.6-1_$(dpkg --print-architecture).deb" ] ||
  fail "the package is called $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "no dependency on Qt Widgets: $depends"
grep -q 'libc6 (>=' <<<"$depends" || fail "no versioned dependency on the C library: $depends"
echo "ok: $(basename "$deb"), Depends: $depends"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
grep -E '^[EW]:' "$work/lintian.log" || true
echo "ok: lintian reports no error"

# apt resolves the package and its dependencies (simulated, as an ordinary user).
cp "$deb" "$pub/doppelpatience.deb" && chmod 644 "$pub/doppelpatience.deb"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  apt-get install -s "$pub/doppelpatience.deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt would not install the package"; }
grep -q '^Inst doppelpatience (1.6-1' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt installs no doppelpatience"; }
echo "ok: apt would install it"

root=$pub/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/lib/doppelpatience
[ -x "$program/doppelpatience" ] || fail "no program in /usr/lib/doppelpatience"
[ "$(ls "$program" | grep -Ec '^(Herz|Pick|Karo|Kreuz)_([1-9]|10|B|D|K)\.bmp$')" = 52 ] || fail "not 52 card faces"
for f in Help.rtf Leer.bmp Back_ganz.bmp Back_verdeckt.bmp zeiger.bmp diddle.jpg skull.gif doppelpatience.png; do
  [ -f "$program/$f" ] || fail "$f is missing beside the program"
done
[ ! -e "$program/icons" ] || fail "the icon theme landed in the program folder"
[ "$(readlink "$root/usr/games/doppelpatience")" = ../lib/doppelpatience/doppelpatience ] ||
  fail "/usr/games/doppelpatience does not lead to the program"
desktop=$root/usr/share/applications/doppelpatience.desktop
grep -qx 'Exec=/usr/games/doppelpatience' "$desktop" || fail "desktop entry: $(grep Exec "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli rejects $(basename "$metainfo")"; }
for n in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${n}x${n}/apps/doppelpatience.png
  [ "$(identify -format '%wx%h' "$icon")" = "${n}x${n}" ] || fail "no ${n}x${n} icon"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/doppelpatience.svg" || fail "no scalable icon"
for page in man/man6 man/en/man6; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/$page/doppelpatience.6.gz" \
    >"$work/man.txt" 2>"$work/man.log" || fail "$page/doppelpatience.6.gz does not render"
  [ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "$page/doppelpatience.6.gz: warnings"; }
  grep -q 'highscore.scr' "$work/man.txt" || fail "$page says nowhere where the best times are kept"
done
[ -f "$root/usr/share/doc/doppelpatience/copyright" ] || fail "no copyright file"
echo "ok: the package's files"

# An ordinary player with a home of their own; the program folder is root's.
home=$pub/home
mkdir -p "$home"
chown nobody:nogroup "$home"
start_x
(cd "$home" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
   env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
   "$root/usr/games/doppelpatience" >"$work/game.log" 2>&1) &
GPID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "^Doppelpatience V1.6" | head -n 1 || true)
[ -n "$WID" ] || { cat "$work/game.log" >&2; fail "the unpacked game's window did not appear"; }
sleep 0.5
box=$(xdotool search --onlyvisible --name "^Doppelpatience$" || true)
[ -z "$box" ] || fail "the unpacked game reports missing pictures"
# The desktop entry's name as the window's class, and the icon on the window.
xprop -id "$WID" WM_CLASS | grep -q '"doppelpatience"' || fail "window class: $(xprop -id "$WID" WM_CLASS)"
has_icon "$WID" || fail "the main window has no 48x48 icon"
echo "ok: the unpacked game runs as an ordinary user, its window carries the icon"

# "Hilfe" opens the help window, which carries the icon as well.
xdotool mousemove --window "$WID" 280 504 click 1
help=$(timeout 10 xdotool search --sync --onlyvisible --name "^Hilfe$" | head -n 1 || true)
[ -n "$help" ] || fail "the help window did not open"
has_icon "$help" || fail "the help window has no icon"
# Out of the way again (there is no window manager here to close it).
xdotool windowunmap --sync "$help"
# "neues Spiel" asks first; the question box carries the icon too.
xdotool mousemove --window "$WID" 48 504 click 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^Doppelpatience$" | head -n 1 || true)
[ -n "$box" ] || fail "no question before the deal"
has_icon "$box" || fail "the message box has no icon"
echo "ok: the help window and the message box carry the icon"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
shot "$work/deal.png"
[ "$(pixel "$work/deal.png" 700 56)" != "0,64,0" ] || fail "no game was dealt"
echo "ok: a game is dealt"

list=$home/.local/share/doppelpatience/highscore.scr
for _ in $(seq 50); do [ -f "$list" ] && break; sleep 0.1; done
[ ! -e "$program/highscore.scr" ] || fail "the ordinary player wrote into the program folder"
[ -f "$list" ] || fail "no best-time list in the player's data folder ($list)"
[ "$(wc -l <"$list")" = 31 ] || fail "the list in the player's data folder has $(wc -l <"$list") lines"
echo "ok: the best-time list is kept in the player's data folder"
