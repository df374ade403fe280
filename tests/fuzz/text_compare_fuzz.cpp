// SPDX-License-Identifier: MIT
// Comparing texts: zu_strcmp and zu_strncmp against the model exactly, and
// against the C library by sign where the signed and the unsigned reading of
// the first differing bytes agree.
//
// Input: a 32-bit count, then the two texts, separated by a NUL.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cstring>
#include <string>

using zu_fuzz::Block;
using zu_fuzz::check;
using zu_fuzz::sign_of;
using zu_fuzz::signs_agree;
using zu_fuzz::Text;

namespace
{

void check_strcmp(const std::string &first, const std::string &second)
{
    const Text a(first);
    const Text b(second);
    const int lib = zu_strcmp(a.data, b.data);
    check(lib == zu_model::zu_strcmp(a.data, b.data), "zu_strcmp, model");
    check(!signs_agree(a.data, b.data, SIZE_MAX, true) ||
              sign_of(lib) == sign_of(std::strcmp(a.data, b.data)),
          "zu_strcmp, C library");
}

// Each text in a block of only the bytes the count lets the routine read.
void check_strncmp(const std::string &first, const std::string &second, uint32_t count)
{
    const auto readable = [count](const std::string &text) {
        return count <= text.size() ? size_t{count} : text.size() + 1;
    };
    const Block a(first, readable(first));
    const Block b(second, readable(second));
    const int lib = zu_strncmp(a.data, b.data, count);
    check(lib == zu_model::zu_strncmp(a.data, b.data, count), "zu_strncmp, model");
    check(!signs_agree(a.data, b.data, count, true) ||
              sign_of(lib) == sign_of(std::strncmp(a.data, b.data, count)),
          "zu_strncmp, C library");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const uint32_t raw = zu_fuzz::take_u32(in);
    const std::string first = zu_fuzz::take_until(in, '\0');
    const std::string second = zu_fuzz::take_until(in, '\0');
    // A count near the texts' lengths, where the bound decides, and the
    // largest count.
    const auto near = static_cast<uint32_t>(raw % (first.size() + second.size() + 3));
    for (const uint32_t count : {near, UINT32_MAX, raw}) {
        check_strncmp(first, second, count);
        check_strncmp(second, first, count);
    }
    check_strcmp(first, second);
    check_strcmp(second, first);
    check(zu_strncmp(nullptr, nullptr, 0) == 0, "zu_strncmp read with count 0");
    return 0;
}
