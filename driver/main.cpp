// SPDX-License-Identifier: MIT
#include "checks.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

// A run covers the string group only; the other groups and checks are called
// on their own, from a debugger or from the tests.
int main(int /*argc*/, char ** /*argv*/)
{
#ifdef _WIN32
    // The report is the same bytes everywhere: no carriage return before
    // each line feed, neither from printf nor from zu's own writes.
    _setmode(1, _O_BINARY);
#endif
    test_str();
    return 0;
}
