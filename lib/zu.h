/* SPDX-License-Identifier: MIT */
/* The public header, for tools that compile the library's sources with lib/
 * alone on their include path. Programs include include/zu.h. */
#include "../include/zu.h"
