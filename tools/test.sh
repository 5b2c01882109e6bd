#!/usr/bin/env bash
# Set up, build the test build (warnings are errors, sanitizers on) and run
# every test; ctest prints the summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/setup.sh"
setup_game "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DDOPPEL_TESTS=ON
cd "$top/build-test"
ctest --output-on-failure -j2 "$@"
