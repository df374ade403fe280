# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by the other scripts.
install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What every build needs: compiler, build tools, the test framework, and libbsd
# for the driver's reference routines.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libbsd-dev libgtest-dev libgmock-dev)
# What the checking builds add: clang and its sanitizer runtimes, and valgrind.
CHECK_PACKAGES=(clang libclang-rt-14-dev clang-16 clang-format clang-tidy valgrind groff-base man-db)
# What the packages' round trip (scripts/package.sh) adds: dpkg-shlibdeps,
# through which cpack reads the .deb's dependencies off its binaries.
PACKAGE_PACKAGES=(dpkg-dev)
# What the cross builds add: the cross compilers, and qemu-user to run their
# tests (scripts/cross.sh brings the target's GoogleTest and libbsd).
CROSS_PACKAGES=(g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user)
# What the Windows builds add: the MinGW-w64 cross compilers (the posix
# thread model, which GoogleTest needs) and Wine to run their tests.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)
