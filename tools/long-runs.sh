#!/usr/bin/env bash
# The long runs, for occasional use (not part of the test command):
#   tools/long-runs.sh soak           both random-play soaks at ten times the test size
#   tools/long-runs.sh fuzz [SECONDS] each fuzz target for SECONDS (default 600)
#   tools/long-runs.sh bench          the refresh benchmarks on a release build, the help window's memory
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/setup.sh"
case "${1:-}" in
  soak)
    setup_game "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DDOPPEL_TESTS=ON
    DOPPEL_SOAK_EVENTS=10000000 "$top/build-test/tests/rules/rules_soak"
    DOPPEL_SOAK_EVENTS=1000000 QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS="suppressions=$top/tests/support/lsan.supp" \
      "$top/build-test/tests/game/game_window_soak"
    ;;
  fuzz)
    for target in highscore merge rtf; do "$top/tools/fuzz.sh" "$target" "${2:-600}"; done
    ;;
  bench)
    setup_game "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DDOPPEL_BENCH=ON
    QT_LOGGING_RULES='qt.qpa.*=false' "$top/build-bench/bench/bench_refresh" \
      --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
    "$top/build-bench/bench/bench_help_memory" 600
    QT_LOGGING_RULES='qt.qpa.*=false' "$top/build-bench/bench/bench_drag" \
      --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
    ;;
  *)
    sed -n '2,5p' "$0"
    exit 2
    ;;
esac
