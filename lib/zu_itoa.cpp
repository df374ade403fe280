// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

namespace
{

// The number of decimal digits of magnitude; zero has one.
unsigned count_digits(unsigned magnitude)
{
    unsigned digits = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++digits;
    return digits;
}

// Writes magnitude as exactly count digits, most significant first, then a
// terminator. Filled from the last digit back, so that each step divides by
// ten only: the arithmetic stays in the width of an int on every target.
void print_num(unsigned count, unsigned magnitude, char *dst)
{
    dst[count] = '\0';
    for (; count > 0; --count) {
        dst[count - 1] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
}

} // namespace

/*
 * Returns a new text holding the decimal form of n: a minus sign for a
 * negative n, no leading zeros. Absent when memory runs out.
 */
char *zu_itoa(int n)
{
    const bool negative = n < 0;
    // Negated as unsigned, the most negative int has a magnitude too.
    const unsigned magnitude = negative ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    const unsigned digits = count_digits(magnitude);
    char *text = static_cast<char *>(std::malloc(digits + 1 + (negative ? 1U : 0U)));
    if (text == nullptr)
        return nullptr;
    if (negative)
        text[0] = '-';
    print_num(digits, magnitude, text + (negative ? 1 : 0));
    return text;
}
