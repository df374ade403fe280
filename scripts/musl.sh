#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zu in programs of the musl C library: builds the library for them (presets
# musl and musl-shared: the routines reached through pointers, as musl has no
# indirect functions), then links tests/platform/libc_agreement.c with
# musl-gcc against it, statically, as a static PIE and dynamically, at each
# instruction set cap (SSE2, AVX2, all), and against the shared library, and
# runs every program: each checks zu's text and block routines against musl's
# own next to inaccessible pages. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" musl-tools

echo "== musl"
for preset in musl musl-shared; do
    cmake --preset "$preset" >/dev/null
done
cmake --build --preset musl --target zu zu_isa1 zu_isa2
cmake --build --preset musl-shared --target zu

musl=/usr/lib/x86_64-linux-musl
out=build/musl/checks
mkdir -p "$out"
cflags=(-std=c11 -O2 -fPIE -Wall -Wextra -Werror -Iinclude)
musl-gcc "${cflags[@]}" -c tests/platform/libc_agreement.c -o "$out/check.o"

# musl-gcc's specs know no -static-pie: the static PIE is linked by hand from
# musl's own start files.
static_pie() {
    gcc -nostdlib -static-pie -o "$1" "$musl/rcrt1.o" "$musl/crti.o" \
        "$(gcc -print-file-name=crtbeginS.o)" "$out/check.o" "$2" "$musl/libc.a" \
        "$(gcc -print-libgcc-file-name)" "$(gcc -print-file-name=crtendS.o)" "$musl/crtn.o"
}

programs=()
for cap in 1 2 3; do
    library=build/musl/lib/libzu_isa$cap.a
    [ "$cap" = 3 ] && library=build/musl/lib/libzu.a
    musl-gcc -static -o "$out/static-$cap" "$out/check.o" "$library"
    static_pie "$out/static-pie-$cap" "$library"
    musl-gcc -o "$out/dynamic-$cap" "$out/check.o" "$library"
    programs+=("static-$cap" "static-pie-$cap" "dynamic-$cap")
done
musl-gcc -o "$out/shared" "$out/check.o" -Lbuild/musl-shared/lib -lzu \
    -Wl,-rpath,"$PWD/build/musl-shared/lib"
programs+=(shared)

for program in "${programs[@]}"; do
    printf '%-14s ' "$program"
    "$out/$program"
done
echo "musl: ${#programs[@]} programs agree with musl"
