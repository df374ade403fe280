#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zu in Windows programs, run under Wine: builds the library with MinGW-w64
# (presets mingw64 and mingw64-shared, the static library and the DLL), then
# links tests/platform/libc_agreement.c against the static library at each
# instruction set cap (SSE2, AVX2, all) and against the DLL, and runs every
# program: each checks zu's text and block routines against those of the
# Windows C runtime (msvcrt) next to inaccessible pages. msvcrt has no
# strlcat: the program's own reference stands in. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/wine.sh
install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

echo "== Windows"
wine_up "$PWD/build/mingw64/wine"
trap wine_down EXIT
for preset in mingw64 mingw64-shared; do
    cmake --preset "$preset" >/dev/null
done
cmake --build --preset mingw64 --target zu zu_isa1 zu_isa2
cmake --build --preset mingw64-shared --target zu

cc=x86_64-w64-mingw32-gcc-posix
out=build/mingw64/checks
mkdir -p "$out"
# The C runtime has no strlcat: the reference comes from the tests' support.
cflags=(-std=c11 -O2 -Wall -Wextra -Werror -Iinclude -Itests/support -DZU_CHECK_NO_STRLCAT)
"$cc" "${cflags[@]}" -c tests/support/reference_string.c -o "$out/reference_string.o"
"$cc" "${cflags[@]}" -c tests/platform/libc_agreement.c -o "$out/check.o"
"$cc" "${cflags[@]}" -DZU_DLL -c tests/platform/libc_agreement.c -o "$out/check-dll.o"

programs=()
for cap in 1 2 3; do
    library=build/mingw64/lib/libzu_isa$cap.a
    [ "$cap" = 3 ] && library=build/mingw64/lib/libzu.a
    "$cc" -static -o "$out/static-$cap.exe" "$out/check.o" "$out/reference_string.o" "$library"
    programs+=("static-$cap")
done
# The DLL's users call it through its import table (ZU_DLL); the DLL is
# copied beside the program, where Windows looks first.
"$cc" -o "$out/shared.exe" "$out/check-dll.o" "$out/reference_string.o" \
    build/mingw64-shared/lib/libzu.dll.a
cp build/mingw64-shared/bin/libzu.dll "$out/"
programs+=(shared)

for program in "${programs[@]}"; do
    printf '%-10s ' "$program"
    wine "$out/$program.exe"
done
echo "windows: ${#programs[@]} programs agree with msvcrt"
