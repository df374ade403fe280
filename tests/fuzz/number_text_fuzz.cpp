// SPDX-License-Identifier: MIT
// Number text and descriptor output: zu_itoa and zu_putnbr_fd against the
// model and printf's numerals, and the character, text and line writers
// against the model and the bytes they were given.
//
// Input: a 32-bit number, one character, then a text (its first 256 bytes:
// every byte costs a write call).
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cstdio>
#include <string>

using zu_fuzz::check;
using zu_fuzz::output_of;
using zu_fuzz::text_or_absent;

namespace
{

constexpr size_t longest_text = 256;

std::string numeral(int n)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    return digits;
}

void check_number(int n)
{
    const zu_fuzz::Owned lib(zu_itoa(n));
    const zu_fuzz::Owned model(zu_model::zu_itoa(n));
    check(text_or_absent(lib.get()) == text_or_absent(model.get()), "zu_itoa, model");
    check(text_or_absent(lib.get()) == numeral(n), "zu_itoa, printf");
    const std::string written = output_of([n](int fd) { zu_putnbr_fd(n, fd); });
    check(written == output_of([n](int fd) { zu_model::zu_putnbr_fd(n, fd); }),
          "zu_putnbr_fd, model");
    check(written == numeral(n), "zu_putnbr_fd, printf");
}

void check_writers(char c, const std::string &text)
{
    const zu_fuzz::Text s(text);
    check(output_of([c](int fd) { zu_putchar_fd(c, fd); }) == std::string(1, c), "zu_putchar_fd");
    const std::string line = output_of([&s](int fd) { zu_putendl_fd(s.data, fd); });
    check(line == output_of([&s](int fd) { zu_model::zu_putendl_fd(s.data, fd); }),
          "zu_putendl_fd, model");
    check(line == text + "\n", "zu_putendl_fd, bytes");
    const std::string plain = output_of([&s](int fd) { zu_putstr_fd(s.data, fd); });
    check(plain == output_of([&s](int fd) { zu_model::zu_putstr_fd(s.data, fd); }),
          "zu_putstr_fd, model");
    check(plain == text, "zu_putstr_fd, bytes");
    check(output_of([](int fd) {
              zu_putstr_fd(nullptr, fd);
              zu_putendl_fd(nullptr, fd);
          }).empty(),
          "output of an absent text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const auto n = static_cast<int>(zu_fuzz::take_u32(in));
    const auto c = static_cast<char>(zu_fuzz::take_byte(in));
    const std::string text = zu_fuzz::take_until(in, '\0').substr(0, longest_text);
    check_number(n);
    check_writers(c, text);
    return 0;
}
