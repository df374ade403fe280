// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

namespace
{

int64_t pow_10(uint64_t exponent)
{
    int64_t power = 1;
    for (; exponent > 0; --exponent)
        power *= 10;
    return power;
}

// Writes value as exactly count digits, most significant first, then a
// terminator.
void print_num(uint64_t count, int64_t value, char *dst)
{
    for (uint64_t left = count; left > 0; --left) {
        const int64_t power = pow_10(left - 1);
        *dst++ = static_cast<char>('0' + value / power);
        value %= power;
    }
    *dst = '\0';
}

} // namespace

/*
 * Returns a new text holding the decimal form of n: a minus sign for a
 * negative n, no leading zeros. Absent when memory runs out.
 */
char *zu_itoa(int n)
{
    const bool negative = n < 0;
    // In 64 bits the most negative int has a magnitude too.
    const int64_t magnitude = negative ? -static_cast<int64_t>(n) : n;
    uint64_t digits = 1;
    while (pow_10(digits) <= magnitude)
        ++digits;
    char *text = static_cast<char *>(std::malloc(digits + 1 + (negative ? 1 : 0)));
    if (text == nullptr)
        return nullptr;
    if (negative)
        text[0] = '-';
    print_num(digits, magnitude, text + (negative ? 1 : 0));
    return text;
}
