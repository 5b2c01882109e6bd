#!/usr/bin/env bash
# Debian's build machines build a package as an ordinary user, never as root.
# Sourced by the package tests, which build the package the same way: run as
# root, they hand a copy of the tree to `nobody` and build there; run by an
# ordinary user, as that user.
#   builder_folder            a new folder under /tmp that the builder owns (printed)
#   as_builder COMMAND...     COMMAND as the builder, with its own home in HOME_DIR
#   give_to_builder PATH...   PATH (and all below) made the builder's
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/source_tree.sh"

builder_folder() {
  local folder
  folder=$(mktemp -d /tmp/doppel-package.XXXXXX)
  chmod 755 "$folder"
  give_to_builder "$folder"
  echo "$folder"
}

give_to_builder() {
  if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$@"; fi
}

#   as_builder HOME_DIR COMMAND...
as_builder() {
  local home=$1; shift
  mkdir -p "$home" && give_to_builder "$home"
  local who=()
  [ "$(id -u)" -ne 0 ] || who=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  "${who[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG="${LANG:-C.UTF-8}" \
    ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH} ${TZ:+TZ=$TZ} ${LC_ALL:+LC_ALL=$LC_ALL} \
    ${DEB_BUILD_OPTIONS:+DEB_BUILD_OPTIONS="$DEB_BUILD_OPTIONS"} ${DOPPEL_JOBS:+DOPPEL_JOBS=$DOPPEL_JOBS} \
    "$@"
}

# A clone of the tree with its working files laid over it, as the builder's.
#   clone_tree SOURCE_DIR TARGET_DIR
clone_tree() {
  if is_clone_top "$1"; then git clone -q --no-hardlinks "$1" "$2"; fi
  copy_source_tree "$1" "$2"
  give_to_builder "$2"
}
