#!/usr/bin/env bash
# Time and peak memory of reading and showing long and hostile help files,
# each made in memory by bench_rtf and run in a process of its own, so that
# each peak is its file's:
#   rtf_cost.sh BENCH_RTF [MEGABYTES...]
# BENCH_RTF is bench/bench_rtf of a Release build with -DDOPPEL_BENCH=ON;
# the sizes default to 1 10 50.
set -euo pipefail
bench=$1
shift
if [ $# -gt 0 ]; then sizes=("$@"); else sizes=(1 10 50); fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for kind in text table pars short gaps words cells labels picture; do
  for mb in "${sizes[@]}"; do
    "$bench" "$kind" "$mb" 2>/dev/null
  done
done
