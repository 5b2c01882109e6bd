#!/usr/bin/env bash
# Builds the Debian package doppelpatience_<version>-1_<arch>.deb and prints its
# path: a release build of the game alone with Debian's hardening flags,
# installed under /usr (program folder /usr/lib/doppelpatience, launcher
# /usr/games/doppelpatience), packed by CPack with the dependencies that
# dpkg-shlibdeps finds.
#   tools/deb.sh [BUILD_DIR]      (default: build-deb; the .deb lands in it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-deb}
source "$top/tools/setup.sh"
install_missing_packages "${DOPPEL_PLAY_PACKAGES[@]}" "${DOPPEL_DEB_PACKAGES[@]}"
jobs=${DOPPEL_JOBS:-$(nproc)}
# All of Debian's hardening, immediate binding included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

# Given as cache values, not through CXXFLAGS and LDFLAGS, so that a build
# folder configured before takes them too.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOPPEL_DEBIAN=ON \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$jobs" --target doppelpatience >/dev/null
rm -f "$build"/doppelpatience_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/doppelpatience_*.deb
