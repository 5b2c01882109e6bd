#!/usr/bin/env bash
# The screenshots of docs/sizes/: the mid-game table of the real-window test
# (tests/xwindow/table_screenshot.cpp) at device pixel ratios of 1 to 4
# (QT_SCALE_FACTOR), at sizes the player chose, and in the two looks beside the
# default. Each is checked as the test checks it; at 3x and 4x the docs keep
# the top-left corner at full resolution, where each pixel shows.
#   tools/size_shots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$top/docs/sizes}
mkdir -p "$out"
program="$build/tests/xwindow/table_screenshot"
shot() {  # NAME RATIO ZOOM SCREEN LOOK [CROP]
  local name=$1 ratio=$2 zoom=$3 screen=$4 look=$5 crop=${6:-}
  QT_SCALE_FACTOR=$ratio DOPPEL_TEST_ZOOM=$zoom XVFB_SCREEN=$screen DOPPEL_TEST_LOOK=$look \
    ASAN_OPTIONS=detect_leaks=0 bash "$top/tools/xtests/table_screenshot.sh" "$program" "$out/$name.png"
  if [ -n "$crop" ]; then convert "$out/$name.png" -crop "$crop" +repage "$out/$name.png"; fi
}
shot table-1x 1 1 1024x768x24 ""
shot table-1.5x 1.5 1 1600x1200x24 ""
shot table-2x 2 1 1800x1200x24 ""
shot table-3x-corner 3 1 2600x1700x24 "" 960x900+0+0
shot table-4x-corner 4 1 3400x2200x24 "" 1280x1200+0+0
shot size-1.25 1 1.25 1280x800x24 ""
shot size-1.75-at-1.5x 1.5 1.75 2400x1500x24 "" 1260x1000+0+0
shot look-four-colours 1 1 1024x768x24 four
shot look-high-contrast 1 1 1024x768x24 contrast
shot look-four-colours-3x-corner 3 1 2600x1700x24 four 960x900+0+0
# The table fitted to the window (tools/xtests/fit_test.sh, under openbox):
# maximised on 1366 x 768 and on 1920 x 1200, opened at a desktop scale of 1.5
# on 1366 x 768, and the window dragged as small as it goes.
fitwork=$(mktemp -d)
fit() {  # RATIO SCREEN
  QT_SCALE_FACTOR=$1 ASAN_OPTIONS=detect_leaks=0 \
    bash "$top/tools/xtests/fit_test.sh" "$build/game" "$fitwork/$1-$2" "$2" >/dev/null
}
fit 1 1366x768
fit 1 1920x1200
fit 1.5 1366x768
cp "$fitwork/1-1366x768/maximised.png" "$out/fit-maximised-1366x768.png"
cp "$fitwork/1-1920x1200/maximised.png" "$out/fit-maximised-1920x1200.png"
cp "$fitwork/1.5-1366x768/opened.png" "$out/screen-1366x768-at-1.5.png"
cp "$fitwork/1-1366x768/small.png" "$out/fit-dragged-small.png"
rm -rf "$fitwork"
# The three looks side by side.
convert "$out/table-1x.png" "$out/look-four-colours.png" "$out/look-high-contrast.png" +append \
  "$out/looks-side-by-side.png"
echo "screenshots in $out"
