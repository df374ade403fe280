// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

namespace
{

// Pieces are the maximal runs of bytes other than c: separators at either
// end or side by side make no empty piece.
size_t count_word(const char *s, char c)
{
    size_t count = 0;
    bool inside = false;
    for (; *s != '\0'; ++s) {
        if (*s == c)
            inside = false;
        else if (!inside) {
            ++count;
            inside = true;
        }
    }
    return count;
}

char **alloc_tab(size_t n)
{
    char **tab = static_cast<char **>(std::malloc((n + 1) * sizeof(char *)));
    if (tab != nullptr)
        tab[0] = nullptr;
    return tab;
}

size_t length_word(const char *s, char c)
{
    size_t len = 0;
    while (s[len] != '\0' && s[len] != c)
        ++len;
    return len;
}

void release_pieces(char **tab)
{
    for (char **piece = tab; *piece != nullptr; ++piece)
        std::free(*piece);
}

// Stores the pieces of s and the end mark into tab. When a piece cannot be
// made, releases the pieces made so far and answers false, so that no table
// with a hole reaches the caller.
bool split(char **tab, const char *s, char c)
{
    size_t n = 0;
    while (*s == c && *s != '\0')
        ++s;
    while (*s != '\0') {
        const size_t len = length_word(s, c);
        tab[n] = zu_strsub(s, 0, len);
        if (tab[n] == nullptr) {
            release_pieces(tab);
            return false;
        }
        tab[++n] = nullptr;
        s += len;
        while (*s == c && *s != '\0')
            ++s;
    }
    return true;
}

} // namespace

/*
 * Cuts s at every byte c into a new table of new pieces, in order, ended by
 * an absent entry; an absent s gives a table holding only that end mark.
 * Absent when memory runs out, with nothing left allocated.
 */
char **zu_strsplit(const char *s, char c)
{
    if (s == nullptr)
        return alloc_tab(0);
    char **tab = alloc_tab(count_word(s, c));
    if (tab == nullptr)
        return nullptr;
    if (!split(tab, s, c)) {
        std::free(tab);
        return nullptr;
    }
    return tab;
}
