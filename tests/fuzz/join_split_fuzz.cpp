// SPDX-License-Identifier: MIT
// Joining and splitting: zu_strjoin, zu_strsplit and zu_strsplit_lst
// against the model, and against what the C library makes of the same
// texts (concatenation; strtok_r, which also skips empty pieces).
//
// Input: a separator byte, then two texts separated by a NUL.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using zu_fuzz::check;
using zu_fuzz::Text;
using zu_fuzz::text_or_absent;

namespace
{

using Pieces = std::vector<std::string>;

// Takes ownership of the table: each piece is copied into a string before it is freed, and the
// array itself goes last. The table must end with a null entry, which is what stops the loop.
Pieces take_table(char **table)
{
    Pieces pieces;
    // A null table becomes one marker piece, so it cannot compare equal to a table with no pieces,
    // which gives an empty vector.
    if (table == nullptr)
        return Pieces{"(absent table)"};
    for (size_t i = 0; table[i] != nullptr; ++i) {
        pieces.emplace_back(table[i]);
        std::free(table[i]);
    }
    std::free(static_cast<void *>(table));
    return pieces;
}

// Each node's data whole, its terminator included.
Pieces take_list(zu_list *list)
{
    Pieces pieces;
    while (list != nullptr) {
        // The link is read before the node is freed, since it lives inside the node.
        zu_list *next = list->next;
        // The length comes from the node's size, not from a NUL, so a wrong size or a missing
        // terminator shows up in the comparison.
        pieces.emplace_back(static_cast<const char *>(list->data), list->size);
        std::free(list->data);
        std::free(list);
        list = next;
    }
    return pieces;
}

Pieces tokens(const std::string &text, char separator)
{
    // strtok_r overwrites separators with NULs, so it works on a copy.
    std::string copy = text;
    // With a NUL separator the delimiter set is empty, and strtok_r returns a non-empty text
    // whole, as one piece.
    const char delimiters[2] = {separator, '\0'};
    Pieces pieces;
    char *rest = nullptr;
    for (char *piece = strtok_r(copy.data(), delimiters, &rest); piece != nullptr;
         piece = strtok_r(nullptr, delimiters, &rest))
        pieces.emplace_back(piece);
    return pieces;
}

void check_join(const std::string &first, const std::string &second)
{
    const Text a(first);
    const Text b(second);
    const zu_fuzz::Owned lib(zu_strjoin(a.data, b.data));
    const zu_fuzz::Owned model(zu_model::zu_strjoin(a.data, b.data));
    check(text_or_absent(lib.get()) == text_or_absent(model.get()), "zu_strjoin, model");
    check(text_or_absent(lib.get()) == first + second, "zu_strjoin, concatenation");
    check(zu_strjoin(nullptr, b.data) == nullptr && zu_strjoin(a.data, nullptr) == nullptr,
          "zu_strjoin of absent");
}

void check_split(const std::string &text, char separator)
{
    const Text s(text);
    const Pieces lib = take_table(zu_strsplit(s.data, separator));
    check(lib == take_table(zu_model::zu_strsplit(s.data, separator)), "zu_strsplit, model");
    // For ",a,,b" split at a comma, both sides must give "a" and "b".
    check(lib == tokens(text, separator), "zu_strsplit, strtok_r");

    const Pieces nodes = take_list(zu_strsplit_lst(s.data, separator));
    check(nodes == take_list(zu_model::zu_strsplit_lst(s.data, separator)),
          "zu_strsplit_lst, model");
    // List nodes count the terminator in their size, so the table's "ab" must match three bytes in
    // the list.
    Pieces terminated = lib;
    for (std::string &piece : terminated)
        piece.push_back('\0');
    check(nodes == terminated, "zu_strsplit_lst, pieces");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const auto separator = static_cast<char>(zu_fuzz::take_byte(in));
    const std::string first = zu_fuzz::take_until(in, '\0');
    const std::string second = zu_fuzz::take_until(in, '\0');
    check_join(first, second);
    check_split(first, separator);
    check_split(second, separator);
    // Splitting null must still return a table, holding just the null entry; a null result would
    // yield the marker and fail here.
    check(take_table(zu_strsplit(nullptr, separator)).empty(), "zu_strsplit of absent");
    check(zu_strsplit_lst(nullptr, separator) == nullptr, "zu_strsplit_lst of absent");
    return 0;
}
