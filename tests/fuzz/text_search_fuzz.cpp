// SPDX-License-Identifier: MIT
// Searching texts: zu_strchr, zu_strrchr, zu_strstr and zu_strnstr against
// the model and, where they agree, the C library and libbsd.
//
// Input: a 32-bit character value, a 64-bit bound for zu_strnstr, then the
// haystack and the needle, separated by a NUL.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <cstring>
#include <string>

using zu_fuzz::Block;
using zu_fuzz::check;
using zu_fuzz::position;
using zu_fuzz::Text;

namespace
{

// Character values the C library searches for the same way: 0 finds the
// terminator in both, 1..255 the byte.
bool c_library_agrees(int c)
{
    return c >= 0 && c <= 255;
}

void check_characters(const std::string &text, int c)
{
    const Text s(text);
    const char *lib = zu_strchr(s.data, c);
    check(lib == zu_model::zu_strchr(s.data, c), "zu_strchr, model");
    check(!c_library_agrees(c) || lib == std::strchr(s.data, c), "zu_strchr, C library");
    const char *last = zu_strrchr(s.data, c);
    check(last == zu_model::zu_strrchr(s.data, c), "zu_strrchr, model");
    check(!c_library_agrees(c) || last == std::strrchr(s.data, c), "zu_strrchr, C library");
}

void check_strstr(const std::string &haystack, const std::string &needle)
{
    const Text h(haystack);
    const Text n(needle);
    const char *lib = zu_strstr(h.data, n.data);
    check(lib == zu_model::zu_strstr(h.data, n.data), "zu_strstr, model");
    check(lib == std::strstr(h.data, n.data), "zu_strstr, C library");
}

// With a bound within the haystack, the block ends at the bound: no byte at
// or past it may be read.
void check_strnstr(const std::string &haystack, const std::string &needle, uint64_t raw)
{
    const size_t len = zu_fuzz::bound_of(raw, haystack.size() + 2);
    const Block h(haystack, len <= haystack.size() ? len : haystack.size() + 1);
    const Text n(needle);
    const char *lib = zu_strnstr(h.data, n.data, len);
    check(position(lib, h.data) == position(zu_model::zu_strnstr(h.data, n.data, len), h.data),
          "zu_strnstr, model");
    check(position(lib, h.data) == position(strnstr(h.data, n.data, len), h.data),
          "zu_strnstr, libbsd");
}

void check_absent()
{
    check(zu_strchr(nullptr, 'a') == nullptr && zu_strrchr(nullptr, 'a') == nullptr,
          "character search in absent");
    check(zu_strstr(nullptr, "") == nullptr && zu_strstr("", nullptr) == nullptr,
          "zu_strstr of absent");
    check(zu_strnstr(nullptr, "", 1) == nullptr && zu_strnstr("", nullptr, 1) == nullptr,
          "zu_strnstr of absent");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const auto c = static_cast<int>(zu_fuzz::take_u32(in));
    const uint64_t bound = zu_fuzz::take_u64(in);
    const std::string haystack = zu_fuzz::take_until(in, '\0');
    const std::string needle = zu_fuzz::take_until(in, '\0');
    check_characters(haystack, c);
    // The haystack's own bytes, so that searches also hit.
    for (const char byte : needle)
        check_characters(haystack, static_cast<unsigned char>(byte));
    check_strstr(haystack, needle);
    check_strnstr(haystack, needle, bound);
    check_absent();
    return 0;
}
