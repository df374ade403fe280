// SPDX-License-Identifier: MIT
// Text routines: scans, comparisons, copies and substring search.
#include "bench.h"
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <cstdlib>
#include <cstring>

namespace zu_bench
{
namespace
{

using benchmark::DoNotOptimize;
using benchmark::State;

using length_fn = size_t (*)(const char *);
using find_char_fn = char *(*)(const char *, int);
using compare_fn = int (*)(const char *, const char *);
using copy_fn = char *(*)(char *, const char *);
using bounded_copy_fn = char *(*)(char *, const char *, size_t);
using bounded_append_fn = size_t (*)(char *, const char *, size_t);
using duplicate_fn = char *(*)(const char *);
using search_fn = char *(*)(const char *, const char *);
using bounded_search_fn = char *(*)(const char *, const char *, size_t);

// glibc declares these const-correct for C++; give them the C signatures.
char *glibc_strchr(const char *s, int c)
{
    // In C++ the const overload returns const char *, which does not match find_char_fn. The cast
    // changes the type only, and the benchmarks never write through the result.
    return const_cast<char *>(strchr(s, c));
}

char *glibc_strrchr(const char *s, int c)
{
    return const_cast<char *>(strrchr(s, c));
}

char *glibc_strstr(const char *haystack, const char *needle)
{
    return const_cast<char *>(strstr(haystack, needle));
}

int glibc_strncmp(const char *s1, const char *s2, uint32_t n)
{
    // strncmp takes a size_t count, so its address cannot serve as a pointer to a function taking
    // uint32_t. This wrapper gives the reference the signature used for zu_strncmp and widens the
    // count, at the price of one extra call on the reference side if it is not inlined.
    return strncmp(s1, s2, n);
}

void register_scans()
{
    // letters() puts the terminator at index n, so each call scans n letters and stops there.
    compare<length_fn>("strlen", zu_strlen, strlen,
                       [](State &state, length_fn volatile &fn, size_t n) {
                           const auto text = letters(n);
                           for (auto _ : state)
                               DoNotOptimize(fn(text.data()));
                       });
    // 'z' never occurs: the whole text is scanned.
    auto scan_for_z = [](State &state, find_char_fn volatile &fn, size_t n) {
        const auto text = letters(n);
        for (auto _ : state)
            DoNotOptimize(fn(text.data(), 'z'));
    };
    // One body serves both directions. Since there is no 'z', strchr runs to the terminator, and
    // strrchr cannot stop early on a match either.
    compare<find_char_fn>("strchr", zu_strchr, glibc_strchr, scan_for_z);
    compare<find_char_fn>("strrchr", zu_strrchr, glibc_strrchr, scan_for_z);
}

void register_compares()
{
    compare<compare_fn>("strcmp", zu_strcmp, strcmp,
                        [](State &state, compare_fn volatile &fn, size_t n) {
                            // The default seed makes both texts equal, so the comparison ends only
                            // at the terminators.
                            const auto a = letters(n), b = letters(n);
                            for (auto _ : state)
                                DoNotOptimize(fn(a.data(), b.data()));
                        });
    using ncompare_fn = int (*)(const char *, const char *, uint32_t);
    compare<ncompare_fn>("strncmp", zu_strncmp, glibc_strncmp,
                         [](State &state, ncompare_fn volatile &fn, size_t n) {
                             // Equal texts again, but here the count n ends the comparison just
                             // before the terminators.
                             const auto a = letters(n), b = letters(n);
                             // The cast loses nothing: the largest registered size, 64 MiB, is far
                             // below the 32-bit limit.
                             for (auto _ : state)
                                 DoNotOptimize(fn(a.data(), b.data(), static_cast<uint32_t>(n)));
                         });
}

void register_copies()
{
    compare<copy_fn>("strcpy", zu_strcpy, strcpy, [](State &state, copy_fn volatile &fn, size_t n) {
        const auto src = letters(n);
        // One byte more than the letters, for the terminator strcpy writes. The buffer is reused,
        // so each iteration overwrites the same bytes.
        std::vector<char> dst(n + 1);
        for (auto _ : state)
            DoNotOptimize(fn(dst.data(), src.data()));
    });
    compare<bounded_copy_fn>("strncpy", zu_strncpy, strncpy,
                             [](State &state, bounded_copy_fn volatile &fn, size_t n) {
                                 const auto src = letters(n);
                                 std::vector<char> dst(n + 1);
                                 // The source has exactly n letters, so strncpy fills n bytes with
                                 // neither padding nor a terminator. What is timed is a pure
                                 // bounded copy.
                                 for (auto _ : state)
                                     DoNotOptimize(fn(dst.data(), src.data(), n));
                             });
    // Appending to an empty destination: one byte to reset per call.
    compare<copy_fn>("strcat", zu_strcat, strcat, [](State &state, copy_fn volatile &fn, size_t n) {
        const auto src = letters(n);
        std::vector<char> dst(n + 1);
        for (auto _ : state) {
            // Needed for correctness as well as for the measurement: without it the second call
            // would append behind the first n letters and write past the n + 1 bytes of `dst`.
            dst[0] = '\0';
            DoNotOptimize(fn(dst.data(), src.data()));
        }
    });
    compare<bounded_copy_fn>("strncat", zu_strncat, strncat,
                             [](State &state, bounded_copy_fn volatile &fn, size_t n) {
                                 // The count equals the source's length, so all n letters are
                                 // appended. strncat then adds its terminator, filling the n + 1
                                 // bytes exactly.
                                 const auto src = letters(n);
                                 std::vector<char> dst(n + 1);
                                 for (auto _ : state) {
                                     dst[0] = '\0';
                                     DoNotOptimize(fn(dst.data(), src.data(), n));
                                 }
                             });
    // The reference comes from libbsd, so compare_with is used to put that name in the table
    // instead of glibc.
    compare_with<bounded_append_fn>("libbsd", "strlcat", zu_strlcat, strlcat,
                                    [](State &state, bounded_append_fn volatile &fn, size_t n) {
                                        const auto src = letters(n);
                                        std::vector<char> dst(n + 1);
                                        for (auto _ : state) {
                                            dst[0] = '\0';
                                            // strlcat takes the size of the whole destination, not
                                            // the number of letters to append. For n = 16 it gets
                                            // 17: 16 letters and the terminator fit, and nothing
                                            // is truncated.
                                            DoNotOptimize(fn(dst.data(), src.data(), n + 1));
                                        }
                                    });
    compare<duplicate_fn>("strdup", zu_strdup, strdup,
                          [](State &state, duplicate_fn volatile &fn, size_t n) {
                              // The source is made once, outside the loop; only the duplicates are
                              // allocated anew.
                              const auto src = letters(n);
                              for (auto _ : state)
                                  std::free(fn(src.data()));
                          });
}

void register_searches()
{
    // The needle is the text's last eight letters: found at the very end.
    compare<search_fn>("strstr_random", zu_strstr, glibc_strstr,
                       [](State &state, search_fn volatile &fn, size_t n) {
                           const auto text = letters(n);
                           // The needle points into the text itself and shares its terminator. For
                           // n = 16 it starts at index 8 and is eight letters long; for n of 8 or
                           // less it would be the whole text.
                           const char *needle = text.data() + (n > 8 ? n - 8 : 0);
                           for (auto _ : state)
                               DoNotOptimize(fn(text.data(), needle));
                       });
    // As strstr_random, bounded by the text's length, against libbsd.
    compare_with<bounded_search_fn>("libbsd", "strnstr_random", zu_strnstr, strnstr,
                                    [](State &state, bounded_search_fn volatile &fn, size_t n) {
                                        const auto text = letters(n);
                                        // For n = 16 the needle covers indices 8 to 15, so the
                                        // match ends exactly at the bound n and is still inside
                                        // it.
                                        const char *needle = text.data() + (n > 8 ? n - 8 : 0);
                                        for (auto _ : state)
                                            DoNotOptimize(fn(text.data(), needle, n));
                                    });
    // All 'a' against 31 'a' and a 'b': a naive search compares 32 bytes at
    // every start.
    compare<search_fn>("strstr_worst", zu_strstr, glibc_strstr,
                       [](State &state, search_fn volatile &fn, size_t n) {
                           // The text has no 'b', so the needle is never found and the whole text
                           // has to be ruled out. At the smallest size, 16, the text is shorter
                           // than the needle; the repeated near-matches appear only from 256 up.
                           std::vector<char> text(n + 1, 'a');
                           text[n] = '\0';
                           const char *needle = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab";
                           for (auto _ : state)
                               DoNotOptimize(fn(text.data(), needle));
                       });
}

} // namespace

void register_texts()
{
    register_scans();
    register_compares();
    register_copies();
    register_searches();
}

} // namespace zu_bench
