// SPDX-License-Identifier: MIT
#include "checks.h"
#include "in_order.h"

namespace
{

void put_str(const char *text)
{
    flush_report();
    zu_putstr(text);
}

void put_nbr(int value)
{
    flush_report();
    zu_putnbr(value);
}

void put_endl(const char *text)
{
    flush_report();
    zu_putendl(text);
}

} // namespace

// Every byte goes straight to descriptor 1; each output under test stands
// between apostrophes, so that an empty one still shows.
void test_put()
{
    put_str("'");
    put_nbr(123);
    put_str("'\n'");
    put_nbr(0);
    put_str("'\n'");
    put_nbr(-123);
    put_str("'\n'");
    put_endl(nullptr);
    put_str("'\n'");
    put_endl("hey");
    put_str("'\n'");
    put_str("asdf");
    put_str("'\n'");
    put_str(nullptr);
    put_str("'");
}
