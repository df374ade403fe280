#include "zu.h"

/*
 * Writes 0 to the first len bytes of b.
 */
void zu_bzero(void *b, size_t len)
{
    zu_memset(b, 0, len);
}
