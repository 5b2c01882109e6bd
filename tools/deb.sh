#!/usr/bin/env bash
# Builds the Debian package as a distribution does: dpkg-buildpackage -us -uc
# on the source package in debian/, in a clean copy of the tree in a temporary
# folder (tools/source_tree.sh says which files), so that the clone stays as it
# was. Into OUT_DIR go the source package (.dsc, .tar.xz), the binary packages
# (.deb, and the debug symbols' -dbgsym .deb), the .buildinfo and the .changes;
# the path of the .deb is printed, dpkg-buildpackage's output goes to standard
# error.
#   tools/deb.sh [OUT_DIR]      (default: build-deb in the clone)
# DOPPEL_JOBS (default: every processor) sets DEB_BUILD_OPTIONS' parallel=N,
# unless the caller's DEB_BUILD_OPTIONS names one; nocheck there leaves the
# tests out. SOURCE_DATE_EPOCH, unless the caller sets it, is the time of the
# last commit in a git clone, and elsewhere (a source package unpacked) the
# date of the newest entry in debian/changelog, as dpkg sets it: the same
# commit gives the same bytes from any folder and any clone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/build-deb}")
source "$top/tools/setup.sh"
source "$top/tools/source_tree.sh"
install_missing_packages "${DOPPEL_PLAY_PACKAGES[@]}" "${DOPPEL_DEB_PACKAGES[@]}"

options=${DEB_BUILD_OPTIONS:-}
[[ " $options " == *" parallel="* ]] || options="$options parallel=${DOPPEL_JOBS:-$(nproc)}"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/doppelpatience-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/doppelpatience-$version
copy_source_tree "$top" "$src"

if [ -z "${SOURCE_DATE_EPOCH:-}" ] && is_clone_top "$top"; then
  SOURCE_DATE_EPOCH=$(last_commit_time "$top")
  export SOURCE_DATE_EPOCH
fi

(cd "$src" && DEB_BUILD_OPTIONS=${options# } dpkg-buildpackage -us -uc) >&2
mkdir -p "$out"
rm -f "$out"/doppelpatience_* "$out"/doppelpatience-dbgsym_* "$out"/doppelpatience-data_*
find "$work" -maxdepth 1 -type f -name 'doppelpatience*' -exec mv -t "$out" {} +
ls "$out/doppelpatience_${version}_$(dpkg --print-architecture).deb"
