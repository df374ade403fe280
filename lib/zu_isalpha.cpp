// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns 1 for the ASCII letters 'a'..'z' and 'A'..'Z', else 0; no locale.
 */
int zu_isalpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
