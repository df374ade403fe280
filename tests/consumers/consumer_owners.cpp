// SPDX-License-Identifier: MIT
// A C++ program that uses zu through the owners of zu.hpp: every owner,
// range-for over a list and a table, std::find_if over a list, a list built
// from the fields of lines and relinked by its members, sorts with
// capturing lambdas, a sort inside a comparison and sorts on two threads at
// once. Built as C++17 and as C++20; any leak shows under LeakSanitizer and
// valgrind, also on the ways out of a function in the middle of a walk.
#include <zu.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace
{

int failures = 0;

void expect(bool ok, const char *what)
{
    if (!ok) {
        std::printf("wrong: %s\n", what);
        ++failures;
    }
}

bool by_text(const zu_list &a, const zu_list &b)
{
    return zu::view(a) < zu::view(b);
}

// Joins the nodes' texts with spaces; checks the order of a list.
std::string spelled(const zu::list &words)
{
    std::string all;
    for (const zu_list &word : words)
        all.append(all.empty() ? "" : " ").append(zu::view(word));
    return all;
}

void texts()
{
    const std::string padded = " \t zu  \n";
    const zu::text name = zu::strtrim(padded);
    const zu::text line = zu::strjoin(name, " for C++");
    expect(line.view() == "zu for C++" && line.size() == 10, "strjoin of a text and a C text");
    expect(zu::strsub(line, 3, 3).view() == "for", "strsub");
    expect(zu::itoa(-2147483647 - 1).view() == "-2147483648", "itoa");

    zu::text copy = zu::strdup(padded);
    zu::text moved = std::move(copy);
    // What a moved-from owner holds is part of its contract.
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    expect(!copy && copy.size() == 0 && *copy.c_str() == '\0', "a moved-from text is empty");
    char *raw = moved.release();
    expect(!moved && raw != nullptr && zu_strcmp(raw, padded.c_str()) == 0, "release");
    const zu::text adopted(raw);
    expect(adopted.get() == raw, "adopting a text");

    const zu::text absent = zu::strjoin(nullptr, "x");
    expect(!absent && absent.view().empty(), "an absent result is an empty text");
}

void tables()
{
    const zu::pieces parts = zu::strsplit("  usr local  bin ", ' ');
    std::string seen;
    for (std::string_view part : parts)
        seen.append(part).append("/");
    expect(seen == "usr/local/bin/" && parts.size() == 3, "range-for over a table");
    expect(parts[2] == "bin" && parts.end() - parts.begin() == 3 && parts.begin()[1] == "local",
           "random access into a table");
    expect(std::find(parts.begin(), parts.end(), "local") - parts.begin() == 1,
           "find over a table");
    expect(zu::strsplit(nullptr, ' ').empty(), "an absent text gives no piece");
}

// Returns from inside the walk, with the list and a text still held.
std::string first_containing(const char *text, char letter)
{
    const zu::list words = zu::strsplit_lst(text, ' ');
    const zu::text wanted = zu::strsub(&letter, 0, 1);
    for (const zu_list &word : words) {
        if (zu::view(word).find(wanted.view()) != std::string_view::npos)
            return std::string(zu::view(word));
    }
    return {};
}

void lists()
{
    zu::list words = zu::strsplit_lst("pear fig apple kiwi", ' ');
    expect(words.push_back(std::string("date")) && words.size() == 5, "push_back");
    const auto fig = std::find_if(words.begin(), words.end(),
                                  [](const zu_list &word) { return zu::view(word) == "fig"; });
    expect(fig != words.end() && fig->size == 4, "find_if over a list");

    std::size_t calls = 0;
    words.sort([&calls](const zu_list &a, const zu_list &b) {
        ++calls;
        return zu::view(a) < zu::view(b);
    });
    expect(spelled(words) == "apple date fig kiwi pear" && calls > 0, "sort with a capture");
    words.print(", ");
    std::printf("\n");

    expect(first_containing("pear fig apple", 'i') == "fig", "a return from inside a walk");

    zu_list *raw = words.release();
    expect(words.empty() && zu_lstlen(raw) == 5, "release of a list");
    const zu::list adopted(raw);
    expect(adopted.size() == 5, "adopting a list");
}

// Keeps the trimmed fields of comma-separated lines, one list a line appended
// to the whole, and reorders them with the members that relink nodes.
void fields()
{
    const char *const lines[] = {" pear, fig ", "apple,, kiwi", " , date"};
    zu::list all;
    for (const char *line : lines) {
        zu::list trimmed;
        for (const zu_list &field : zu::strsplit_lst(line, ','))
            expect(trimmed.push_back(zu::strtrim(static_cast<const char *>(field.data))),
                   "push_back of a trimmed field");
        expect(all.append(std::move(trimmed)), "append of a line's fields");
    }
    expect(all.remove_if([](const zu_list &field) { return zu::view(field).empty(); }) == 1,
           "remove_if of the empty field");
    all.sort(by_text);
    expect(spelled(all) == "apple date fig kiwi pear", "fields sorted");
    all.reverse();
    expect(all.push_front("zucchini") && all.push_back("banana"), "push_front and push_back");
    all.pop_front();
    all.erase_after(all.begin());
    expect(spelled(all) == "pear fig date apple banana", "pop_front and erase_after");
}

// Orders words by their largest letter, found by sorting a list of their
// letters inside the comparison.
void nested_sort()
{
    const auto largest_letter = [](std::string_view word) {
        zu::list letters;
        for (char letter : word)
            letters.push_back(&letter, 1);
        letters.sort([](const zu_list &a, const zu_list &b) {
            return *static_cast<const char *>(b.data) < *static_cast<const char *>(a.data);
        });
        return letters.empty() ? '\0' : *static_cast<const char *>(letters.get()->data);
    };
    zu::list words = zu::strsplit_lst("box cat ape dog", ' ');
    words.sort([&largest_letter](const zu_list &a, const zu_list &b) {
        return largest_letter(zu::view(a)) < largest_letter(zu::view(b));
    });
    expect(spelled(words) == "dog ape cat box", "a sort inside a comparison");
}

// Each thread sorts its own list again and again, one ascending and one
// descending, with comparisons of one and the same type.
void sorts_on_two_threads()
{
    bool ok[2] = {false, false};
    const auto run = [&ok](int which) {
        const bool descending = which == 1;
        bool all_right = true;
        for (int round = 0; round < 200; ++round) {
            zu::list letters = zu::strsplit_lst("q w e r t y u i o p a s d f g h j k l z", ' ');
            letters.sort([descending](const zu_list &a, const zu_list &b) {
                return descending ? by_text(b, a) : by_text(a, b);
            });
            const bool sorted = descending
                                    ? spelled(letters) == "z y w u t s r q p o l k j i h g f e d a"
                                    : spelled(letters) == "a d e f g h i j k l o p q r s t u w y z";
            all_right = all_right && sorted;
        }
        ok[which] = all_right;
    };
    std::thread ascending(run, 0);
    std::thread descending(run, 1);
    ascending.join();
    descending.join();
    expect(ok[0] && ok[1], "sorts on two threads at once");
}

} // namespace

int main()
{
    texts();
    tables();
    lists();
    fields();
    nested_sort();
    sorts_on_two_threads();
    std::printf("zu from C++%ld: %s\n", __cplusplus / 100 % 100,
                failures == 0 ? "ok" : "wrong results");
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
