// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Writes 0 to the first len bytes of b, which must hold that many; len 0
 * writes nothing. Returns nothing: the fill is zu_memset's.
 */
void zu_bzero(void *b, size_t len)
{
    zu_memset(b, 0, len);
}
