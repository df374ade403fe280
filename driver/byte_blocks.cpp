// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

#include "checks.h"
#include "shown.h"

namespace
{

// References are called through pointers the compiler cannot see through: it
// would otherwise evaluate some of them itself on the constant case texts, and
// the report must show what the C library answers.
void *(*const volatile std_memset)(void *, int, size_t) = std::memset;
void *(*const volatile std_memcpy)(void *, const void *, size_t) = std::memcpy;
void *(*const volatile std_memccpy)(void *, const void *, int, size_t) = memccpy;
void *(*const volatile std_memmove)(void *, const void *, size_t) = std::memmove;
// The searches through lambdas: not every C library declares their const forms.
const void *(*const volatile std_memchr)(const void *, int, size_t) =
    [](const void *a, int b, size_t c) { return static_cast<const void *>(std::memchr(a, b, c)); };
int (*const volatile std_memcmp)(const void *, const void *, size_t) = std::memcmp;

constexpr int32_t fixture_length = 10;
constexpr size_t sweep_slots = 11;

char *initmem2(int32_t length, char fill)
{
    const int32_t size = length + 1;
    auto *block = static_cast<char *>(std::malloc(static_cast<size_t>(size)));
    for (int32_t i = 0; i < length; ++i)
        block[i] = fill;
    block[length] = '\0';
    return block;
}

char *initmem(int32_t length)
{
    return initmem2(length, '0');
}

char *cpymem(const char *text)
{
    return zu_strdup(text);
}

// Some cases hand a length beyond the ten characters of a fixture; the block
// grows, zero-filled, so that those bytes and a terminator after them stay
// inside it.
char *with_room(char *block, size_t len)
{
    const size_t used = std::strlen(block) + 1;
    if (len + 1 <= used)
        return block;
    auto *grown = static_cast<char *>(std::realloc(block, len + 1));
    std::memset(grown + used, 0, len + 1 - used);
    return grown;
}

// Each routine works on a copy of its own, so both start from the same bytes.
char *working_copy(const char *fixture, size_t len)
{
    return with_room(cpymem(fixture), len);
}

void show_found(char *out, size_t room, const void *block, const void *found)
{
    if (found == nullptr) {
        std::snprintf(out, room, "%s", shown(nullptr));
        return;
    }
    // The random blocks hold no terminator, so a match is shown by its offset.
    const auto offset =
        static_cast<const unsigned char *>(found) - static_cast<const unsigned char *>(block);
    std::snprintf(out, room, "%td", offset);
}

void sweep_block(const void *block, size_t size, int32_t value)
{
    const void *own = zu_memchr(block, value, size);
    const void *std_found = std_memchr(block, value, size);
    if (own == std_found)
        return;
    char own_text[32];
    char std_text[32];
    show_found(own_text, sizeof own_text, block, own);
    show_found(std_text, sizeof std_text, block, std_found);
    std::printf("perso '%s' std '%s'\n\n", own_text, std_text);
}

// The sweep's data is the platform generator's sequence itself, drawn in a
// fixed order, so the same data comes back on every run.
int draw()
{
    return std::rand(); // NOLINT(cert-msc30-c,cert-msc50-cpp)
}

void refill(unsigned char *bytes, int32_t *words, int64_t *wides)
{
    for (size_t i = 0; i < sweep_slots; ++i) {
        bytes[i] = static_cast<unsigned char>(draw() & 0xff);
        words[i] = draw();
        wides[i] = static_cast<int64_t>(draw()) * 10000;
    }
}

// The source is made anew for each case, with room for the case's length.
void memcpy_case(size_t len)
{
    char *source = with_room(initmem2(fixture_length, 'a'), len);
    compare_memcpy(initmem(fixture_length), source, len);
    std::free(source);
}

void memccpy_case(const char *source, int32_t stop, size_t len)
{
    char *fixture = initmem(fixture_length);
    compare_memccpy(fixture, source, stop, len);
    std::free(fixture);
}

// Fixture and source are separate blocks: these cases never overlap.
void memmove_case(char *fixture, char *source, size_t len)
{
    compare_memmove(fixture, source, len);
    std::free(fixture);
    std::free(source);
}

} // namespace

// The byte-block checks run one by one; this group bundles none of them.
void test_memory() {}

void test_memset()
{
    std::printf("\n@@@@@@@@@@@@@TEST memset\n");
    compare_memset(initmem(fixture_length), 49, 10);
    compare_memset(initmem(fixture_length), 49, 20);
    compare_memset(initmem(fixture_length), 305, 10);
    compare_memset(initmem(fixture_length), 49, 5);
}

void compare_memset(char *fixture, int32_t fill, size_t len)
{
    std::printf("\ntest : %s \n", shown(fixture));
    char *own = working_copy(fixture, len);
    char *std_copy = working_copy(fixture, len);
    const auto *own_result = static_cast<const char *>(zu_memset(own, fill, len));
    const auto *std_result = static_cast<const char *>(std_memset(std_copy, fill, len));
    print_result(std_result, own_result);
    std::free(fixture);
    std::free(own);
    std::free(std_copy);
}

void test_bzero()
{
    std::printf("\n@@@@@@@@@@@@@TEST bzero\n");
    compare_bzero(initmem(fixture_length), 10);
    compare_bzero(initmem(fixture_length), 20);
    compare_bzero(initmem(fixture_length), 10);
    compare_bzero(initmem(fixture_length), 5);
}

void compare_bzero(char *fixture, size_t len)
{
    std::printf("\ntest : %s\n", shown(fixture));
    char *own = working_copy(fixture, len);
    char *std_copy = working_copy(fixture, len);
    zu_bzero(own, len);
    std_memset(std_copy, 0, len);
    print_result(std_copy, own);
    std::free(fixture);
    std::free(own);
    std::free(std_copy);
}

void test_memcpy()
{
    std::printf("\n@@@@@@@@@@@@@TEST memcpy\n");
    memcpy_case(10);
    memcpy_case(5);
    memcpy_case(20);
}

void compare_memcpy(char *fixture, const char *source, size_t len)
{
    std::printf("\ncpy : %s sur %s sur %zi\n", shown(source), shown(fixture),
                static_cast<ssize_t>(len));
    char *own = working_copy(fixture, len);
    char *std_copy = working_copy(fixture, len);
    zu_memcpy(own, source, len);
    std_memcpy(std_copy, source, len);
    print_result(std_copy, own);
    std::free(fixture);
    std::free(own);
    std::free(std_copy);
}

void test_memccpy()
{
    char *source = initmem2(fixture_length, 'a');
    source[5] = 'b';
    std::printf("\n@@@@@@@@@@@@@TEST memccpy\n");
    memccpy_case(source, 98, 10);
    memccpy_case(source, 98, 3);
    memccpy_case(source, 99, 10);
    std::free(source);
}

void compare_memccpy(const char *fixture, const char *source, int32_t stop, size_t len)
{
    std::printf("\ncpy : %s sur %s sur %zi fin %i\n", shown(source), shown(fixture),
                static_cast<ssize_t>(len), stop);
    char *own = working_copy(fixture, len);
    char *std_copy = working_copy(fixture, len);
    const auto *own_after = static_cast<const char *>(zu_memccpy(own, source, stop, len));
    const auto *std_after = static_cast<const char *>(std_memccpy(std_copy, source, stop, len));
    print_result(std_after, own_after);
    print_result(std_copy, own);
    std::free(own);
    std::free(std_copy);
}

void test_memmove()
{
    std::printf("\n@@@@@@@@@@@@@TEST memmove\n");
    memmove_case(initmem(fixture_length), initmem2(fixture_length, 'a'), 10);
    memmove_case(initmem2(fixture_length, 'a'), initmem(fixture_length), 10);
}

void compare_memmove(const char *fixture, const char *source, size_t len)
{
    std::printf("\ncpy : %s sur %s sur %zi\n", shown(source), shown(fixture),
                static_cast<ssize_t>(len));
    char *own = working_copy(fixture, len);
    char *std_copy = working_copy(fixture, len);
    zu_memmove(own, source, len);
    std_memmove(std_copy, source, len);
    print_result(std_copy, own);
    std::free(own);
    std::free(std_copy);
}

void test_memchr()
{
    std::printf("\n@@@@@@@@@@@@@TEST memchr\n");
    compare_memchr("0123456789", 53, 10);
    compare_memchr("0123456789", 112, 10);
    compare_memchr("0123456789", 53, 3);
    uf_test_memchr();
}

void compare_memchr(const char *text, int32_t c, size_t len)
{
    std::printf("\ndans : %s recherche %hhu taille %zi\n", shown(text),
                static_cast<unsigned char>(c), static_cast<ssize_t>(len));
    const auto *own = static_cast<const char *>(zu_memchr(text, c, len));
    const auto *std_found = static_cast<const char *>(std_memchr(text, c, len));
    print_result(std_found, own);
}

int32_t uf_test_memchr()
{
    unsigned char bytes[sweep_slots];
    int32_t words[sweep_slots];
    int64_t wides[sweep_slots];
    // The generator is left unseeded on purpose: every run sweeps the same data.
    for (int32_t value = -300; value < 300; ++value) {
        refill(bytes, words, wides);
        sweep_block(bytes, sizeof bytes, value);
        sweep_block(words, sizeof words, value);
        sweep_block(wides, sizeof wides, value);
    }
    return 1;
}

void test_memcmp()
{
    std::printf("\n@@@@@@@@@@@@@TEST memcmp\n");
    const char *digits = "0123456789";
    compare_memcmp(digits, digits, 10);
    compare_memcmp(digits, "0123456.89", 10);
    compare_memcmp(digits, "0123456.89", 4);
    compare_memcmp(digits, digits, 10);
}

void compare_memcmp(const char *first, const char *second, size_t len)
{
    std::printf("\ncompare : %s et %s taille %zi\n", shown(first), shown(second),
                static_cast<ssize_t>(len));
    const int32_t own = zu_memcmp(first, second, len);
    const int32_t std_order = std_memcmp(first, second, len);
    print_result_int(std_order, own);
}
