// SPDX-License-Identifier: MIT
// How report lines show a text that may be absent.
#ifndef ZU_DRIVER_SHOWN_H
#define ZU_DRIVER_SHOWN_H

// printf gives no promise for a null %s, so the report spells it out itself.
static constexpr const char *shown(const char *text)
{
    return text != nullptr ? text : "(null)";
}

#endif
