// SPDX-License-Identifier: MIT
#include "zu.h"

namespace
{

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v';
}

size_t first_non_space_char(const char *s)
{
    size_t i = 0;
    while (is_space(s[i]) || s[i] == '\r' || s[i] == '\f')
        ++i;
    return i;
}

} // namespace

/*
 * Returns the value of the decimal number at the start of s, after blanks
 * and one optional sign, reduced modulo 2^32 and read as a signed 32-bit
 * value; 0 when no digit stands there. s must be present.
 */
int zu_atoi(const char *s)
{
    size_t i = first_non_space_char(s);
    const bool negative = s[i] == '-';
    if (negative || s[i] == '+')
        ++i;
    uint32_t value = 0;
    for (; s[i] >= '0' && s[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}
