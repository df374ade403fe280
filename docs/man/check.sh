#!/usr/bin/env bash
# Checks the reference pages: every page listed in pages.txt exists and renders
# without a single warning under groff -ww and man -l; every routine declared
# in lib/zu.h has an alias page and appears, with its exact prototype, in the
# synopsis of its family page. Alias pages point to man3/FAMILY.3, so they are
# rendered from a copy laid out as an installed man3 directory.
# Needs groff (or groff-base) and man-db. Exits non-zero on the first kind of
# failure it finds, after reporting all of that kind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
header="$here/../../lib/zu.h"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir "$tree/man3"
status=0

while read -r page; do
    [ -f "$here/$page" ] || { echo "missing page: $page"; status=1; continue; }
    cp "$here/$page" "$tree/man3/"
done <"$here/pages.txt"
[ $status -eq 0 ] || exit $status

cd "$tree"
while read -r page; do
    out=$(groff -man -ww -z -t -I. "man3/$page" 2>&1)
    out+=$(MANWIDTH=80 man -l "man3/$page" 2>&1 >/dev/null)
    if [ -n "$out" ]; then
        echo "$page:"; echo "$out"; status=1
    fi
done <"$here/pages.txt"
[ $status -eq 0 ] || exit $status

# Prototypes as the header declares them, without the export marker.
prototypes=$(grep -E '^ZU_API ' "$header" | sed 's/^ZU_API //')
while read -r proto; do
    name=$(sed -E 's/^.*[ *](zu_[a-z_]+)\(.*$/\1/' <<<"$proto")
    alias="man3/$name.3"
    if ! grep -qx "$name.3" "$here/pages.txt" || [ ! -f "$alias" ]; then
        echo "no alias page for $name"; status=1; continue
    fi
    family=$(sed -n 's/^\.so //p' "$alias")
    if ! grep -qxF ".B $proto" "$family"; then
        echo "$name: prototype missing from the synopsis of $family"; status=1
    fi
done <<<"$prototypes"
[ $status -eq 0 ] && echo "all $(wc -l <"$here/pages.txt") pages render cleanly"
exit $status
