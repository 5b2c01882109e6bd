#!/usr/bin/env bash
# Sets up a Debian 12 machine for the game: installs the Debian packages that
# are missing (nothing is downloaded from anywhere else), then configures and
# builds. Sourced by tools/play.sh and tools/test.sh.
#   setup_game BUILD_DIR [cmake options...]
set -euo pipefail

DOPPEL_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libx11-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xdotool x11-utils imagemagick fonts-liberation2 valgrind dpkg-dev lintian desktop-file-utils appstream)

install_missing_packages() {
  local missing=() p
  for p in "${DOPPEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo apt-get update -qq && sudo apt-get install -y -qq "${missing[@]}"
  else
    echo "These Debian packages are missing and cannot be installed without root or sudo:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    echo "Run that line as root, then run this command again." >&2
    exit 1
  fi
}

setup_game() {
  local build=$1; shift
  install_missing_packages
  local top; top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
}
