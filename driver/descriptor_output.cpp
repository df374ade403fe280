#include "checks.h"

// Every byte goes straight to descriptor 1; each output under test stands
// between apostrophes, so that an empty one still shows.
void test_put()
{
    zu_putstr("'");
    zu_putnbr(123);
    zu_putstr("'\n'");
    zu_putnbr(0);
    zu_putstr("'\n'");
    zu_putnbr(-123);
    zu_putstr("'\n'");
    zu_putendl(nullptr);
    zu_putstr("'\n'");
    zu_putendl("hey");
    zu_putstr("'\n'");
    zu_putstr("asdf");
    zu_putstr("'\n'");
    zu_putstr(nullptr);
    zu_putstr("'");
}
