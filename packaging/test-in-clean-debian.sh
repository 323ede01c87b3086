#!/usr/bin/env bash
# Proves that the Debian package installs and starts on a clean Debian 12:
# makes a fresh root folder with debootstrap, installs the package there with
# apt (which brings its dependencies), and starts the game on the offscreen
# platform. Needs root and the network to the Debian mirror this machine uses.
#
#   packaging/test-in-clean-debian.sh build/release/qxnurvo_1.2.0_amd64.deb
set -euo pipefail

deb=$(realpath "${1:?usage: $0 PACKAGE.deb}")
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null

# The mirror this machine's apt uses, so that no host is written down here.
mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) bookworm .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)
[ -n "$mirror" ] || { echo "no Debian mirror found in /etc/apt" >&2; exit 1; }

root=$(mktemp -d /tmp/qxnurvo-debian.XXXXXX)
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT

echo "== a clean Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || { tail -20 "$root.log"; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"

echo "== installing $(basename "$deb") with its dependencies"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
chroot "$root" dpkg -s qxnurvo | sed -n 's/^\(Package\|Version\|Depends\):/  &/p'
test -x "$root/usr/bin/qxnurvo"
test -f "$root/usr/share/applications/invalid.qxnurvo.QXNurvo.desktop"
test -f "$root/usr/share/icons/hicolor/256x256/apps/qxnurvo.png"

echo "== starting the game offscreen for 5 s"
set +e
chroot "$root" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 5 /usr/bin/qxnurvo
status=$?
set -e
# The game runs until a player ends it, so the time-out stopping it means it started and kept running.
if [ "$status" -ne 124 ]; then
    echo "the game stopped by itself with status $status" >&2
    exit 1
fi
echo "== the game started and ran in a clean Debian 12"
