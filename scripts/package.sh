#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The round trip of the packages, as a user of the system would see it.
# Builds the .deb and the tarball with cpack (package preset: shared library,
# prefix /usr); checks that the tarball unpacks anywhere and works from
# there; installs the .deb with dpkg and checks that pkg-config names the
# real directories, that a C program built with pkg-config and a CMake
# project with find_package(zu) build and run with no path set, that the
# dynamic linker's cache knows libzu.so.1, that zucheck runs from PATH and
# that man finds the pages; then purges it and checks that nothing of it is
# left. It changes the system, so it runs alone, as a step of test.sh, never
# beside other tests. Needs root or sudo, and skips without them; refuses to
# run when a zu package it did not install is installed, when a zu installed
# otherwise (cmake --install to /usr/local, say) is found, or when a file of
# the package is already there. Whatever fails, the package it installed is
# purged on the way out. Ends with one line of what it checked.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null; then
        echo "package.sh: skipped: installing a .deb needs root, or sudo without a password"
        exit 0
    fi
    sudo=(sudo)
fi
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

started=$SECONDS
build=build/package
# Marks a package that this script installed, so that a later run knows a
# package left by a run that was killed before it could purge it.
mark=$PWD/$build/installed-by-package-sh
fail() {
    echo "package.sh: FAILED: $*" >&2
    exit 1
}
# present: dpkg has a zu package in any state other than not-installed
# (also half-installed or unpacked, as a failed dpkg -i leaves it).
present() {
    local state
    state=$(dpkg-query -W -f='${db:Status-Status}' zu 2>/dev/null) &&
        [ -n "$state" ] && [ "$state" != not-installed ]
}
if present; then
    [ -e "$mark" ] ||
        fail "a zu package ($(dpkg-query -W -f='${Version}' zu)) is installed that this" \
            "script did not install; remove it first (dpkg -r zu)"
    echo "== purging the zu package a stopped run of package.sh left"
    "${sudo[@]}" dpkg --purge zu >/dev/null
fi
# A user's shell: no search path of ours.
unset PKG_CONFIG_PATH CMAKE_PREFIX_PATH LD_LIBRARY_PATH MANPATH
# found: what of a zu a user of the system meets, a line each; nothing when
# there is none. grep ending a pipeline reads all its input (no -q), lest the
# writer, cut off, fail the pipeline.
found() {
    hash -r
    pkg-config --exists zu && echo "pkg-config finds $(pkg-config --path zu)"
    ldconfig -p | grep 'libzu\.so\.1 ' >/dev/null && echo "libzu.so.1 is in the dynamic linker's cache"
    command -v zucheck >/dev/null && echo "zucheck is on PATH: $(command -v zucheck)"
    command -v man >/dev/null && man -w zu >/dev/null 2>&1 && echo "man finds $(man -w zu)"
    return 0
}
left=$(found)
[ -z "$left" ] || fail "a zu is installed already, outside dpkg: $left"

work=$(mktemp -d)
cleanup() {
    local status=$?
    if present && [ -e "$mark" ]; then
        echo "package.sh: purging the zu package it installed" >&2
        "${sudo[@]}" dpkg --purge zu >/dev/null || status=1
    fi
    if [ -e "$mark" ] && ! present; then
        rm -f "$mark"
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== building the packages"
rm -f "$build"/zu_*.deb "$build"/zu-*.tar.gz
cmake --preset package >/dev/null
cmake --build --preset package
cpack --preset package >/dev/null
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
# package KIND GLOB: the one file of that kind cpack made.
package() {
    # shellcheck disable=SC2206 # the pattern is globbed on purpose
    local made=("$build"/$2)
    if [ ${#made[@]} -ne 1 ] || [ ! -f "${made[0]}" ]; then
        fail "cpack made no single $1: ${made[*]}"
    fi
    echo "$PWD/${made[0]}"
}
deb=$(package .deb 'zu_*.deb')
tarball=$(package tarball 'zu-*.tar.gz')

# zucheck_runs PROGRAM: it ends with status 0 after the trim banner.
zucheck_runs() {
    cmake -DPROGRAM="$1" -P tests/consumers/zucheck_runs.cmake
}
# build_c PKG_CONFIG_PATH OUTPUT: the C consumer built with what pkg-config
# says, and nothing else.
build_c() {
    local flags
    flags=$(PKG_CONFIG_PATH=$1 pkg-config --cflags --libs zu) || fail "pkg-config finds no zu"
    # shellcheck disable=SC2086 # the flags are words
    cc -std=c11 -Wall -Wextra -Werror tests/consumers/consumer.c $flags -o "$2"
}

echo "== the tarball, unpacked elsewhere"
mkdir "$work/tar"
tar -xzf "$tarball" -C "$work/tar"
tree=$work/tar/$(basename "$tarball" .tar.gz)
for file in include/zu.h include/zu.hpp "$libdir"/libzu.so.1 "$libdir"/libzu.so \
    "$libdir"/pkgconfig/zu.pc "$libdir"/cmake/zu/zuConfig.cmake bin/zucheck share/man/man3/zu.3; do
    [ -e "$tree/$file" ] || fail "the tarball holds no $file"
done
# Nothing in it may name where it was staged.
if grep -rlF "$PWD/$build" "$tree"; then
    fail "the tarball's files above name the build tree"
fi
# Its zucheck and a program built against it find the library inside it:
# the system has none (found gave nothing).
zucheck_runs "$tree/bin/zucheck"
includedir=$(PKG_CONFIG_PATH=$tree/$libdir/pkgconfig pkg-config --variable=includedir zu)
[ "$(realpath "$includedir")" = "$tree/include" ] ||
    fail "the tarball's zu.pc names $includedir, not its own include directory"
build_c "$tree/$libdir/pkgconfig" "$work/tar_consumer"
LD_LIBRARY_PATH=$tree/$libdir "$work/tar_consumer"

echo "== installing $(basename "$deb")"
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p')
[ ${#files[@]} -gt 0 ] || fail "the .deb holds no file"
for file in "${files[@]}"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        fail "$file is there already: the package would replace it"
    fi
done
touch "$mark"
"${sudo[@]}" dpkg -i "$deb" >/dev/null
[ "$(dpkg-query -W -f='${db:Status-Status}' zu)" = installed ] ||
    fail "dpkg -i left zu $(dpkg-query -W -f='${db:Status-Status}' zu)"
dpkg-query -W -f='${Depends}\n' zu | grep 'libc6' >/dev/null || fail "the package depends on no C library"

# With /lib a link to /usr/lib, the cache may name either path.
cached=$(ldconfig -p | sed -n 's/^[[:space:]]*libzu\.so\.1 .*=> //p')
if [ -z "$cached" ] || [ "$(realpath "$cached")" != "$(realpath "/usr/$libdir/libzu.so.1")" ]; then
    fail "the dynamic linker's cache lacks /usr/$libdir/libzu.so.1: the package ran no ldconfig"
fi
# pkg-config drops -I/usr/include and -L of the system's library directory,
# so the flags are only -lzu; a path through the directory of zu.pc would stay.
[ "$(pkg-config --variable=includedir zu)" = /usr/include ] ||
    fail "zu.pc's includedir is $(pkg-config --variable=includedir zu), not /usr/include"
[ "$(pkg-config --variable=libdir zu)" = "/usr/$libdir" ] ||
    fail "zu.pc's libdir is $(pkg-config --variable=libdir zu), not /usr/$libdir"
read -ra flags <<<"$(pkg-config --cflags --libs zu)"
[ "${flags[*]}" = -lzu ] || fail "pkg-config --cflags --libs zu gives \"${flags[*]}\", not \"-lzu\""
build_c "" "$work/consumer"
"$work/consumer"
cmake -DPROJECT="$PWD/tests/consumers/find_package" -DWORK="$work/find_package" \
    "-DPROGRAMS=consumer;owners_cxx17;owners_cxx20" -P tests/consumers/build_and_run.cmake >/dev/null
[ "$(command -v zucheck)" = /usr/bin/zucheck ] || fail "zucheck is not /usr/bin/zucheck on PATH"
zucheck_runs /usr/bin/zucheck
checked="tarball, dpkg -i, ldconfig, pkg-config, C program, find_package, zucheck"
if command -v man >/dev/null; then
    [ "$(man -w zu)" = /usr/share/man/man3/zu.3 ] || fail "man -w zu gives $(man -w zu 2>&1)"
    MANWIDTH=80 man zucheck 2>/dev/null | grep 'ZUCHECK(1)' >/dev/null ||
        fail "man zucheck shows no ZUCHECK(1)"
    checked+=", man"
else
    echo "package.sh: no man here: the pages are not looked up"
fi

echo "== purging it"
"${sudo[@]}" dpkg --purge zu >/dev/null
if present; then
    fail "dpkg --purge left zu $(dpkg-query -W -f='${db:Status-Status}' zu)"
fi
rm -f "$mark"
for file in "${files[@]}" "/usr/$libdir/cmake/zu"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        fail "$file of the package is left"
    fi
done
left=$(found)
[ -z "$left" ] || fail "after dpkg --purge, $left"
echo "package.sh: all passed in $((SECONDS - started)) s: $checked," \
    "dpkg --purge (${#files[@]} files gone)"
