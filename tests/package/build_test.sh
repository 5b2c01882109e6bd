#!/usr/bin/env bash
# The Debian package built once for the package tests, as a developer builds
# it and as Debian's build machines do: tools/deb.sh of a clone of the tree,
# called from a working folder outside it, with the package's tests, as an
# ordinary user (a test that needs root says that it skipped, and why).
# WORK_DIR/out holds the source and binary packages, WORK_DIR/deb.log the
# build's output, WORK_DIR/epoch the time every file in them carries.
#   build_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
top=$1 work=$(realpath -m "$2")
source "$top/tests/package/package_user.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
pub=$(builder_folder)
trap 'rm -rf "$pub"' EXIT

clone=$pub/a/doppelpatience
mkdir -p "$pub/a/elsewhere" && give_to_builder "$pub/a"
clone_tree "$top" "$clone"
if is_clone_top "$top"; then
  last_commit_time "$top" >"$work/epoch"
else
  dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp >"$work/epoch"
fi
(cd "$pub/a/elsewhere" && DOPPEL_JOBS=${DOPPEL_JOBS:-4} as_builder "$pub/home" "$clone/tools/deb.sh" out \
   >"$work/deb.path" 2>"$work/deb.log") ||
  { tail -n 100 "$work/deb.log" >&2; fail "tools/deb.sh could not build the package as $(id -un) would not: see $work/deb.log"; }
cp -r "$pub/a/elsewhere/out" "$work/out"
# Its tests ran, and passed; those that need root said so.
grep -q '^100% tests passed, 0 tests failed out of [1-9]' "$work/deb.log" ||
  fail "the package's build ran no tests, or not all passed: $(grep -E 'tests (passed|failed)' "$work/deb.log")"
echo "ok: built by $([ "$(id -u)" -eq 0 ] && echo nobody || id -un): $(ls "$work/out" | tr '\n' ' ')"
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(Skipped|Not Run)' "$work/deb.log" || true
grep -E '^\[  SKIPPED \] .*|^.*SKIPPED.*: ' "$work/deb.log" | sort -u | head -n 40 || true
