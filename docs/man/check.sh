#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the reference pages: every page listed in pages.txt exists and renders
# without a single warning under groff -ww and man -l; every routine declared
# in include/zu.h has an alias page and appears, with its exact prototype, in the
# synopsis of its family page; each family page has the sections RETURN VALUE,
# ERRORS, EXAMPLES and SEE ALSO and names zu(3); zu(3) names every other page
# of section 3 that is not an alias; and every zu page a page refers to
# exists. Alias pages point to man3/FAMILY.3, so the pages are rendered from
# a copy laid out as installed manual directories (man1, man3).
# Needs groff (or groff-base) and man-db. Exits non-zero on the first kind of
# failure it finds, after reporting all of that kind.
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

while read -r page; do
    [ -f "$here/$page" ] || { echo "missing page: $page"; status=1; continue; }
    mkdir -p "$tree/man${page##*.}"
    cp "$here/$page" "$tree/$(placed "$page")"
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

# Prototypes as the header declares them, without the export marker.
prototypes=$(grep -E '^ZU_API ' "$header" | sed 's/^ZU_API //')
families=()
while read -r proto; do
    name=$(sed -E 's/^.*[ *](zu_[a-z_]+)\(.*$/\1/' <<<"$proto")
    alias="man3/$name.3"
    if ! grep -qx "$name.3" "$here/pages.txt" || [ ! -f "$alias" ]; then
        echo "no alias page for $name"; status=1; continue
    fi
    family=$(sed -n 's/^\.so //p' "$alias")
    families+=("$family")
    if ! grep -qxF ".B $proto" "$family"; then
        echo "$name: prototype missing from the synopsis of $family"; status=1
    fi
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
    grep -q '^\.so ' "$page" && continue
    name=$(basename "$page" .3)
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
