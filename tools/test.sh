#!/usr/bin/env bash
# Set up, build the test build (warnings are errors, sanitizers on) with the
# benchmarks, build the fuzz targets, and run every test; ctest prints the
# summary. The benchmarks and the fuzz targets are only compiled here (their
# runs are tools/long-runs.sh's and tools/fuzz.sh's), so that neither falls
# behind the code it drives.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/setup.sh"
setup_game "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DDOPPEL_TESTS=ON -DDOPPEL_BENCH=ON
build_fuzz "$top/build-fuzz"
cd "$top/build-test"
ctest --output-on-failure -j2 "$@"
