// SPDX-License-Identifier: MIT
// Character classes, case mapping and decimal parsing against the model and,
// where they agree, the C library in its default locale: the classifiers by
// truth for -1 (EOF) and 0..255, the mappers exactly there, zu_atoi wherever
// the number fits in an int.
//
// Input: a 32-bit character value, then a text for the parser; every byte of
// the text is classified too, read both as signed and as unsigned.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

using zu_fuzz::check;

namespace
{

bool c_library_defined(int c)
{
    return c >= -1 && c <= 255;
}

bool truth(int value)
{
    return value != 0;
}

void check_classes(int c)
{
    check(zu_isalpha(c) == zu_model::zu_isalpha(c), "zu_isalpha, model");
    check(zu_isdigit(c) == zu_model::zu_isdigit(c), "zu_isdigit, model");
    check(zu_isalnum(c) == zu_model::zu_isalnum(c), "zu_isalnum, model");
    check(zu_isascii(c) == zu_model::zu_isascii(c), "zu_isascii, model");
    check(zu_isprint(c) == zu_model::zu_isprint(c), "zu_isprint, model");
    check(zu_toupper(c) == zu_model::zu_toupper(c), "zu_toupper, model");
    check(zu_tolower(c) == zu_model::zu_tolower(c), "zu_tolower, model");
    check(truth(zu_isascii(c)) == truth(isascii(c)), "zu_isascii, C library");
    if (!c_library_defined(c))
        return;
    check(truth(zu_isalpha(c)) == truth(std::isalpha(c)), "zu_isalpha, C library");
    check(truth(zu_isdigit(c)) == truth(std::isdigit(c)), "zu_isdigit, C library");
    check(truth(zu_isalnum(c)) == truth(std::isalnum(c)), "zu_isalnum, C library");
    check(truth(zu_isprint(c)) == truth(std::isprint(c)), "zu_isprint, C library");
    check(zu_toupper(c) == std::toupper(c), "zu_toupper, C library");
    check(zu_tolower(c) == std::tolower(c), "zu_tolower, C library");
}

// strtol reads the same blanks, sign and digits; when the number fits in an
// int, zu_atoi must give it.
void check_atoi(const std::string &text)
{
    const zu_fuzz::Text s(text);
    const int lib = zu_atoi(s.data);
    check(lib == zu_model::zu_atoi(s.data), "zu_atoi, model");
    errno = 0;
    const long value = std::strtol(s.data, nullptr, 10);
    if (errno == 0 && value >= INT_MIN && value <= INT_MAX)
        check(lib == static_cast<int>(value), "zu_atoi, C library");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const auto c = static_cast<int>(zu_fuzz::take_u32(in));
    const std::string text = zu_fuzz::take_until(in, '\0');
    check_classes(c);
    for (const char byte : text) {
        check_classes(static_cast<unsigned char>(byte));
        check_classes(static_cast<signed char>(byte));
    }
    check_atoi(text);
    return 0;
}
