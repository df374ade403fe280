#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compiles every source of lib/ to a Mach-O object for macOS on TARGET
# (x86_64-apple-macos11 or arm64-apple-macos11) with clang, freestanding, so
# that no SDK is needed: the few C library declarations the library uses come
# from tests/platform/freestanding. Then checks that the objects define every
# routine of include/zu.h and take from outside only malloc, free and write,
# plus the compiler runtime's processor model on x86-64 and the stack
# protector's hooks.
#
# usage: macos_objects.sh CXX NM TARGET SOURCE_DIR WORK
set -euo pipefail
cxx=$1 nm=$2 target=$3 source=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
# Only the compiler's own headers (stddef.h, stdint.h, the vector intrinsics)
# and those declarations: none of this machine's C library.
flags=(-target "$target" -std=c++20 -O2 -ffreestanding -nostdinc -nostdinc++ -stdlib=libc++ -fno-exceptions -fno-rtti
    -isystem "$("$cxx" -print-resource-dir)/include"
    -fvisibility=hidden -fno-builtin -isystem "$source/tests/platform/freestanding"
    -I"$source/include" -I"$source/lib" -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wsign-conversion -Wcast-qual -Wundef -Werror)
for file in "$source"/lib/zu_*.cpp; do
    "$cxx" "${flags[@]}" -c "$file" -o "$work/$(basename "$file" .cpp).o"
done
# Mach-O names carry a leading underscore; the resolvers are private.
defined=$("$nm" -m -g --defined-only "$work"/*.o | grep -v 'private external' |
    awk 'NF > 1 { print $NF }' | sed 's/^_//' | sort -u)
wanted=$(sed -nE 's/^ZU_API .*[ *](zu_[a-z_]+)\(.*/\1/p' "$source/include/zu.h" | sort -u)
missing=$(comm -13 <(echo "$defined") <(echo "$wanted"))
extra=$(comm -23 <(echo "$defined") <(echo "$wanted"))
# A stack protector's hooks, which Apple's clang adds by default where a
# routine keeps an array on its stack, are the toolchain's, as the processor
# model is: not a routine of the C library's that a loop became.
imports=$("$nm" -u --format=posix "$work"/*.o | awk 'NF >= 2 && $2 == "U" { print $1 }' |
    sed 's/^_//' | { grep -vE '^(zu_|__stack_chk_(fail|guard)$)' || true; } | sort -u | tr '\n' ' ')
allowed="free malloc write "
[ "${target%%-*}" = x86_64 ] && allowed="__cpu_indicator_init __cpu_model free malloc write "
status=0
[ -z "$missing" ] || { echo "$target: not defined:" $missing; status=1; }
[ -z "$extra" ] || { echo "$target: defined besides the routines:" $extra; status=1; }
[ "$imports" = "$allowed" ] || { echo "$target: takes $imports; only $allowed"; status=1; }
[ $status -eq 0 ] && echo "$target: $(wc -l <<<"$defined") routines defined, imports: $imports"
exit $status
