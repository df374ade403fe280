#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the target sysroots of the cross builds: for each architecture named
# (default: aarch64 i686 s390x), DIR/<arch> holds Debian's target packages of
# GoogleTest, GoogleMock and libbsd (with libmd), unpacked, never installed,
# and the C and C++ libraries of the cross compiler in lib/<multiarch>, so
# that qemu-user given the sysroot (-L) finds every library a test program
# needs there.
# Downloads go through a private apt state under DIR/.apt, so the host's
# architectures and package lists stay as they are. A sysroot already made
# from the same packages is left alone.
#
# usage: scripts/cross.sh [ARCH...]      DIR is $ZU_SYSROOTS, else build/sysroots
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

# The target packages the test suite links or includes.
TARGET_PACKAGES=(libgtest-dev libgmock-dev libbsd-dev libbsd0 libmd-dev libmd0)

# debian_arch ARCH prints Debian's name of the architecture, triple ARCH the
# cross compiler's, multiarch_dir ARCH the library directory Debian uses.
debian_arch() {
    case $1 in
    aarch64) echo arm64 ;;
    i686) echo i386 ;;
    s390x) echo s390x ;;
    *)
        echo "cross.sh: unknown architecture $1 (aarch64, i686 or s390x)" >&2
        return 2
        ;;
    esac
}
triple() {
    echo "$1-linux-gnu"
}
multiarch_dir() {
    case $1 in
    i686) echo i386-linux-gnu ;;
    *) triple "$1" ;;
    esac
}

# make_sysroot ARCH DIR downloads and unpacks the target packages of ARCH in
# DIR, which is made anew.
make_sysroot() {
    local arch=$1 root=$2 deb_arch apt debs
    deb_arch=$(debian_arch "$arch")
    apt=$(dirname "$root")/.apt/$deb_arch
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs"
    touch "$apt/status"
    local options=(-qq -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o "Dir::State::status=$apt/status" -o "APT::Architecture=$deb_arch"
        -o "APT::Architectures::=$deb_arch" -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update
    debs=$apt/debs
    rm -f "$debs"/*.deb
    (cd "$debs" && apt-get "${options[@]}" download "${TARGET_PACKAGES[@]}")
    rm -rf "$root"
    mkdir -p "$root"
    local deb
    for deb in "$debs"/*.deb; do
        dpkg-deb -x "$deb" "$root"
    done
    local libdir=$root/usr/lib/$(multiarch_dir "$arch")
    fix_link_script "$libdir/libbsd.so" "$root" "$libdir"
    link_c_libraries "$arch" "$root"
}

# qemu-user opens a path under the sysroot when it is there and the host's
# own path otherwise. The target's dynamic loader looks in lib/<multiarch>
# first and reads etc/ld.so.cache: the cross compiler's libraries go in the
# one, and an empty cache in the other keeps the loader from the host's
# cache, which may name the host's own 32-bit C library.
link_c_libraries() {
    local arch=$1 root=$2 libs loader
    libs=/usr/$(triple "$arch")/lib
    mkdir -p "$root/lib" "$root/etc"
    ln -s "$libs" "$root/lib/$(multiarch_dir "$arch")"
    for loader in "$libs"/ld*.so*; do
        ln -s "$loader" "$root/lib/"
    done
    : >"$root/etc/ld.so.cache"
}

# libbsd.so is a linker script naming the library by its absolute path on
# the target and libmd by -lmd: point both into the sysroot.
fix_link_script() {
    local script=$1 root=$2 libdir=$3
    sed -i -e "s|GROUP(/|GROUP($root/|" -e "s|AS_NEEDED(-lmd)|AS_NEEDED($libdir/libmd.so)|" "$script"
    grep -q "GROUP($root/.*AS_NEEDED($libdir/libmd.so)" "$script"
}

install_missing "${CROSS_PACKAGES[@]}"
sysroots=${ZU_SYSROOTS:-$PWD/build/sysroots}
mkdir -p "$sysroots"
sysroots=$(cd "$sysroots" && pwd)
arches=("$@")
[ ${#arches[@]} -ne 0 ] || arches=(aarch64 i686 s390x)
for arch in "${arches[@]}"; do
    root=$sysroots/$arch
    stamp="${TARGET_PACKAGES[*]} in $root, C libraries in lib/$(multiarch_dir "$arch")"
    if [ -f "$root/.made-from" ] && [ "$(cat "$root/.made-from")" = "$stamp" ]; then
        continue
    fi
    echo "cross.sh: making the $arch sysroot in $root"
    make_sysroot "$arch" "$root"
    echo "$stamp" >"$root/.made-from"
done
