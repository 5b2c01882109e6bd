#!/usr/bin/env bash
# The sounds' latency: from the key S (a stock turn) to the first sample of
# its sound at the sound server's sink, for the game with "Töne" chosen and
# for the floor, a bare program that plays the same file from the server's
# cache. Both run against a private PulseAudio server whose only sink is a
# null sink (no sound card needed); each program records the sink's monitor
# in 1 ms pieces and takes the time of the first piece with sound in it,
# less the samples after the sound's first in that piece (bench/sink_onset.h).
#   sound_latency.sh BUILD_DIR [RUNS]
# BUILD_DIR is a build configured with -DDOPPEL_BENCH=ON (Release for the
# figures a player sees).
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-50}
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d /tmp/doppel-sound.XXXXXX)
chmod 700 "$tmp"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$tmp HOME=$tmp PULSE_SERVER=unix:$tmp/native
# No configuration of the machine's own: the null sink and the socket only.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$tmp/server.log" \
  -L "module-null-sink sink_name=null rate=44100" \
  -L "module-native-protocol-unix socket=$tmp/native auth-anonymous=1" &
server=$!
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null || { echo "the sound server did not start:" >&2; cat "$tmp/server.log" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0
"$build/bench/sound_floor" "$top/data/Ton_Karte.wav" "$runs"
"$build/bench/bench_sound_latency" "$runs" 2> >(grep -v "does not support" >&2)
