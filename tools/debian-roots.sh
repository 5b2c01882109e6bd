#!/usr/bin/env bash
# The Debian package as Debian's build machines build it, each in a fresh root
# made with mmdebstrap from this machine's apt sources (not part of the test
# command; run as root, each takes a few minutes and a few GiB under /var/tmp):
#   tools/debian-roots.sh build SUITE [ARCH]   the package and its tests built by
#                                             dpkg-buildpackage as an ordinary user,
#                                             its build dependencies alone installed;
#                                             then the large-file cases as root (FUSE),
#                                             and `autopkgtest ... -- null`
#   tools/debian-roots.sh reprotest           reprotest with the time variation
# DOPPEL_JOBS (default 4) is the build's parallel=N. The log goes to standard
# output; the exit status is the build's.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/fresh_root.sh"
[ "$(id -u)" -eq 0 ] || { echo "Run this as root: it makes and enters fresh roots." >&2; exit 1; }

root=$(mktemp -d /var/tmp/doppelpatience-root.XXXXXX)
trap 'rm -rf --one-file-system "$root"' EXIT

# The clone, and a builder who is not root with a copy of it.
prepare() {
  local suite=$1 arch=${2:-}
  echo "== a fresh $suite root${arch:+ for $arch}"
  make_fresh_root "$root" "$suite" "$arch"
  clone_into_root "$root" "$top"
  in_root "$root" sh -euc '
    useradd --create-home builder
    cp -r /root/doppelpatience /home/builder/doppelpatience
    chown -R builder:builder /home/builder/doppelpatience
    apt-get update -qq'
}

case "${1:-}" in
  build)
    suite=${2:?SUITE}; arch=${3:-}
    prepare "$suite" "$arch"
    echo "== the build dependencies of debian/control"
    in_root "$root" sh -euc 'cd /home/builder/doppelpatience &&
      DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null'
    echo "== dpkg-buildpackage -us -uc as the ordinary user builder, on $(in_root "$root" dpkg --print-architecture)"
    in_root "$root" setpriv --reuid=builder --regid=builder --init-groups \
      env HOME=/home/builder DEB_BUILD_OPTIONS="parallel=${DOPPEL_JOBS:-4}" sh -euc 'cd /home/builder/doppelpatience && dpkg-buildpackage -us -uc'
    ls -l "$root/home/builder/"*.deb
    echo "== the large-file cases as root, with FUSE: a list past 2 GiB, a list numbered past 2^32"
    in_root "$root" sh -euc 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        fuse3 libfuse3-dev pkg-config >/dev/null
      cd /root/doppelpatience
      cmake -S . -B build-lfs -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOPPEL_TESTS=ON -DDOPPEL_STRICT=OFF \
        -DDOPPEL_DISPLAY_TESTS=OFF >/dev/null
      cmake --build build-lfs --target besttimes_file_test two_games_test >/dev/null
      export QT_QPA_PLATFORM=offscreen
      build-lfs/tests/besttimes/besttimes_file_test --gtest_filter="*Huge*"
      build-lfs/tests/game/two_games_test --gtest_filter="*BigInode*"'
    echo "== autopkgtest of the built package, on the null runner"
    in_root "$root" sh -euc 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
      cd /home/builder && autopkgtest doppelpatience_*.changes -- null'
    ;;
  reprotest)
    prepare bookworm
    echo "== reprotest with the time variation"
    in_root "$root" sh -euc 'cd /home/builder/doppelpatience &&
      DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends reprotest faketime disorderfs >/dev/null &&
      reprotest --verbose --variations=+time --store-dir=/root/reprotest-out . -- null'
    ;;
  *)
    sed -n 2,10p "$0"
    exit 2
    ;;
esac
