// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstring>
#include <sys/types.h>

#include "checks.h"
#include "shown.h"

namespace
{

// Two absent texts count as equal, and an absent one never equals a present one, not even an empty
// one. strcmp runs only when both are present.
bool same_text(const char *std_result, const char *own_result)
{
    if (std_result != nullptr && own_result != nullptr)
        return std::strcmp(std_result, own_result) == 0;
    // At least one pointer is null here, so they are equal only if both are.
    return std_result == own_result;
}

} // namespace

void print_result(const char *std_result, const char *own_result)
{
    if (same_text(std_result, own_result)) {
        std::printf("Test reussi, resultat %s\n", shown(std_result));
        return;
    }
    std::printf("std   function : %s\n", shown(std_result));
    std::printf("perso function : %s\n", shown(own_result));
    std::printf("!!!!!!!!!!ERROR!!!!!!!!!!\n");
}

void print_result_int(int32_t std_result, int32_t own_result)
{
    // Room for any 32-bit numeral; local storage leaves no allocation to fail.
    char std_numeral[100];
    char own_numeral[100];
    // Equal numbers give equal numerals, so print_result can judge them as texts. The cast
    // supplies the width %zi reads and keeps the sign: -123 becomes "-123".
    std::snprintf(own_numeral, sizeof own_numeral, "%zi", static_cast<ssize_t>(own_result));
    std::snprintf(std_numeral, sizeof std_numeral, "%zi", static_cast<ssize_t>(std_result));
    print_result(std_numeral, own_numeral);
}
