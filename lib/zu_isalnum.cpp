// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns 1 for ASCII letters and digits, else 0; no locale.
 */
int zu_isalnum(int c)
{
    return zu_isalpha(c) || zu_isdigit(c);
}
