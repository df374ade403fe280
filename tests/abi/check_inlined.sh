#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that no routine of LIBRARY calls an entry of the vector vocabulary
# (the functions that fast.h and derived_steps.h define): each is a few
# instructions meant to melt into the kernel that uses it, and a compiler
# that stops inlining one, as a new version may, costs every short call.
#
# usage: check_inlined.sh LIBRARY OBJDUMP SOURCE_DIR
set -euo pipefail
library=$1 objdump=$2 source=$3
# A definition starts in the first column: a type, then the name and its
# parameters, with no semicolon at the end of the line.
vocabulary=$(grep -hvE '^(#|//|/\*| |\}|namespace|struct|using|typedef|enum|ZU_TARGET|$)' \
    "$source/lib/fast.h" "$source/lib/derived_steps.h" | grep -v ';$' |
    sed -nE 's/^[A-Za-z][^(]*[ *&]([a-z_0-9]+)\(.*/\1/p' |
    grep -vxE 'chosen_set|running_on_valgrind' | sort -u)
entries=$(wc -l <<<"$vocabulary")
[ "$entries" -ge 20 ] || { echo "found only $entries vocabulary entries: $vocabulary"; exit 1; }
outlined=$("$objdump" -d --no-show-raw-insn -C "$library" |
    grep -oE 'call[q]?[^<]*<\(anonymous namespace\)::([a-z0-9_]+::)?[a-z_0-9]+\(' |
    sed -E 's/.*<\(anonymous namespace\):://; s/\($//' | sort -u |
    while read -r called; do
        grep -qx "${called##*::}" <<<"$vocabulary" && echo "$called"
    done || true)
if [ -n "$outlined" ]; then
    echo "$library calls vocabulary entries out of line:" $outlined
    exit 1
fi
echo "$entries vocabulary entries, none called out of line"
