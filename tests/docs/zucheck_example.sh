#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The example of zucheck(1), as man shows it, is what the command it shows
# prints: the lines under "$ zucheck | tail -n 2 | cat -e", up to the next
# empty line, against the same pipeline on the program built here.
#
# usage: zucheck_example.sh PAGE ZUCHECK [EMULATOR...]
set -euo pipefail
page=$1 zucheck=$2
shift 2
shown=$(MANWIDTH=200 man -l "$page" 2>/dev/null |
    awk '/^ *\$ zucheck \| tail -n 2 \| cat -e$/ { on = 1; next }
         on && /^ *$/ { exit }
         on { sub(/^ +/, ""); print }')
printed=$("$@" "$zucheck" | tail -n 2 | cat -e)
if [ -z "$shown" ] || [ "$shown" != "$printed" ]; then
    printf 'zucheck(1) shows\n%s\nwhere zucheck prints\n%s\n' "$shown" "$printed" >&2
    exit 1
fi
