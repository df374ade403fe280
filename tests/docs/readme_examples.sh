#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a program at the top of the README out of it: the first ```LANG
# block into FILE and, when EXPECTED is given, the line the program's comment
# says it prints (/* ... */ or // ... after zu_putlststr or print) into
# EXPECTED, with its line end.
#
# usage: readme_examples.sh README LANG FILE [EXPECTED]
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 README LANG FILE [EXPECTED]" >&2; exit 2; }
awk -v lang="$2" '$0 == "```" lang { on = 1; next } on && /^```/ { exit } on' "$1" >"$3"
[ -s "$3" ] || { echo "$1: no $2 example found" >&2; exit 1; }
if [ $# -ge 4 ]; then
    sed -n -e 's|^ *zu_putlststr(.*/\* \(.*\) \*/$|\1|p' \
        -e 's|^ *[a-z]*\.print(.*// \(.*\)$|\1|p' "$3" >"$4"
    [ -s "$4" ] || { echo "$1: the $2 example says nothing of what it prints" >&2; exit 1; }
fi
