#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time: tools/fuzz.sh highscore|merge|rtf [seconds]
# Builds with clang into build-fuzz/. A crash input is left in build-fuzz/findings/;
# copy it into tests/fixtures/ and add a test for it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tools/setup.sh"
target=${1:?usage: tools/fuzz.sh highscore|merge|rtf [seconds]}
seconds=${2:-60}
command -v clang++ >/dev/null || { echo "clang++ is needed for fuzzing (apt-get install clang)"; exit 1; }
build_fuzz "$here/build-fuzz" "fuzz_$target"
corpus="$here/build-fuzz/corpus-$target"
mkdir -p "$corpus" "$here/build-fuzz/findings"
seeds="$here/tests/fixtures/$target"
[ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
cd "$here/build-fuzz/findings"
"$here/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=1024 "$corpus"
