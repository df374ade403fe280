// SPDX-License-Identifier: MIT
#include "zu.h"

#define ZU_TEXT_OF(n) #n
#define ZU_VERSION_TEXT(major, minor, patch)                                                       \
    ZU_TEXT_OF(major) "." ZU_TEXT_OF(minor) "." ZU_TEXT_OF(patch)

/*
 * The version of the library that runs, as "major.minor.patch": the one its
 * header's ZU_VERSION_* macros gave when it was built, which may differ from
 * the header a program was compiled with. A static text, never absent.
 */
const char *zu_version(void)
{
    return ZU_VERSION_TEXT(ZU_VERSION_MAJOR, ZU_VERSION_MINOR, ZU_VERSION_PATCH);
}
