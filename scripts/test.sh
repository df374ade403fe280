#!/usr/bin/env bash
# Builds and runs the whole test suite: g++ debug and optimised builds, clang
# optimised and debug (the only build of the vector versions by clang at -O0),
# AddressSanitizer + LeakSanitizer + UBSan with g++ and with clang, and
# valgrind memcheck over every test binary and zucheck, then each libFuzzer
# target for a short while (ZU_FUZZ_SECONDS each, default 30). Stops at the
# first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"

for preset in dev release clang clang-debug asan-ubsan asan-ubsan-clang; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== valgrind"
cmake --preset valgrind >/dev/null
cmake --build --preset valgrind
cmake -DBUILD_DIR=build/valgrind -P scripts/valgrind.cmake

echo "== fuzz"
scripts/fuzz.sh "${ZU_FUZZ_SECONDS:-30}"
