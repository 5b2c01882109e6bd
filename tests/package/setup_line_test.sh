#!/usr/bin/env bash
# A player without root and sudo is told the line to run as root: on a fresh
# system the package lists are empty, so it updates them before it installs.
#   setup_line_test.sh SOURCE_DIR
set -uo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
err=$(cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin HOME=/nonexistent \
  bash -c 'source "$1/tools/setup.sh"; install_missing_packages coreutils doppelpatience-missing-one' _ "$top" 2>&1 </dev/null)
rc=$?
[ "$rc" = 1 ] || fail "install_missing_packages ended with $rc, not 1: $err"
line=$(grep '^  apt-get' <<<"$err") || fail "no apt-get line printed: $err"
[ "$line" = "  apt-get update && apt-get install --no-install-recommends doppelpatience-missing-one" ] ||
  fail "the line is: $line"
echo "ok: the line to run as root: ${line#  }"
