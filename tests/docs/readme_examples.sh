#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the two programs at the top of the README out of it: the first
# ```c block into C_FILE, the first ```cpp block into CXX_FILE, and the line
# the C program's comment says it prints (/* ... */ after zu_putlststr) into
# EXPECTED, with its line end.
#
# usage: readme_examples.sh README C_FILE CXX_FILE EXPECTED
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 README C_FILE CXX_FILE EXPECTED" >&2; exit 2; }
block() {
    awk -v lang="$1" '$0 == "```" lang { on = 1; next } on && /^```/ { exit } on' "$2"
}
block c "$1" >"$2"
block cpp "$1" >"$3"
sed -n 's|^ *zu_putlststr(.*/\* \(.*\) \*/$|\1|p' "$2" >"$4"
[ -s "$2" ] && [ -s "$3" ] && [ -s "$4" ] || { echo "$1: no C and C++ example found" >&2; exit 1; }
