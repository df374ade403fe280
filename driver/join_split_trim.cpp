// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>

#include "checks.h"
#include "shown.h"

namespace
{

// Takes an array ended by a null pointer, where the array and every piece are heap blocks of their
// own. A null array is accepted, so a caller can pass on a failed split.
void free_pieces(char **pieces)
{
    if (pieces == nullptr)
        return;
    for (char **piece = pieces; *piece != nullptr; ++piece)
        std::free(*piece);
    // The array goes last because it holds the pointers the loop reads.
    std::free(pieces);
}

} // namespace

void test_str()
{
    test_strtrim();
}

// Trim, join and split have no counterpart in the C library, so these checks print the result for
// the reader and compare nothing.
void test_strtrim()
{
    std::printf("\n@@@@@@@@@@@@@TEST strtrim\n");
    uni_strtrim("  \t\n  aaaa \t\n   ");
    uni_strtrim(" \t  aaaa");
    uni_strtrim("aaaa  \t   ");
    uni_strtrim("  \t\t\t   ");
    uni_strtrim("");
    uni_strtrim(nullptr);
}

void uni_strtrim(const char *text)
{
    std::printf("\ntrim : '%s' \n", shown(text));
    char *trimmed = zu_strtrim(text);
    std::printf("result : '%s'\n", shown(trimmed));
    // free ignores null, so a null result needs no branch here.
    std::free(trimmed);
}

void test_strjoin()
{
    std::printf("\n@@@@@@@@@@@@@TEST strjoin\n");
    uni_strjoin("0123456789", "abcd");
    uni_strjoin("0123456789", "");
}

void uni_strjoin(const char *first, const char *second)
{
    std::printf("\nconcat : '%s' sur '%s'\n", shown(first), shown(second));
    char *joined = zu_strjoin(first, second);
    std::printf("%s\n", shown(joined));
    std::free(joined);
}

void test_strsplit()
{
    std::printf("\n@@@@@@@@@@@@@TEST strsplit\n");
    uni_strsplit("01a23a45a67a89", 'a');
    uni_strsplit("01a23a45a67a89a", 'a');
    uni_strsplit("0123456789", 'a');
    uni_strsplit("*hello", '*');
}

void uni_strsplit(const char *text, char separator)
{
    std::printf("\nsplit : '%s' selon %c\n", shown(text), separator);
    char **pieces = zu_strsplit(text, separator);
    // The null test on the array comes first, since a null array has no first piece to read. The
    // '#' marks where each piece ends, so trailing blanks would show.
    for (char **piece = pieces; piece != nullptr && *piece != nullptr; ++piece)
        std::printf("%s#\n", *piece);
    free_pieces(pieces);
}
