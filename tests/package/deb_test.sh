#!/usr/bin/env bash
# The Debian package as a packager and a player meet it: the package that
# build_test.sh built (source and binary, by dpkg-buildpackage -us -uc from a
# clean copy of the tree, as an ordinary user), lintian finds no error in the
# .changes, apt would install
# it with its dependencies, its licence is stated where a distribution looks,
# and its files stand where Debian keeps a game's and a desktop looks for
# them: the program in /usr/games, its pictures and help text in the
# architecture-independent doppelpatience-data, in /usr/lib only the sound
# library the game loads where sounds are wanted. Then the game, unpacked
# with dpkg-deb -x, runs as an ordinary user with a fresh home under Xvfb:
# every window carries the icon, a game is dealt, and the best-time list goes
# to the player's own data folder, because the program folder belongs to root.
#   deb_test.sh SOURCE_DIR BUILD_DIR WORK_DIR VERSION   (BUILD_DIR: build_test.sh's WORK_DIR)
source "$1/tools/xtests/lib.sh"
top=$1 built=$(realpath -m "$2") work=$(realpath -m "$3") version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# What the ordinary user must reach (the package, the unpacked tree, the home)
# lies in a folder of its own under /tmp: the build folder may sit where only
# root may go, as a clone in /root (mode 0700) does.
pub=$(mktemp -d /tmp/doppel-deb.XXXXXX)
chmod 755 "$pub"
trap 'cleanup; rm -rf "$pub"' EXIT

[ -f "$built/deb.path" ] || fail "no package was built (package_build)"
deb=$built/out/$(basename "$(cat "$built/deb.path")")
[ -f "$deb" ] || fail "$deb is missing"
arch=$(dpkg --print-architecture)
data_deb=$built/out/doppelpatience-data_${version}_all.deb
[ -f "$data_deb" ] || fail "no doppelpatience-data_${version}_all.deb beside the program's package"
# The Debian version is the game's own: the package is the project's (native).
[ "$(basename "$deb")" = "doppelpatience_${version}_$arch.deb" ] ||
  fail "the package is called $(basename "$deb"), the game's version is $version"
changes=$built/out/doppelpatience_${version}_$arch.changes
grep -qx "Architecture: source all $arch" "$changes" || fail "the .changes holds no source and binary: $(grep Architecture "$changes")"
grep -q ' doppelpatience_[^ ]*\.dsc$' "$changes" || fail "no source package in the .changes"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "no dependency on Qt Widgets: $depends"
grep -q 'libc6 (>=' <<<"$depends" || fail "no versioned dependency on the C library: $depends"
grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "no dependency on Qt's platform plugins: $depends"
grep -q 'libpulse0' <<<"$depends" || fail "no dependency on the sound server's client library: $depends"
grep -q "doppelpatience-data (= $version)" <<<"$depends" ||
  fail "no dependency on its own version of the pictures: $depends"
[ "$(dpkg-deb -f "$data_deb" Multi-Arch)" = foreign ] || fail "doppelpatience-data is not Multi-Arch: foreign"
echo "ok: $(basename "$deb") and its source package, Depends: $depends"

# Source and binary: no error, and nothing at all about the licence, the
# machine-readable copyright file or the AppStream data.
lintian --fail-on error "$changes" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
grep -E '^[EW]:' "$work/lintian.log" || true
! grep -Ei '^[EWI]: .*(copyright|dep5|licen[cs]e|appstream|metainfo)' "$work/lintian.log" ||
  fail "lintian finds fault with the licence or the AppStream data"
echo "ok: lintian reports no error"

# The licence: the GPL's full text in the tree, as Debian ships it.
cmp -s "$top/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL version 3"

# apt resolves the package and its dependencies (simulated, as an ordinary user).
cp "$deb" "$pub/doppelpatience.deb" && cp "$data_deb" "$pub/doppelpatience-data.deb" &&
  chmod 644 "$pub"/*.deb
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  apt-get install -s "$pub/doppelpatience.deb" "$pub/doppelpatience-data.deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt would not install the package"; }
grep -q "^Inst doppelpatience ($version " "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt installs no doppelpatience"; }
grep -q "^Inst doppelpatience-data ($version " "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt installs no doppelpatience-data"; }
echo "ok: apt would install it"

root=$pub/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$data_deb" "$root"
program=$root/usr/games
[ -f "$program/doppelpatience" ] && [ ! -L "$program/doppelpatience" ] && [ -x "$program/doppelpatience" ] ||
  fail "no program in /usr/games"
[ "$(ls "$program")" = doppelpatience ] || fail "/usr/games holds more than the program: $(ls "$program")"
! dpkg-deb -c "$deb" | grep -q ' \./usr/share/games/' || fail "pictures in the architecture's own package"
[ -z "$(dpkg-deb -c "$data_deb" | awk '{print $6}' | grep -Ev '^\./(usr/(share/((games|doc|lintian)/.*)?)?)?$')" ] ||
  fail "doppelpatience-data holds more than the pictures, its documents and its lintian override: $(dpkg-deb -c "$data_deb")"
[ "$(cd "$root" && find usr/lib -type f 2>/dev/null)" = usr/lib/games/doppelpatience/libdoppelpatience-sound.so ] ||
  fail "/usr/lib holds more or less than the sound library: $(cd "$root" && find usr/lib 2>/dev/null)"
data=$root/usr/share/games/doppelpatience
[ "$(ls "$data" | grep -Ec '^(Herz|Pick|Karo|Kreuz)_([1-9]|10|B|D|K)\.bmp$')" = 52 ] || fail "not 52 card faces"
for f in Help.rtf Leer.bmp Back_ganz.bmp Back_verdeckt.bmp zeiger.bmp diddle.jpg skull.gif doppelpatience.png \
    Ton_Karte.wav Ton_Gewonnen.wav; do
  [ -f "$data/$f" ] || fail "$f is missing in /usr/share/games/doppelpatience"
done
[ ! -e "$data/icons" ] || fail "the icon theme landed in the data folder"
desktop=$root/usr/share/applications/doppelpatience.desktop
grep -qx 'Exec=/usr/games/doppelpatience' "$desktop" || fail "desktop entry: $(grep Exec "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
grep -q '^Keywords=.*cards;' "$desktop" && ! grep -q '^Keywords=.*Karten' "$desktop" ||
  fail "the entry's Keywords= are not English: $(grep '^Keywords=' "$desktop")"
grep -q '^Keywords\[de\]=.*Kartenspiel;' "$desktop" ||
  fail "the entry has no German Keywords[de]=: $(grep '^Keywords' "$desktop")"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli rejects $(basename "$metainfo")"; }
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "AppStream: $(grep project_license "$metainfo")"
grep -Eqx '  <metadata_license>(FSFAP|CC0-1.0)</metadata_license>' "$metainfo" ||
  fail "AppStream: $(grep metadata_license "$metainfo")"
for n in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${n}x${n}/apps/doppelpatience.png
  [ "$(identify -format '%wx%h' "$icon")" = "${n}x${n}" ] || fail "no ${n}x${n} icon"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/doppelpatience.svg" || fail "no scalable icon"
# English is the default manual page, German its translation in de/.
for page in "man/man6 SYNOPSIS" "man/de/man6 ÜBERSICHT"; do
  read -r dir heading <<<"$page"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/$dir/doppelpatience.6.gz" \
    >"$work/man.txt" 2>"$work/man.log" || fail "$dir/doppelpatience.6.gz does not render"
  [ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "$dir/doppelpatience.6.gz: warnings"; }
  grep -q "^$heading" "$work/man.txt" || fail "$dir/doppelpatience.6.gz is not the page in its language"
  # The page's words in one line: man breaks a long path at its hyphen.
  tr -s ' \n' '  ' <"$work/man.txt" | sed 's/\xe2\x80\x90 //g' >"$work/man.line"
  grep -qF '~/.local/share/doppelpatience/highscore.scr' "$work/man.line" ||
    fail "$dir says nowhere where the best times are kept"
  grep -qF 'highscore.scr.lock' "$work/man.line" || fail "$dir does not name the lock file"
  grep -qF '/usr/share/games/doppelpatience/' "$work/man.line" || fail "$dir does not say where the pictures are"
done
[ ! -e "$root/usr/share/man/en" ] || fail "an English page in man/en beside the default one"
copyright=$root/usr/share/doc/doppelpatience/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -A2 -x 'Files: \*' "$copyright" | grep -qx 'License: GPL-3+' || fail "the copyright file names no GPL-3+"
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
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "$DOPPEL_MAIN_TITLE" | head -n 1 || true)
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
