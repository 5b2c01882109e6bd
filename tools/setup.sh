#!/usr/bin/env bash
# Sets up a Debian 12 machine for the game: installs the Debian packages that
# are missing (nothing is downloaded from anywhere else), then configures and
# builds. Sourced by tools/play.sh, tools/test.sh, tools/long-runs.sh, tools/fuzz.sh and tools/deb.sh.
#   setup_play BUILD_DIR [cmake options...]   what playing needs, the game alone
#   setup_game BUILD_DIR [cmake options...]   also everything the tests and benchmarks need
#   build_fuzz BUILD_DIR [targets...]         the fuzz targets, with clang (after setup_game)
set -euo pipefail

# Building and running the game: the compiler, CMake, Ninja, Qt's development
# files (they bring the X platform plugin along), the font that stands in
# for the layout's fonts, Qt's Linguist tools, which compile the game's
# translations, Qt's own translations (its menus and key names in German),
# and the sound server's client library, which the game's sound library
# plays its sounds through.
DOPPEL_PLAY_PACKAGES=(g++ cmake ninja-build qt6-base-dev fonts-liberation2 qt6-l10n-tools
  qt6-translations-l10n libpulse-dev)
# Building the Debian package on top: dpkg-buildpackage, which insists on
# build-essential, debhelper, and what the package's build needs for the tests
# it runs (debian/control's Build-Depends).
DOPPEL_DEB_PACKAGES=(dpkg-dev build-essential debhelper libgtest-dev fonts-liberation2)
# The tests and benchmarks on top: GoogleTest, Google Benchmark, clang with
# its fuzzer runtime (clang alone does not bring it) for the fuzz targets, a private X server with input and screenshots, valgrind, a
# Wayland compositor with Qt's Wayland platform, FUSE for a file system without
# flock; the Debian package's checkers; the accessibility bus, Orca and a
# window manager for the screen-reader tests; tesseract with its English and
# German data, which reads the cards' ranks; a PulseAudio server with a
# null sink and its tools, on which the sounds' latency is measured; the X
# session library, for the logout test's session manager.
DOPPEL_TEST_PACKAGES=(pkg-config libx11-dev libsm-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-utils
  imagemagick valgrind weston qt6-wayland fuse3 libfuse3-dev
  lintian desktop-file-utils appstream man-db
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca openbox
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-deu
  pulseaudio pulseaudio-utils)

#   install_missing_packages PACKAGE...
install_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  # The packages name everything they need; what Debian merely recommends
  # beside them (desktop themes, documentation tools) is left out.
  local install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing the missing Debian packages: ${missing[*]}"
    apt-get update -qq && "${install[@]}"
  elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    echo "Installing the missing Debian packages with sudo: ${missing[*]}"
    sudo apt-get update -qq && sudo "${install[@]}"
  else
    # A fresh system's package lists are empty: the install needs the update.
    echo "These Debian packages are missing and cannot be installed without root or sudo:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "Run that line as root, then run this command again." >&2
    exit 1
  fi
}

#   build_game BUILD_DIR [cmake options...]
build_game() {
  local build=$1; shift
  local top; top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

setup_play() {
  install_missing_packages "${DOPPEL_PLAY_PACKAGES[@]}"
  build_game "$@"
}

build_fuzz() {
  local build=$1; shift
  local top; top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DDOPPEL_FUZZ=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" ${1:+--target "$@"}
}

setup_game() {
  install_missing_packages "${DOPPEL_PLAY_PACKAGES[@]}" "${DOPPEL_DEB_PACKAGES[@]}" "${DOPPEL_TEST_PACKAGES[@]}"
  build_game "$@"
}
