#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the whole test suite: g++ debug and optimised builds, clang
# optimised and debug (the only build of the vector versions by clang at -O0),
# clang 16 optimised, g++ optimised with the routines reached through
# pointers instead of ifunc, AddressSanitizer + LeakSanitizer + UBSan with g++
# and with clang, programs of the musl C library checked against musl's
# routines, and valgrind memcheck over every test binary and zucheck, then
# each libFuzzer target for a short while (ZU_FUZZ_SECONDS each, default 30),
# then the round trip of the .deb and the tarball (scripts/package.sh, which
# installs and purges the .deb, so it runs alone, between the other steps).
# Then the optimised cross builds for aarch64 (its tests on 4 KiB and on 64
# KiB pages), i686 and s390x, whose tests run under qemu-user, and the Windows
# builds with MinGW-w64, static and DLL, whose tests run under Wine, and
# Windows programs checked against the Windows C runtime's routines. Stops at
# the first failure; ends with one line of what ran and passed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/wine.sh
install_missing "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
    "${CROSS_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

started=$SECONDS
passed=()
# build PRESET configures and builds it; run_tests PRESET BUILD runs the
# test preset in the build directory BUILD and notes how many tests passed.
build() {
    echo "== $1"
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}
run_tests() {
    local log=build/$2/ctest-$1.log
    ctest --preset "$1" | tee "$log"
    passed+=("$1 $(sed -n 's/^100% tests passed, 0 tests failed out of //p' "$log")")
}
for preset in dev release clang clang-debug clang16 pointer asan-ubsan asan-ubsan-clang; do
    build "$preset"
    run_tests "$preset" "$preset"
done

scripts/musl.sh | tee build/musl.log
musl=$(sed -n 's/^musl: \([0-9]*\) programs agree with musl$/\1/p' build/musl.log)

echo "== valgrind"
cmake --preset valgrind >/dev/null
cmake --build --preset valgrind
cmake -DBUILD_DIR=build/valgrind -P scripts/valgrind.cmake 2>&1 | tee build/valgrind/valgrind.log
clean=$(sed -n 's/^-- valgrind: \([0-9]*\) programs clean$/\1/p' build/valgrind/valgrind.log)

echo "== fuzz"
seconds=${ZU_FUZZ_SECONDS:-30}
scripts/fuzz.sh "$seconds"
targets=$(find tests/fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l)

echo "== packages"
scripts/package.sh | tee build/package.log
packages=$(sed -n 's/^package\.sh: \(all passed\|skipped\)\(:\| in\).*/\1/p' build/package.log)

scripts/cross.sh
for preset in aarch64 i686 s390x; do
    build "$preset"
    run_tests "$preset" "$preset"
done
echo "== aarch64 on 64 KiB pages"
run_tests aarch64-64k aarch64

# The build runs Windows programs too, to list their tests.
wine_up "$PWD/build/mingw64/wine"
trap wine_down EXIT
for preset in mingw64 mingw64-shared; do
    build "$preset"
    run_tests "$preset" "$preset"
done
wine_down
scripts/windows.sh | tee build/windows.log
windows=$(sed -n 's/^windows: \([0-9]*\) programs agree with msvcrt$/\1/p' build/windows.log)

elapsed=$((SECONDS - started))
summary=$(printf '%s, ' "${passed[@]}")
echo "test.sh: all passed in $((elapsed / 60)) min $((elapsed % 60)) s:" \
    "ctest ${summary%, } tests;" \
    "musl ${musl} programs;" \
    "Windows ${windows} programs;" \
    "valgrind ${clean} programs clean;" \
    "${targets} fuzz targets × 2 builds × ${seconds} s, no fault;" \
    "packages' round trip ${packages}"
