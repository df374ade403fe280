// SPDX-License-Identifier: MIT
#include "zu.h"

namespace
{

// Only space, tab and line feed are blanks: vertical tab, form feed and
// carriage return are kept.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The position just after the last byte of s that is not blank; s itself
// when there is none.
const char *seek_end(const char *s)
{
    const char *end = s + zu_strlen(s);
    while (end > s && is_blank(end[-1]))
        --end;
    return end;
}

} // namespace

/*
 * Returns a new copy of s without the blanks at its front and its end.
 * Absent when s is absent or when memory runs out.
 */
char *zu_strtrim(const char *s)
{
    if (s == nullptr)
        return nullptr;
    while (is_blank(*s))
        ++s;
    return zu_strsub(s, 0, static_cast<size_t>(seek_end(s) - s));
}
