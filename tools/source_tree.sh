#!/usr/bin/env bash
# The tree as a source package takes it: in a git clone, the files git knows
# (tracked, or new and not ignored) as they stand in the working tree, without
# those deleted there; outside a clone (a copy unpacked anywhere, even inside
# another clone's build folder), every file but the build folders.
# Sourced by tools/deb.sh and the package tests.
#   copy_source_tree SOURCE_DIR TARGET_DIR   (TARGET_DIR is made)
#   is_clone_top DIR            true when DIR is the top of a git clone
#   last_commit_time DIR        the last commit's time in seconds, for SOURCE_DATE_EPOCH
is_clone_top() {
  local toplevel
  toplevel=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null || true)
  [ -n "$toplevel" ] && [ "$toplevel" = "$(cd "$1" && pwd -P)" ]
}

last_commit_time() {
  git -C "$1" log -1 --format=%ct
}

copy_source_tree() {
  local from=$1 to=$2
  mkdir -p "$to"
  if is_clone_top "$from"; then
    (cd "$from" && git ls-files -z --cached --others --exclude-standard |
       while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
       tar --null -T - -cf -) | tar -C "$to" -xf -
  else
    tar -C "$from" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$to" -xf -
  fi
}
