// SPDX-License-Identifier: MIT
// Agreement with the C library and libbsd wherever the routines are meant to
// do the same job: same results, same bytes written, nothing written beyond,
// over many source and destination alignments and lengths.
//
// References are called through volatile pointers (and this file is built
// with -fno-builtin) so that the compiler cannot fold them on constants.
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The references, called through pointers the compiler must load.
std::size_t (*volatile ref_strlen)(const char *) = std::strlen;
char *(*volatile ref_strdup)(const char *) = strdup;
char *(*volatile ref_strcpy)(char *, const char *) = std::strcpy;
char *(*volatile ref_strncpy)(char *, const char *, std::size_t) = std::strncpy;
char *(*volatile ref_strcat)(char *, const char *) = std::strcat;
char *(*volatile ref_strncat)(char *, const char *, std::size_t) = std::strncat;
std::size_t (*volatile ref_strlcat)(char *, const char *, std::size_t) = strlcat;
// The searches through lambdas: not every C library declares their const forms.
const char *(*volatile ref_strchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strchr(a, b));
};
const char *(*volatile ref_strrchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strrchr(a, b));
};
const char *(*volatile ref_strstr)(const char *, const char *) = [](const char *a, const char *b) {
    return static_cast<const char *>(std::strstr(a, b));
};
char *(*volatile ref_strnstr)(const char *, const char *, std::size_t) = strnstr;
int (*volatile ref_strcmp)(const char *, const char *) = std::strcmp;
int (*volatile ref_strncmp)(const char *, const char *, std::size_t) = std::strncmp;
void *(*volatile ref_memset)(void *, int, std::size_t) = std::memset;
void *(*volatile ref_memcpy)(void *, const void *, std::size_t) = std::memcpy;
void *(*volatile ref_memccpy)(void *, const void *, int, std::size_t) = memccpy;
void *(*volatile ref_memmove)(void *, const void *, std::size_t) = std::memmove;
const void *(*volatile ref_memchr)(const void *, int, std::size_t) = [](const void *a, int b,
                                                                        std::size_t c) {
    return static_cast<const void *>(std::memchr(a, b, c));
};
int (*volatile ref_memcmp)(const void *, const void *, std::size_t) = std::memcmp;
int (*volatile ref_atoi)(const char *) = std::atoi;
long long (*volatile ref_strtoll)(const char *, char **, int) = std::strtoll;

// Must hold the furthest byte any test reaches. The largest extents are 63 + 511 + 1 = 575 bytes
// in Strlen and 15 + 40 + 511 + 1 = 567 in Strcat, so 640 still leaves filler behind the end. A
// longer entry in lengths() or destination_lengths needs this checked again.
constexpr std::size_t room = 640;
constexpr std::size_t alignments = 16;
// Not zero, so a stray terminator written outside the expected range shows up against the filler.
constexpr char canary = '\xa5';

// 0..64 byte by byte, then a few lengths past the usual word and vector sizes.
std::vector<std::size_t> lengths()
{
    // Gives 65 + 6 = 71 lengths in ascending order. The copy tests nest this list inside two
    // alignment loops, 16 * 16 * 71 = 18176 rounds, so each added length costs 256 more rounds
    // there.
    std::vector<std::size_t> all;
    for (std::size_t n = 0; n <= 64; ++n)
        all.push_back(n);
    // 127/128 and 255/256 sit on either side of a block boundary; 511 is the longest text used and
    // the one that `room` has to fit.
    for (std::size_t n : {100u, 127u, 128u, 255u, 256u, 511u})
        all.push_back(n);
    return all;
}

// Deterministic bytes without a NUL, from 1 up to `top`.
char pattern_byte(std::size_t i, unsigned top = 255)
{
    // The 1 added after the remainder is what keeps NUL out. With top 255 the bytes start 8, 139,
    // 15 for i = 0, 1, 2. A top of 127 keeps the text ASCII, and a small top makes it repeat
    // quickly: top 3 gives 2, 1, 3, 2, 1, 3.
    return static_cast<char>(1 + (i * 131 + 7) % top);
}

// Writes a text of `length` pattern bytes and its terminator at `place`.
void put_text(char *place, std::size_t length, std::size_t seed = 0, unsigned top = 255)
{
    // `seed` moves the start within the pattern, so two texts of the same length can differ: seed
    // 0 begins with byte 8, seed 99 with byte 227. The function writes length + 1 bytes, and a
    // length of 0 writes the terminator alone.
    for (std::size_t i = 0; i < length; ++i)
        place[i] = pattern_byte(i + seed, top);
    place[length] = '\0';
}

// The same destination, once for the reference and once for the library.
struct Twins {
    // Both buffers start on a 64-byte boundary, so ref + n and own + n have the same alignment and
    // the offsets the tests add are true alignments.
    alignas(64) char ref[room];
    alignas(64) char own[room];

    Twins()
    {
        reset();
    }
    void reset()
    {
        // The whole buffer is refilled, not just the part last written, because same() compares
        // all of it. Call this before each pair of calls, or bytes from the previous round would
        // stand in for bytes a routine failed to write.
        std::memset(ref, canary, room);
        std::memset(own, canary, room);
    }
    bool same() const
    {
        // Compares all 640 bytes, so a write before the destination or past its end counts as a
        // difference just like a wrong byte inside it. The C library's memcmp does the comparing,
        // which keeps the verdict independent of the routines under test.
        return std::memcmp(ref, own, room) == 0;
    }
};

// Used only on the right of a gtest assertion, where it is evaluated on failure alone, so the
// string building costs nothing in the many passing rounds.
std::string where(std::size_t source_align, std::size_t dest_align, std::size_t length)
{
    return "source+" + std::to_string(source_align) + " dest+" + std::to_string(dest_align) +
           " length " + std::to_string(length);
}

// Offset of a result within its buffer, so results from two buffers compare.
std::ptrdiff_t offset(const void *result, const void *base)
{
    return result == nullptr ? -1
                             : static_cast<const char *>(result) - static_cast<const char *>(base);
}

TEST(Agreement, Strlen)
{
    // Every offset within a cache line, for routines that read wide words.
    alignas(64) char source[room];
    for (std::size_t align = 0; align < 64; ++align)
        for (std::size_t length : lengths()) {
            // Each new alignment starts again from length 0 over the longer texts of the one
            // before, so non-NUL bytes lie behind the terminator and a length that runs past it
            // would differ.
            put_text(source + align, length);
            ASSERT_EQ(zu_strlen(source + align), ref_strlen(source + align))
                << where(align, 0, length);
        }
}

TEST(Agreement, Strdup)
{
    alignas(64) char source[room];
    for (std::size_t align = 0; align < alignments; ++align)
        for (std::size_t length : lengths()) {
            put_text(source + align, length);
            // Both copies belong to the test and are released with free in every round.
            char *own = zu_strdup(source + align);
            char *ref = ref_strdup(source + align);
            // Has to stop the test here: building a std::string from a null pointer below is
            // undefined.
            ASSERT_NE(own, nullptr);
            // EXPECT rather than ASSERT, so that a mismatch still reaches the two free calls.
            EXPECT_EQ(std::string(own), std::string(ref)) << where(align, 0, length);
            std::free(own);
            std::free(ref);
        }
}

TEST(Agreement, Strcpy)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; ++sa)
        for (std::size_t da = 0; da < alignments; ++da)
            for (std::size_t length : lengths()) {
                put_text(source + sa, length);
                dst.reset();
                const auto own = offset(zu_strcpy(dst.own + da, source + sa), dst.own);
                const auto ref = offset(ref_strcpy(dst.ref + da, source + sa), dst.ref);
                ASSERT_EQ(own, ref) << where(sa, da, length);
                ASSERT_TRUE(dst.same()) << where(sa, da, length);
            }
}

TEST(Agreement, Strncpy)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; ++sa)
        for (std::size_t da = 0; da < alignments; ++da)
            for (std::size_t length : lengths()) {
                put_text(source + sa, length);
                for (std::size_t count :
                     {std::size_t{0}, std::size_t{1}, length / 2, length > 0 ? length - 1 : 0,
                      length, length + 1, length + 9}) {
                    dst.reset();
                    const auto own = offset(zu_strncpy(dst.own + da, source + sa, count), dst.own);
                    const auto ref = offset(ref_strncpy(dst.ref + da, source + sa, count), dst.ref);
                    ASSERT_EQ(own, ref) << where(sa, da, length) << " count " << count;
                    ASSERT_TRUE(dst.same()) << where(sa, da, length) << " count " << count;
                }
            }
}

// Lengths of the text already in the destination. The append starts at da + dl, so these also
// shift the alignment of the write: da 3 with dl 7 begins at offset 10. The largest, 40, counts
// towards `room`.
const std::size_t destination_lengths[] = {0, 1, 7, 16, 40};

TEST(Agreement, Strcat)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; ++sa)
        for (std::size_t da = 0; da < alignments; ++da)
            for (std::size_t dl : destination_lengths)
                for (std::size_t length : lengths()) {
                    put_text(source + sa, length);
                    dst.reset();
                    put_text(dst.own + da, dl, 99);
                    put_text(dst.ref + da, dl, 99);
                    const auto own = offset(zu_strcat(dst.own + da, source + sa), dst.own);
                    const auto ref = offset(ref_strcat(dst.ref + da, source + sa), dst.ref);
                    ASSERT_EQ(own, ref) << where(sa, da, length) << " onto " << dl;
                    ASSERT_TRUE(dst.same()) << where(sa, da, length) << " onto " << dl;
                }
}

TEST(Agreement, Strncat)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; ++sa)
        for (std::size_t da = 0; da < alignments; da += 3)
            for (std::size_t dl : destination_lengths)
                for (std::size_t length : lengths()) {
                    put_text(source + sa, length);
                    for (std::size_t count :
                         {std::size_t{0}, std::size_t{1}, length / 2, length, length + 5}) {
                        dst.reset();
                        put_text(dst.own + da, dl, 99);
                        put_text(dst.ref + da, dl, 99);
                        const auto own =
                            offset(zu_strncat(dst.own + da, source + sa, count), dst.own);
                        const auto ref =
                            offset(ref_strncat(dst.ref + da, source + sa, count), dst.ref);
                        ASSERT_EQ(own, ref)
                            << where(sa, da, length) << " onto " << dl << " count " << count;
                        ASSERT_TRUE(dst.same())
                            << where(sa, da, length) << " onto " << dl << " count " << count;
                    }
                }
}

// Every size from 0 to past the joined length, destinations cut short by the
// size included.
TEST(Agreement, Strlcat)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t da = 0; da < alignments; ++da)
        for (std::size_t dl : destination_lengths)
            for (std::size_t length = 0; length <= 64; ++length) {
                // The source stays at offset 1, deliberately off any word boundary, so the loops
                // can be spent on the sizes instead.
                put_text(source + 1, length);
                // With dl 7 and length 5 the sizes run from 0 to 14. Size 3 ends inside the
                // destination text: nothing is written and the result is 3 + 5 = 8. Size 10 has
                // room for two source bytes and a terminator, yet returns the full 12. Size 13 is
                // the first that fits everything.
                for (std::size_t size = 0; size <= dl + length + 2; ++size) {
                    dst.reset();
                    put_text(dst.own + da, dl, 99);
                    put_text(dst.ref + da, dl, 99);
                    const std::size_t own = zu_strlcat(dst.own + da, source + 1, size);
                    const std::size_t ref = ref_strlcat(dst.ref + da, source + 1, size);
                    ASSERT_EQ(own, ref)
                        << where(1, da, length) << " onto " << dl << " size " << size;
                    ASSERT_TRUE(dst.same())
                        << where(1, da, length) << " onto " << dl << " size " << size;
                }
            }
}

// Texts holding every byte value 1..255, in a few arrangements and places.
std::vector<std::string> byte_search_texts()
{
    // Holds each value once, so the first and the last occurrence coincide and strchr and strrchr
    // must agree.
    std::string ascending;
    // Starts at 1 because 0 would end the text early; the search for 0 is covered by the
    // terminator instead.
    for (int c = 1; c < 256; ++c)
        ascending += static_cast<char>(c);
    // Each value c now stands at c - 1 and again at 510 - c: byte 1 at both ends, 0 and 509, and
    // byte 255 at the neighbours 254 and 255. This separates first from last occurrence at many
    // distances.
    std::string twice = ascending + std::string(ascending.rbegin(), ascending.rend());
    // Uses the values 1 to 40 only, so every search for a byte above 40 has to give null.
    std::string sparse;
    for (std::size_t i = 0; i < 70; ++i)
        sparse += pattern_byte(i * 3, 40);
    return {"", "a", ascending, twice, sparse};
}

TEST(Agreement, StrchrAndStrrchr)
{
    alignas(64) char buffer[room];
    for (const std::string &text : byte_search_texts())
        for (std::size_t align = 0; align < alignments; ++align) {
            // The + 1 brings the terminator along. The search for c = 0 must find it, at offset
            // text.size().
            std::memcpy(buffer + align, text.c_str(), text.size() + 1);
            const char *s = buffer + align;
            // Values above 127 are passed as positive ints although the stored char may be
            // negative, so the routines must convert c before comparing.
            for (int c = 0; c < 256; ++c) {
                ASSERT_EQ(offset(zu_strchr(s, c), s), offset(ref_strchr(s, c), s))
                    << "strchr " << c << " in a text of " << text.size() << " at +" << align;
                ASSERT_EQ(offset(zu_strrchr(s, c), s), offset(ref_strrchr(s, c), s))
                    << "strrchr " << c << " in a text of " << text.size() << " at +" << align;
            }
        }
}

// Every text over {a, b} up to `longest` bytes: dense in partial matches.
std::vector<std::string> binary_texts(std::size_t longest)
{
    std::vector<std::string> texts = {""};
    // The vector serves as its own work queue: each text shorter than `longest` appends its two
    // extensions, giving "", a, b, aa, ab, ba, bb and so on, 2^(longest + 1) - 1 texts in all. The
    // loop uses an index because push_back may move the elements and would invalidate iterators.
    for (std::size_t first = 0; first < texts.size(); ++first) {
        if (texts[first].size() == longest)
            continue;
        texts.push_back(texts[first] + "a");
        texts.push_back(texts[first] + "b");
    }
    return texts;
}

TEST(Agreement, Strstr)
{
    // 511 haystacks against 31 needles. Cases such as "aab" in "aaab" need the search to fall back
    // after a partial match at 0 and still find the match at 1. The empty needle is among them and
    // must give offset 0.
    const std::vector<std::string> haystacks = binary_texts(8);
    const std::vector<std::string> needles = binary_texts(4);
    for (const std::string &haystack : haystacks)
        for (const std::string &needle : needles) {
            const char *h = haystack.c_str();
            ASSERT_EQ(offset(zu_strstr(h, needle.c_str()), h),
                      offset(ref_strstr(h, needle.c_str()), h))
                << needle << " in " << haystack;
        }
}

TEST(Agreement, StrstrAcrossAlignments)
{
    alignas(64) char buffer[room];
    for (std::size_t align = 0; align < alignments; ++align)
        for (std::size_t length = 0; length <= 64; ++length) {
            // With top 3 the text repeats 2, 1, 3, so the needles meet many partial matches. The
            // first two are taken from the text and are found. The third follows half the text
            // with a 5, a byte that never occurs, so a long match fails at its last byte. The
            // fourth asks for 1 then 2, which both occur but never in that order.
            put_text(buffer + align, length, 0, 3);
            const char *h = buffer + align;
            const std::string text(h);
            const std::string needles[] = {text.substr(length / 2), text.substr(length / 3, 3),
                                           text.substr(0, length / 2) + "\x05", "\x01\x02"};
            for (const std::string &needle : needles)
                ASSERT_EQ(offset(zu_strstr(h, needle.c_str()), h),
                          offset(ref_strstr(h, needle.c_str()), h))
                    << "length " << length << " at +" << align;
        }
}

TEST(Agreement, Strnstr)
{
    const std::vector<std::string> haystacks = binary_texts(7);
    const std::vector<std::string> needles = binary_texts(3);
    for (const std::string &haystack : haystacks)
        for (const std::string &needle : needles)
            for (std::size_t length = 0; length <= haystack.size() + 2; ++length) {
                // The limit runs two past the text, where the terminator must end the search. A
                // match has to lie wholly within the limit: "ab" in "aab" is found at 1 with
                // length 3 and not found with length 2.
                const char *h = haystack.c_str();
                ASSERT_EQ(offset(zu_strnstr(h, needle.c_str(), length), h),
                          offset(ref_strnstr(h, needle.c_str(), length), h))
                    << needle << " in " << haystack << " within " << length;
            }
}

int sign(int value)
{
    // Gives 1, 0 or -1 without a subtraction of the values themselves, so no int can overflow.
    return (value > 0) - (value < 0);
}

// The C library may return any value of the right sign (and does, on some
// processors and under memory checkers); the magnitude is compared only
// where it turns out to give the byte difference.
bool gives_differences(int (*compare)(const char *, const char *, std::size_t))
{
    // Probes both directions and a byte against a terminator, where the answer must be 'b' - 0 =
    // 98. An implementation that returns just -1, 0 or 1 fails the first probe, and the tests then
    // compare its sign alone.
    return compare("a", "d", 2) == -3 && compare("d", "a", 2) == 3 &&
           compare("ab", "a\0", 3) == 'b';
}

// The unused count gives strcmp the three-argument shape that gives_differences() takes.
int strcmp_reference(const char *a, const char *b, std::size_t)
{
    return ref_strcmp(a, b);
}
int strncmp_reference(const char *a, const char *b, std::size_t count)
{
    return ref_strncmp(a, b, count);
}
int memcmp_reference(const char *a, const char *b, std::size_t count)
{
    return ref_memcmp(a, b, count);
}

// The first differing pair, as the library is meant to subtract it.
int pair_difference(char a, char b)
{
    // The casts fix the signedness, so the model does not depend on whether plain char is signed
    // on the target. The texts compared here are ASCII, where signed and unsigned subtraction
    // agree.
    return static_cast<signed char>(a) - static_cast<signed char>(b);
}

int block_difference(const char *a, const char *b, std::size_t length)
{
    // Does not stop at a NUL, which is the whole difference from text_difference(). A length of 0
    // gives 0.
    for (std::size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return pair_difference(a[i], b[i]);
    return 0;
}

// As block_difference, ending at a common terminator.
int text_difference(const char *a, const char *b, std::size_t limit = SIZE_MAX)
{
    for (std::size_t i = 0; i < limit; ++i) {
        // The difference is tested before the terminator, so a text that ends early still counts
        // as different: "ab" against "a" gives 'b' - 0 = 98 at index 1. The NUL check below is
        // reached only when both texts end together.
        if (a[i] != b[i])
            return pair_difference(a[i], b[i]);
        if (a[i] == '\0')
            break;
    }
    return 0;
}

// Pairs of ASCII texts equal up to a position, then apart by a changed byte,
// a cut or an extension; both at every alignment.
class ComparisonAgreement : public testing::Test
{
  protected:
    alignas(64) char first_[room];
    alignas(64) char second_[room];

    // Runs `check` on 16 * 4 alignments, every length up to 40, every position and four kinds of
    // change, about 220000 pairs. The pointers are not const, so a check may alter the pair
    // further before comparing.
    template <class Check> void for_each_pair(Check &&check)
    {
        for (std::size_t fa = 0; fa < alignments; fa += 1)
            for (std::size_t sa = 0; sa < alignments; sa += 5)
                for (std::size_t length = 0; length <= 40; ++length)
                    for (std::size_t at = 0; at <= length; ++at)
                        for (int change = 0; change < 4; ++change) {
                            char *a = first_ + fa;
                            char *b = second_ + sa;
                            // Both texts are rebuilt for every pair, since the last round varied
                            // `second_` and the check may have written to either. Top 127 keeps
                            // them ASCII.
                            put_text(a, length, 0, 127);
                            put_text(b, length, 0, 127);
                            vary(b, length, at, change);
                            check(a, b, length);
                        }
    }

  private:
    static void vary(char *text, std::size_t length, std::size_t at, int change)
    {
        switch (change) {
        case 0: // equal
            break;
        case 1: // a different byte, 1..127
            // At the position `length` there is only the terminator; changing it would leave the
            // text without an end, so that pair stays equal. Elsewhere the formula always yields
            // another nonzero byte: 1 becomes 2, 126 becomes 127 and 127 becomes 1.
            if (at < length)
                text[at] = static_cast<char>(text[at] % 127 + 1);
            break;
        case 2: // cut short
            // With `at` equal to length this rewrites the existing terminator and the pair stays
            // equal.
            text[at] = '\0';
            break;
        default: // longer
            // Ignores `at`: the text grows by one byte, so the first difference is the terminator
            // of the other text against 'z', 0 - 122 = -122.
            text[length] = 'z';
            text[length + 1] = '\0';
            break;
        }
    }
};

TEST_F(ComparisonAgreement, Strcmp)
{
    // Asked once, before the loops, because the answer belongs to the C library in use and not to
    // a pair.
    const bool exact = gives_differences(strcmp_reference);
    for_each_pair([&](const char *a, const char *b, std::size_t) {
        const int own = zu_strcmp(a, b);
        const int ref = ref_strcmp(a, b);
        ASSERT_EQ(sign(own), sign(ref)) << a << " vs " << b;
        // The library's exact value is held to the model on every platform, while the reference is
        // trusted for its magnitude only when `exact`. An ASSERT in this lambda leaves the lambda
        // alone, so the remaining pairs still run.
        ASSERT_EQ(own, text_difference(a, b)) << a << " vs " << b;
        if (exact) {
            ASSERT_EQ(own, ref) << a << " vs " << b;
        }
    });
}

TEST_F(ComparisonAgreement, Strncmp)
{
    const bool exact = gives_differences(strncmp_reference);
    // For length 6 the counts are 0, 1, 3, 6 and 9. Count 0 must give 0 whatever the texts hold, a
    // count before the changed byte must not see the change, and 9 reaches past the terminator,
    // where the comparison has to end by itself.
    for_each_pair([&](const char *a, const char *b, std::size_t length) {
        for (std::uint32_t count :
             {0u, 1u, static_cast<std::uint32_t>(length / 2), static_cast<std::uint32_t>(length),
              static_cast<std::uint32_t>(length + 3)}) {
            const int own = zu_strncmp(a, b, count);
            const int ref = ref_strncmp(a, b, count);
            ASSERT_EQ(sign(own), sign(ref)) << a << " vs " << b << " count " << count;
            ASSERT_EQ(own, text_difference(a, b, count)) << a << " vs " << b << " count " << count;
            if (exact) {
                ASSERT_EQ(own, ref) << a << " vs " << b << " count " << count;
            }
        }
    });
}

// Blocks of ASCII bytes 0..0x7F, a NUL among them included.
TEST_F(ComparisonAgreement, Memcmp)
{
    const bool exact = gives_differences(memcmp_reference);
    for_each_pair([&](char *a, char *b, std::size_t length) {
        if (length > 2)
            a[1] = b[1] = '\0'; // the comparison must go on past it
        // length + 1 takes in the terminator, so the lengthened text differs there. It is also the
        // furthest count for which put_text() has set every byte of both blocks.
        for (std::size_t count : {std::size_t{0}, length / 2, length, length + 1}) {
            const int own = zu_memcmp(a, b, count);
            const int ref = ref_memcmp(a, b, count);
            ASSERT_EQ(sign(own), sign(ref)) << "length " << length << " count " << count;
            ASSERT_EQ(own, block_difference(a, b, count)) << "length " << length;
            if (exact) {
                ASSERT_EQ(own, ref) << "length " << length << " count " << count;
            }
        }
    });
}

TEST(Agreement, Memset)
{
    Twins dst;
    for (std::size_t align = 0; align < alignments; ++align)
        for (std::size_t length : lengths())
            for (int value : {0, int{'a'}, 0x80, 0xff, -1, 305, 0x1234, -129}) {
                dst.reset();
                const auto own = offset(zu_memset(dst.own + align, value, length), dst.own);
                const auto ref = offset(ref_memset(dst.ref + align, value, length), dst.ref);
                ASSERT_EQ(own, ref) << where(0, align, length) << " value " << value;
                ASSERT_TRUE(dst.same()) << where(0, align, length) << " value " << value;
            }
}

// Raw bytes over the whole range, NUL included.
void put_bytes(char *place, std::size_t length, std::size_t seed = 0)
{
    // 89 is odd, so any 256 bytes in a row hold each value exactly once. With seed 0 they start 0,
    // 89, 178, 11, and no terminator is added.
    for (std::size_t i = 0; i < length; ++i)
        place[i] = static_cast<char>((i * 89 + seed) % 256);
}

TEST(Agreement, Memcpy)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; ++sa)
        for (std::size_t da = 0; da < alignments; ++da)
            for (std::size_t length : lengths()) {
                put_bytes(source + sa, length);
                dst.reset();
                const auto own = offset(zu_memcpy(dst.own + da, source + sa, length), dst.own);
                const auto ref = offset(ref_memcpy(dst.ref + da, source + sa, length), dst.ref);
                ASSERT_EQ(own, ref) << where(sa, da, length);
                ASSERT_TRUE(dst.same()) << where(sa, da, length);
            }
}

TEST(Agreement, Memccpy)
{
    alignas(64) char source[room];
    Twins dst;
    for (std::size_t sa = 0; sa < alignments; sa += 3)
        for (std::size_t da = 0; da < alignments; ++da)
            for (std::size_t length : lengths()) {
                put_bytes(source + sa, length);
                // Stop bytes found first at the start, the middle, the end, or not at all.
                const int stops[] = {
                    static_cast<unsigned char>(source[sa]),
                    length > 1 ? static_cast<unsigned char>(source[sa + length / 2]) : 0,
                    length > 0 ? static_cast<unsigned char>(source[sa + length - 1]) + 256 : -1,
                    0xff, 0};
                for (int stop : stops) {
                    dst.reset();
                    const auto own =
                        offset(zu_memccpy(dst.own + da, source + sa, stop, length), dst.own);
                    const auto ref =
                        offset(ref_memccpy(dst.ref + da, source + sa, stop, length), dst.ref);
                    ASSERT_EQ(own, ref) << where(sa, da, length) << " stop " << stop;
                    ASSERT_TRUE(dst.same()) << where(sa, da, length) << " stop " << stop;
                }
            }
}

// Overlap in both directions within one buffer.
TEST(Agreement, Memmove)
{
    Twins buffer;
    for (std::size_t from = 0; from < 2 * alignments; ++from)
        for (std::size_t to = 0; to < 2 * alignments; ++to)
            for (std::size_t length : lengths()) {
                put_bytes(buffer.own, room, 17);
                put_bytes(buffer.ref, room, 17);
                const auto own =
                    offset(zu_memmove(buffer.own + to, buffer.own + from, length), buffer.own);
                const auto ref =
                    offset(ref_memmove(buffer.ref + to, buffer.ref + from, length), buffer.ref);
                ASSERT_EQ(own, ref) << where(from, to, length);
                ASSERT_TRUE(buffer.same()) << where(from, to, length);
            }
}

TEST(Agreement, Memchr)
{
    alignas(64) char block[room];
    // Values outside 0..255 must be reduced to a byte before the search: -1 and 511 look for 255,
    // -256 and 256 for 0, and 300 for 44.
    std::vector<int> values = {-1, -256, 256, 300, 511};
    for (int c = 0; c < 256; ++c)
        values.push_back(c);
    for (std::size_t align = 0; align < alignments; ++align)
        for (std::size_t length : lengths()) {
            // Seeding with the alignment moves each value to another position per round. Short
            // blocks lack most values, so the null result is tested as often as a hit.
            put_bytes(block + align, length, align);
            const char *b = block + align;
            for (int c : values)
                ASSERT_EQ(offset(zu_memchr(b, c, length), b), offset(ref_memchr(b, c, length), b))
                    << where(0, align, length) << " value " << c;
        }
}

std::vector<std::string> numeral_texts()
{
    // Between them these hold the six characters that isspace accepts in the C locale, which atoi
    // has to skip before the sign.
    const char *const blanks[] = {"", " ", "\t\n\v\f\r ", "   \t"};
    const char *const signs[] = {"", "-", "+"};
    const char *const digits[] = {"0",          "1",         "9",          "10",
                                  "42",         "123",       "000123",     "99999",
                                  "1000000000", "999999999", "2147483646", "2147483647"};
    // The tail "0" lengthens the number instead of ending it: 2147483647 becomes 21474836470,
    // beyond an int and beyond a 32-bit long. The others must end the number, "\x80" also where
    // plain char is signed and the byte is negative.
    const char *const tails[] = {"", "abc", " 12", "\n", "-3", "+", "0", "\x80"};
    // The nested loops give 4 * 3 * 12 * 8 = 1152 texts. The odd ones after them include doubled
    // signs and a sign followed by a blank, which have the value 0, and -2147483648, whose digits
    // alone do not fit an int.
    std::vector<std::string> texts;
    for (const char *blank : blanks)
        for (const char *sign_text : signs)
            for (const char *digit_text : digits)
                for (const char *tail : tails)
                    texts.push_back(std::string(blank) + sign_text + digit_text + tail);
    // Octal escapes take at most three digits: "\20012" is byte 0x80, then "12".
    for (const char *odd : {"", "asdf", "+-1", "-+1", "- 1", "+ 1", "--1", "\20012", "\01612",
                            "-2147483648", " -2147483648x", "-", "+", " "})
        texts.emplace_back(odd);
    return texts;
}

// The value of the number at the start of text, exactly: the texts hold at
// most eleven digits, well within long long on every target.
long long exact_value(const std::string &text)
{
    // strtoll sets errno on failure but does not clear it on success, so an older error would
    // otherwise be reported here.
    errno = 0;
    const long long value = ref_strtoll(text.c_str(), nullptr, 10);
    // EXPECT, since an ASSERT can only be used in a function returning void.
    EXPECT_EQ(errno, 0) << "'" << text << "'";
    return value;
}

// The reference reads the number as a long and hands it back as an int: its
// answer is defined only for numbers that fit the target's long. zu reduces
// every number modulo 2^32, wherever long is 32 or 64 bits wide.
TEST(Agreement, Atoi)
{
    for (const std::string &text : numeral_texts()) {
        const long long value = exact_value(text);
        // Going through uint32_t does the reduction: 21474836470 - 4 * 2^32 = 4294967286, which as
        // an int is -10. Values within int come through unchanged, negative ones included.
        const auto wrapped = static_cast<int>(static_cast<std::uint32_t>(value));
        ASSERT_EQ(zu_atoi(text.c_str()), wrapped) << "'" << text << "'";
        // True for every text where long has 64 bits. With a 32-bit long, numbers such as
        // 21474836470 are left to the check above.
        if (value >= LONG_MIN && value <= LONG_MAX) {
            ASSERT_EQ(zu_atoi(text.c_str()), ref_atoi(text.c_str())) << "'" << text << "'";
        }
    }
}

TEST(Agreement, ClassifiersAndMappers)
{
    struct Pair {
        const char *name;
        int (*own)(int);
        int (*ref)(int);
    };
    const Pair classifiers[] = {
        {"isalpha", zu_isalpha, ::isalpha}, {"isdigit", zu_isdigit, ::isdigit},
        {"isalnum", zu_isalnum, ::isalnum}, {"isascii", zu_isascii, ::isascii},
        {"isprint", zu_isprint, ::isprint},
    };
    const Pair mappers[] = {{"toupper", zu_toupper, ::toupper}, {"tolower", zu_tolower, ::tolower}};
    // Stops at 127 because the C library's answers beyond ASCII depend on the locale.
    for (int c = 0; c < 128; ++c) {
        // A classifier may return any nonzero value for yes, so only the truth of the two answers
        // is compared.
        for (const Pair &p : classifiers)
            ASSERT_EQ(p.own(c) != 0, p.ref(c) != 0) << p.name << " " << c;
        // Mappers are compared by value, which also checks that characters without a counterpart,
        // such as '1', come back unchanged.
        for (const Pair &p : mappers)
            ASSERT_EQ(p.own(c), p.ref(c)) << p.name << " " << c;
    }
}

} // namespace
