#!/usr/bin/env bash
# The same tree makes the same package, byte for byte, wherever it is built:
# once by build_test.sh (tools/deb.sh of a first clone, called from a working
# folder outside it, with the tests, as a developer builds it); once here by
# dpkg-buildpackage -us -uc alone in a second clone at a longer path, without
# the tests, with another umask, time zone and locale, as a distribution's
# builder might. Both as an ordinary user. The
# .deb, its -dbgsym .deb and the pictures' -data .deb must match: the file
# prefix map hides the folder, so the build id, which hashes the program, is
# the same, and every time in
# the archives is the time of the last commit (tools/deb.sh takes it from the
# clone; the second builder is handed it, as a distribution's builder hands
# over the source's time). Both clones hold the tree as it stands, changes not
# yet committed included. Outside a git clone both take debian/changelog's date.
#   reproducible_test.sh SOURCE_DIR BUILD_DIR WORK_DIR   (BUILD_DIR: build_test.sh's WORK_DIR)
set -euo pipefail
top=$1 built=$(realpath -m "$2") work=$(realpath -m "$3")
source "$top/tests/package/package_user.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
[ -f "$built/epoch" ] || fail "no package was built (package_build)"
epoch=$(cat "$built/epoch")
a=$built/out
pub=$(builder_folder)
trap 'rm -rf "$pub"' EXIT

second=$pub/b/a/much/longer/folder/for/the/second/clone/doppelpatience-$version
mkdir -p "$(dirname "$second")" && give_to_builder "$pub/b"
clone_tree "$top" "$second"
(cd "$second" &&
   SOURCE_DATE_EPOCH=$epoch TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=4"    as_builder "$pub/home" sh -c 'umask 0027 && exec dpkg-buildpackage -us -uc' >"$work/second.log" 2>&1) ||
  { tail -n 50 "$work/second.log" >&2; fail "dpkg-buildpackage could not build the second package"; }
b=$(dirname "$second")

differ=0
for deb in "doppelpatience_${version}_$arch.deb" "doppelpatience-dbgsym_${version}_$arch.deb" \
           "doppelpatience-data_${version}_all.deb"; do
  [ -f "$a/$deb" ] && [ -f "$b/$deb" ] || fail "$deb was not built twice"
  if cmp -s "$a/$deb" "$b/$deb"; then
    echo "ok: $deb is the same bytes from both clones ($(stat -c %s "$a/$deb") bytes)"
  else
    # Which member differs, for the one who must find out why.
    differ=1
    for side in a b; do dpkg-deb -R "${!side}/$deb" "$work/unpacked-$side-$deb"; done
    diff -r "$work/unpacked-a-$deb" "$work/unpacked-b-$deb" >&2 || true
    diff <(dpkg-deb -c "$a/$deb") <(dpkg-deb -c "$b/$deb") >&2 || true
    echo "FAIL: $deb differs between the two builds" >&2
  fi
done
# Every time in the program's archive is the source's time: none later.
newest=$(dpkg-deb --fsys-tarfile "$a/doppelpatience_${version}_$arch.deb" |
  TZ=UTC tar -tv --full-time | awk '{print $4 " " $5}' | sort | tail -n 1)
[ "$(date -u -d "$newest" +%s)" = "$epoch" ] ||
  fail "the newest file in the package is dated $newest, not the source's time $(date -u -d "@$epoch")"
echo "ok: the package's files are dated $newest, the source's time"
exit $differ
