#!/bin/bash
# Runs a client of the accessibility bus against the game in a real X server:
# a private D-Bus session, at-spi2-core's accessibility bus in it, and the
# winnable-deal build of the game in a fresh program folder. With DOPPEL_WM
# set (openbox), that window manager runs on the X server too.
#   atspi_test.sh GAME_DIR FIXED_DEAL_GAME WORK_DIR CLIENT ARGS...
# The client is started with the game's path as its first argument.
set -euo pipefail
game_dir=$1 fixed=$2 work=$3 client=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xtests/lib.sh"

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$game_dir" "$work/game"
cp "$fixed" "$work/game/"
# Nothing of the player's own home is read or written.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM
# No compiled Python left in the source folder.
export PYTHONDONTWRITEBYTECODE=1
# Qt's bridge speaks to the bus even where no desktop setting asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb

start_x
start_wm
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  trap "kill $launcher 2>/dev/null || true" EXIT
  for i in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  "$@"
' client /usr/bin/python3 "$client" "$work/game/$(basename "$fixed")" "$@" 2> >(grep -v "fd limit" >&2)
