#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the example of a reference page out of its EXAMPLES section: the
# first .EX/.EE block is the program, the second what it prints. The roff
# escapes a program may use are turned back into the characters a reader
# sees (\e, \-, \&, \(aq, \(dq, \(ti, \(ha, \(rs); any other escape or
# request inside a block fails, so the program built is the one the page
# shows.
#
# usage: extract_example.sh PAGE PROGRAM OUTPUT
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 PAGE PROGRAM OUTPUT" >&2; exit 2; }
awk -v program="$2" -v output="$3" '
function fail(why) {
    printf "%s:%d: %s\n", FILENAME, FNR, why > "/dev/stderr"
    failed = 1
    exit 1
}
function plain(line,    shown, c, name) {
    shown = ""
    while ((c = index(line, "\\")) > 0) {
        shown = shown substr(line, 1, c - 1)
        name = substr(line, c + 1, 1)
        line = substr(line, c + 2)
        if (name == "e") shown = shown "\\"
        else if (name == "-") shown = shown "-"
        else if (name == "&") shown = shown ""
        else if (name == "(") {
            name = substr(line, 1, 2)
            line = substr(line, 3)
            if (name == "aq") shown = shown "\047"
            else if (name == "dq") shown = shown "\""
            else if (name == "ti") shown = shown "~"
            else if (name == "ha") shown = shown "^"
            else if (name == "rs") shown = shown "\\"
            else fail("escape \\(" name " in an example")
        } else fail("escape \\" name " in an example")
    }
    return shown line
}
/^\.SH / { examples = ($0 == ".SH EXAMPLES"); next }
!examples { next }
/^\.EX$/ { if (inside) fail(".EX inside a block"); inside = 1; ++blocks; next }
/^\.EE$/ { inside = 0; next }
!inside { next }
/^\.\\"/ { next }
/^[.\047]/ { fail("request inside an example: " $0) }
{ print plain($0) > (blocks == 1 ? program : blocks == 2 ? output : "/dev/null") }
END {
    if (failed) exit 1
    if (blocks < 2) { printf "%s: no program and output blocks in EXAMPLES\n", FILENAME > "/dev/stderr"; exit 1 }
}' "$1"
