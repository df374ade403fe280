// SPDX-License-Identifier: MIT
#include "checks.h"

// A run covers the string group only; the other groups and checks are called
// on their own, from a debugger or from the tests.
int main(int /*argc*/, char ** /*argv*/)
{
    test_str();
    return 0;
}
