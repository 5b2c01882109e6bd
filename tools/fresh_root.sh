#!/usr/bin/env bash
# A fresh Debian root, made with mmdebstrap from this machine's own apt
# sources, and commands run inside it as a newcomer would run them there.
# Sourced by .ci/run and tools/debian-roots.sh.
#   make_fresh_root DIR SUITE [ARCH] [mmdebstrap options...]
#                                  a default root of SUITE (mmdebstrap's set),
#                                  with git; ARCH defaults to the machine's
#   in_root DIR COMMAND...         COMMAND as root inside DIR, with /proc, /sys
#                                  and the machine's /dev (FUSE, pseudo
#                                  terminals, shared memory), in a mount
#                                  namespace of its own so that no mount
#                                  outlives it
#   clone_into_root DIR SOURCE     git clone of SOURCE's current branch into
#                                  DIR/root/doppelpatience, as the README says
set -euo pipefail

# The machine's sources for Debian 12, with bookworm swapped for SUITE, so
# that the root comes from the mirror the machine already trusts.
fresh_root_sources() {
  local suite=$1 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q '^Suites:' "$f" && { root_sources_deb822 "$suite" <"$f"; return; }
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | root_sources_one_line "$suite"
    return
  fi
  echo "deb http://deb.debian.org/debian $suite main"
}
# bookworm-updates and bookworm-security exist for a release, not for unstable.
root_sources_deb822() {
  local suite=$1
  if [ "$suite" = bookworm ]; then cat; return; fi
  awk -v s="$suite" '
    /^Suites:/ { if ($0 ~ /security/) { skip = 1 } ; $0 = "Suites: " s }
    /^$/ { if (!skip) printf "%s", block; block = ""; skip = 0; next }
    { block = block $0 "\n" }
    END { if (!skip) printf "%s", block }' | awk 'BEGIN{RS="";ORS="\n\n"} !seen[$0]++'
}
root_sources_one_line() {
  local suite=$1
  if [ "$suite" = bookworm ]; then cat; return; fi
  grep -v security | awk -v s="$suite" '{ $3 = s; print }' | sort -u
}

make_fresh_root() {
  local dir=$1 suite=$2 arch=${3:-}
  shift 2; [ $# -gt 0 ] && shift
  local tools=() options=()
  command -v mmdebstrap >/dev/null || tools+=(mmdebstrap)
  # Another architecture than the machine's needs arch-test to tell that the
  # machine runs it.
  [ -z "$arch" ] || command -v arch-test >/dev/null || tools+=(arch-test)
  if [ ${#tools[@]} -gt 0 ]; then
    echo "Installing ${tools[*]}, which make the fresh root"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${tools[@]}" >/dev/null
  fi
  # A suite that moves (unstable) carries a Valid-Until date that a mirror
  # kept as of some day has passed.
  [ "$suite" = bookworm ] || options+=(--aptopt='Acquire::Check-Valid-Until "false"')
  local sources; sources=$(mktemp --suffix=.sources)
  fresh_root_sources "$suite" >"$sources"
  # A one-line sources file must end in .list to be read as one.
  if ! grep -q '^Suites:' "$sources"; then mv "$sources" "${sources%.sources}.list"; sources=${sources%.sources}.list; fi
  mmdebstrap --quiet --include=git ${arch:+--architectures="$arch"} "${options[@]}" "$@" "$suite" "$dir" "$sources"
  rm -f "$sources"
  # The root looks names up as the machine does.
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  [ -s "$dir/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$dir/etc/hosts"
}

in_root() {
  local dir=$1; shift
  unshare --mount --propagation private -- bash -euc '
    dir=$1; shift
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    exec chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' _ "$dir" "$@"
}

clone_into_root() {
  local dir=$1 source=$2
  # The address handed to git clone is a bare copy of the source's current
  # branch: a worktree's .git only points into a repository outside the root.
  git clone -q --bare --no-hardlinks "$source" "$dir/srv/doppelpatience.git"
  in_root "$dir" sh -c 'cd /root && git clone -q /srv/doppelpatience.git doppelpatience'
  rm -rf "$dir/srv/doppelpatience.git"
}
