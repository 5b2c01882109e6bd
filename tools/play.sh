#!/usr/bin/env bash
# Set up, build and start the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/setup.sh"
setup_play "$top/build" -DCMAKE_BUILD_TYPE=Release
exec "$top/build/game/doppelpatience"
