#!/usr/bin/env bash
# A player without root and sudo is told the line to run as root: on a fresh
# system the package lists are empty, so it updates them before it installs.
#   setup_line_test.sh SOURCE_DIR
set -uo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# The ordinary user reads the script from a folder of its own: the clone may
# lie where only root may go, as one in root's home (mode 0700) does.
pub=$(mktemp -d /tmp/doppel-setup-line.XXXXXX)
trap 'rm -rf "$pub"' EXIT
cp "$top/tools/setup.sh" "$pub/setup.sh"
chmod 755 "$pub" && chmod 644 "$pub/setup.sh"
if [ "$(id -u)" -eq 0 ]; then as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups); else as_player=(); fi
err=$(cd / && "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent \
  bash -c 'source "$1"; install_missing_packages coreutils doppelpatience-missing-one' _ "$pub/setup.sh" 2>&1 </dev/null)
rc=$?
[ "$rc" = 1 ] || fail "install_missing_packages ended with $rc, not 1: $err"
# It says first that it cannot install, and never that it is installing.
! grep -q '^Installing' <<<"$err" || fail "it announces an install it cannot make: $err"
[ "$(head -n 1 <<<"$err")" = "These Debian packages are missing and cannot be installed without root or sudo:" ] ||
  fail "its first line is: $(head -n 1 <<<"$err")"
line=$(grep '^  apt-get' <<<"$err") || fail "no apt-get line printed: $err"
[ "$line" = "  apt-get update && apt-get install --no-install-recommends doppelpatience-missing-one" ] ||
  fail "the line is: $line"
echo "ok: the line to run as root: ${line#  }"
