#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the page of one routine out of its family page, so that
# `man zu_strlcat` opens on zu_strlcat and no text is kept twice by hand.
# ALIAS is the routine's page in docs/man (zu_strlcat.3), whose `.so` line
# names the family page; the routine is the page's name. The page written has
# the family's title fields; NAME with the phrase of the family's comment
# `.\" zu_strlcat: PHRASE`; the family's LIBRARY; a SYNOPSIS with the
# prototype as include/zu.h declares it; then every section of the family but
# EXAMPLES and SEE ALSO, cut down to what concerns the routine:
# - text outside the items (.TP paragraphs) speaks for the whole family and
#   is kept, but for the text under a DESCRIPTION heading (.PP, then a .B
#   line alone), kept only with an item of that heading;
# - a DESCRIPTION item is kept when its tag names the routine or a type of
#   its prototype (zu_release_fn);
# - an item of another section is kept when its tag names the routine; a tag
#   that names no routine of the family (ENOMEM, "Preconditions instead:")
#   keeps the item for the routines its text names, "The other routines"
#   for those no other tag of the section names, and an item naming none for
#   every routine;
# then a line that points to the family page for the rest, and a SEE ALSO of
# the family page, the routines the kept DESCRIPTION items refer to, zu(3)
# and the family's SEE ALSO.
# Fails when the family gives the routine no phrase, no prototype, no
# DESCRIPTION item or nothing under RETURN VALUE.
#
# usage: routine_page.sh ALIAS [OUT]    (OUT - or left out: standard output)
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 ALIAS [OUT]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
header="$here/../../include/zu.h"
alias=$1
out=${2:--}
name=$(basename "$alias" .3)
target=$(sed -n '1s/^\.so //p' "$alias")
[ -n "$target" ] || { echo "$alias: not an alias page (no .so line)" >&2; exit 1; }
family="$(dirname "$alias")/$(basename "$target")"
[ -f "$family" ] || { echo "$alias: its family page $family does not exist" >&2; exit 1; }
proto=$(grep -E "^ZU_API .*[ *]$name\(" "$header" | sed 's/^ZU_API //') ||
    { echo "$name: not declared in $header" >&2; exit 1; }

page=$(awk -v r="$name" -v proto="$proto" -v fam="$(basename "$family" .3)" '
function fail(why) { printf "%s: %s\n", FILENAME, why > "/dev/stderr"; failed = 1; exit 1 }
# The zu_ words of a line of roff, each between blanks.
function words(s,    n, w, i, all) {
    gsub(/\\f\(../, " ", s)
    gsub(/\\f./, " ", s)
    gsub(/\\[%&]/, "", s)
    gsub(/[^A-Za-z0-9_]+/, " ", s)
    n = split(s, w, " ")
    all = " "
    for (i = 1; i <= n; ++i)
        if (w[i] ~ /^zu_/) all = all w[i] " "
    return all
}
function has(list, word) { return index(list, " " word " ") > 0 }
# The routines of the family that a list of words holds.
function routines(list,    n, w, i, all) {
    n = split(list, w, " ")
    all = " "
    for (i = 1; i <= n; ++i)
        if (w[i] in family) all = all w[i] " "
    return all
}
function emit(s) { text = text s "\n" }
# The lines of block b; the first emitted line of a section is never a
# paragraph break.
function put(b,    i) {
    for (i = first[b]; i <= last[b]; ++i) {
        if (!started && L[i] ~ /^\.(PP|P|LP)$/) continue
        # "The other routines" are, on this page, the routine itself.
        if (other[b] && i == first[b] + 1) emit(".BR \\%" r " ()")
        else emit(L[i])
        started = 1
    }
}
# Notes the routines, other than this one, that the lines of block b refer to.
function refer(b,    i, s, name) {
    for (i = first[b]; i <= last[b]; ++i) {
        s = L[i]
        while (match(s, /\\%zu_[a-z0-9_]+(\\fP)?( "| )?\(/)) {
            name = substr(s, RSTART + 2, RLENGTH - 2)
            sub(/[^a-z0-9_].*/, "", name)
            s = substr(s, RSTART + RLENGTH)
            if (s ~ /^[0-9]\)/ || name == r || has(refs, name)) continue
            refs = refs name " "
        }
    }
}
# Cuts lines s..e into blocks: prose, item (.TP with its tag, its .IP
# paragraphs and what .RS nests in it) and heading.
function cut(s, e,    i, x, depth) {
    blocks = 0; depth = 0
    for (i = s; i <= e; ++i) {
        x = L[i]
        if (depth == 0 && x == ".TP") {
            kind[++blocks] = "item"; first[blocks] = i
        } else if (depth == 0 && x ~ /^\.(PP|P|LP)$/) {
            if (blocks && kind[blocks] == "prose" && i < e && L[i + 1] ~ /^\.(RS|in|EX|nf)( |$)/) {
                # a display belongs to the text that leads to it
            } else if (i < e && L[i + 1] ~ /^\.B / && (i + 1 == e || L[i + 2] ~ /^\.(PP|P|LP|TP)$/)) {
                kind[++blocks] = "heading"; first[blocks] = i
            } else {
                kind[++blocks] = "prose"; first[blocks] = i
            }
        } else if (depth == 0 && (x ~ /^\.SS / || i == s && x ~ /^\.B / && i < e && L[i + 1] ~ /^\.(PP|P|LP|TP)$/)) {
            kind[++blocks] = "heading"; first[blocks] = i
        } else if (!blocks) {
            kind[++blocks] = "prose"; first[blocks] = i
        }
        if (x ~ /^\.RS( |$)/) ++depth
        if (x ~ /^\.RE( |$)/ && depth > 0) --depth
    }
    for (i = 1; i <= blocks; ++i) last[i] = (i < blocks ? first[i + 1] - 1 : e)
}
function body(b,    i, all) {
    all = ""
    for (i = first[b] + 2; i <= last[b]; ++i) all = all " " L[i]
    return all
}
# Emits what section k holds for the routine; answers the number of items kept.
function section(k,    b, g, inside, taken, tag, named, kept) {
    cut(start[k] + 1, end[k])
    for (b = 1; b <= blocks; ++b) take[b] = other[b] = 0
    if (title[k] == "DESCRIPTION") {
        g = 0; inside = 0
        for (b = 1; b <= blocks; ++b) {
            if (kind[b] == "heading") { group[b] = ++g; inside = 0; taken[g] = 0; continue }
            group[b] = g
            if (kind[b] == "item") {
                inside = 1
                tag = words(L[first[b] + 1])
                take[b] = has(tag, r) || typed(tag)
                if (take[b]) taken[g] = 1
            } else if (inside || g == 0) {
                take[b] = 1
                group[b] = 0
            }
        }
        for (b = 1; b <= blocks; ++b)
            if (kind[b] != "item" && group[b] > 0) take[b] = taken[group[b]]
    } else {
        named = " "
        for (b = 1; b <= blocks; ++b)
            if (kind[b] == "item") named = named routines(words(L[first[b] + 1])) " "
        for (b = 1; b <= blocks; ++b) {
            if (kind[b] != "item") { take[b] = 1; continue }
            tag = routines(words(L[first[b] + 1]))
            if (tag != " ") take[b] = has(tag, r)
            else if (L[first[b] + 1] ~ /[Oo]ther routines/) take[b] = other[b] = !has(named, r)
            else if (routines(words(body(b))) != " ") take[b] = has(routines(words(body(b))), r)
            else take[b] = 1
        }
    }
    kept = 0
    for (b = 1; b <= blocks; ++b)
        if (take[b]) {
            if (kind[b] == "item") ++kept
            if (kind[b] == "item" && title[k] == "DESCRIPTION") refer(b)
            if (!started) emit(".SH " title[k])
            put(b)
        }
    return kept
}
# Whether a tag names a type of the prototype.
function typed(tag,    n, w, i) {
    n = split(tag, w, " ")
    for (i = 1; i <= n; ++i)
        if (has(types, w[i])) return 1
    return 0
}
{
    if ($0 ~ /^[.\047]\\"/) {
        if (index($0, ".\\\" " r ": ") == 1) phrase = substr($0, length(r) + 7)
        next
    }
    L[++n] = $0
    if ($0 ~ /^\.SH /) { title[++sections] = substr($0, 5); start[sections] = n }
    if (sections) end[sections] = n
    if (title[sections] == "SYNOPSIS" && $0 ~ /^\.B .*[ *]zu_[a-z0-9_]+\(/) {
        s = $0; sub(/\(.*/, "", s); sub(/.*[ *]/, "", s); family[s] = 1
        if ($0 == ".B " proto) declared = 1
    }
    if (title[sections] == "SYNOPSIS" && $0 ~ /^\.B #include/) include = $0
}
END {
    if (failed) exit 1
    if (phrase == "") fail("no comment line \".\\\" " r ": PHRASE\" gives " r " a phrase for NAME")
    if (!declared) fail("the SYNOPSIS lacks the prototype of " r ": " proto)
    types = words(proto); sub(" " r " ", " ", types)
    refs = " "
    th = L[1]
    if (th !~ /^\.TH /) fail("no .TH line first")
    sub(/^\.TH [^ ]+/, ".TH " toupper(r), th)
    emit(".\\\" Made from " fam ".3 by routine_page.sh: change that page, not this one.")
    emit(th)
    emit(".SH NAME"); emit(r " \\- " phrase)
    for (k = 1; k <= sections; ++k) {
        started = 0
        if (title[k] == "NAME" || title[k] == "EXAMPLES") continue
        if (title[k] == "LIBRARY") {
            for (i = start[k]; i <= end[k]; ++i) emit(L[i])
        } else if (title[k] == "SYNOPSIS") {
            emit(".SH SYNOPSIS"); emit(".nf"); emit(include); emit(".PP"); emit(".B " proto); emit(".fi")
        } else if (title[k] == "SEE ALSO") {
            see = ".BR " fam " (3)"
            nr = split(refs, w, " ")
            for (i = 1; i <= nr; ++i) see = see ",\n.BR " w[i] " (3)"
            see = see ",\n.BR zu (3)"
            for (i = start[k] + 1; i <= end[k]; ++i) {
                x = L[i]; sub(/,$/, "", x)
                if (x != ".BR zu (3)" && x != ".BR " fam " (3)") see = see ",\n" x
            }
        } else {
            kept = section(k)
            if (title[k] == "DESCRIPTION") {
                if (!kept) fail("no DESCRIPTION item whose tag names " r)
                emit(".PP")
                emit("This is the part of")
                emit(".BR " fam " (3)")
                emit("about \\fB\\%" r "\\fP(); that page describes the whole family and")
                emit("ends with a complete program.")
            }
            if (title[k] == "RETURN VALUE" && !started) fail("nothing under RETURN VALUE for " r)
        }
    }
    emit(".SH SEE ALSO"); emit(see)
    printf "%s", text
}' "$family")
if [ "$out" = - ]; then
    printf '%s\n' "$page"
else
    printf '%s\n' "$page" >"$out.tmp" && mv "$out.tmp" "$out"
fi
