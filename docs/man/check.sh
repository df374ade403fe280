#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the reference pages as an install lays them out: every page listed in
# pages.txt exists, the page of each routine (made by routine_page.sh from the
# family page its alias names) stands in place of its alias, and every page
# renders without a single warning under groff -ww and man -l. Every routine
# declared in include/zu.h has an alias page and appears, with its exact
# prototype, in the synopsis of its family page; its own page names it alone
# under NAME, holds exactly its prototype under SYNOPSIS and its family's item
# under DESCRIPTION, and no item of another routine there, and man finds it
# by name. Each family page has the sections RETURN VALUE, ERRORS, EXAMPLES
# and SEE ALSO and names zu(3); zu(3) names every other page of section 3
# that is not a routine's; and every zu page a page refers to exists.
# The routine pages are taken from the manual directory MADE (man3/...), as
# the build makes them, or made here when it is not given.
# Needs groff (or groff-base) and man-db. Exits non-zero on the first kind of
# failure it finds, after reporting all of that kind.
#
# usage: check.sh [MADE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
header="$here/../../include/zu.h"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0

# A page's place in the tree: man<section>/<name>.<section>.
placed() {
    echo "man${1##*.}/$1"
}

# An alias page names its family page: man3/FAMILY.3.
family_of() {
    sed -n '1s/^\.so //p' "$here/$1"
}

while read -r page; do
    [ -f "$here/$page" ] || { echo "missing page: $page"; status=1; continue; }
    mkdir -p "$tree/man${page##*.}"
    if [ -z "$(family_of "$page")" ]; then
        cp "$here/$page" "$tree/$(placed "$page")"
    elif [ $# -ge 1 ]; then
        cp "$1/$(placed "$page")" "$tree/$(placed "$page")" 2>/dev/null ||
            { echo "no page of $page in $1"; status=1; }
    else
        bash "$here/routine_page.sh" "$here/$page" "$tree/$(placed "$page")" || status=1
    fi
done <"$here/pages.txt"
[ $status -eq 0 ] || exit $status

cd "$tree"
while read -r page; do
    out=$(groff -man -ww -z -t -I. "$(placed "$page")" 2>&1)
    out+=$(MANWIDTH=80 man -l "$(placed "$page")" 2>&1 >/dev/null)
    if [ -n "$out" ]; then
        echo "$page:"; echo "$out"; status=1
    fi
done <"$here/pages.txt"
[ $status -eq 0 ] || exit $status

# The lines of section $1 of page $2, comments left out.
part() {
    awk -v want=".SH $1" '/^\.SH /{ on = ($0 == want); next } on && !/^[.\047]\\"/' "$2"
}
# The tag of each item (.TP) of a section and the line after it.
items() {
    awk 'tag { print; getline; print; tag = 0; next } $0 == ".TP" { tag = 1 }'
}

# Prototypes as the header declares them, without the export marker.
prototypes=$(grep -E '^ZU_API ' "$header" | sed 's/^ZU_API //')
families=()
while read -r proto; do
    name=$(sed -E 's/^.*[ *](zu_[a-z_]+)\(.*$/\1/' <<<"$proto")
    own="man3/$name.3"
    if ! grep -qx "$name.3" "$here/pages.txt" || [ -z "$(family_of "$name.3")" ]; then
        echo "no alias page for $name"; status=1; continue
    fi
    family=$(family_of "$name.3")
    families+=("$family")
    if ! grep -qxF ".B $proto" "$family"; then
        echo "$name: prototype missing from the synopsis of $family"; status=1
    fi
    # Its own page: NAME, SYNOPSIS and DESCRIPTION about it alone, and man
    # finds it by name.
    if [ "$(part NAME "$own" | grep -cE "^$name \\\\- .")" -ne 1 ] ||
        [ "$(part NAME "$own" | wc -l)" -ne 1 ]; then
        echo "$own: NAME does not name $name alone:"; part NAME "$own"; status=1
    fi
    synopsis=$(part SYNOPSIS "$own" | grep -vxE '\.(nf|fi|PP)' || true)
    if [ "$synopsis" != "$(printf '.B #include <zu.h>\n.B %s' "$proto")" ]; then
        echo "$own: SYNOPSIS is not the prototype of $name:"; echo "$synopsis"; status=1
    fi
    tag="\\\\%$name( |\$)"
    item=$(part DESCRIPTION "$family" | items | grep -m1 -A1 -E "$tag" || true)
    if [ -z "$item" ] ||
        [ "$(part DESCRIPTION "$own" | items | grep -m1 -A1 -xF -- "$(head -1 <<<"$item")" || true)" != "$item" ]; then
        echo "$own: DESCRIPTION lacks the item of $name in $family"; status=1
    fi
    others=$(part DESCRIPTION "$own" | items | awk 'NR % 2' | grep -F '\%zu_' | grep -vE "$tag" || true)
    [ -z "$others" ] || { echo "$own: DESCRIPTION holds items of other routines:"; echo "$others"; status=1; }
    shown=$(MANWIDTH=80 man -M "$tree" 3 "$name" 2>&1 | head -1 || true)
    grep -qF "${name^^}(3)" <<<"$shown" || { echo "man 3 $name shows: $shown"; status=1; }
done <<<"$prototypes"
[ $status -eq 0 ] || exit $status

# The pages the aliases of the routines of zu.h point to.
for family in $(printf '%s\n' "${families[@]}" | sort -u); do
    for section in "RETURN VALUE" "ERRORS" "EXAMPLES" "SEE ALSO"; do
        grep -qx "\.SH $section" "$family" || { echo "$family: no $section section"; status=1; }
    done
    sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$family" | grep -qx '\.BR zu (3),\?' ||
        { echo "$family: SEE ALSO does not name zu(3)"; status=1; }
done
[ $status -eq 0 ] || exit $status

# zu(3) names every page of section 3 that is a page of its own.
for page in man3/*.3; do
    [ "$page" = man3/zu.3 ] && continue
    name=$(basename "$page" .3)
    [ -n "$(family_of "$name.3")" ] && continue
    grep -qE "^\.BR $name \(3\)" man3/zu.3 || { echo "zu.3 does not name $name(3)"; status=1; }
done
[ $status -eq 0 ] || exit $status

# Every zu page that a page refers to is one of the pages.
while read -r page; do
    for ref in $(grep -ohE '^\.BR (zu[a-z_]*) \([0-9]\)' "$(placed "$page")" |
        sed -E 's/^\.BR (zu[a-z_]*) \(([0-9])\)/\1.\2/' | sort -u); do
        grep -qx "$ref" "$here/pages.txt" || { echo "$page refers to $ref, which is not a page"; status=1; }
    done
done <"$here/pages.txt"

[ $status -eq 0 ] && echo "all $(wc -l <"$here/pages.txt") pages render cleanly and are complete"
exit $status
