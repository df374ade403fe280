// SPDX-License-Identifier: MIT
// Appending texts: zu_strcat, zu_strncat and zu_strlcat against the model
// and against the C library and libbsd.
//
// Input: a 64-bit count for zu_strncat, a 64-bit size for zu_strlcat, then
// the destination text and the source text, separated by a NUL.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <cstring>
#include <string>

using zu_fuzz::Block;
using zu_fuzz::check;
using zu_fuzz::Text;

namespace
{

// The destination text in a buffer of `size` bytes: cut (without its
// terminator) when the buffer is shorter, else followed by filler.
std::string in_buffer(const std::string &text, size_t size)
{
    std::string bytes = text;
    bytes.push_back('\0');
    bytes.resize(size, '~');
    return bytes;
}

void check_strcat(const std::string &dst_text, const std::string &src_text)
{
    const Text src(src_text);
    const size_t size = dst_text.size() + src_text.size() + 1;
    const Block lib(in_buffer(dst_text, size), size);
    const Block model(in_buffer(dst_text, size), size);
    const Block ref(in_buffer(dst_text, size), size);
    check(zu_strcat(lib.data, src.data) == lib.data, "zu_strcat result");
    zu_model::zu_strcat(model.data, src.data);
    std::strcat(ref.data, src.data);
    check(lib.bytes() == model.bytes(), "zu_strcat, model");
    check(lib.bytes() == ref.bytes(), "zu_strcat, C library");
}

// The source holds no terminator when the count stops short of it: only the
// bytes the count lets the routine read.
void check_strncat(const std::string &dst_text, const std::string &src_text, uint64_t raw)
{
    const size_t count = zu_fuzz::bound_of(raw, src_text.size() + 4);
    const bool cut = count <= src_text.size();
    const Block src(src_text, cut ? count : src_text.size() + 1);
    const size_t size = dst_text.size() + (cut ? count : src_text.size()) + 1;
    const Block lib(in_buffer(dst_text, size), size);
    const Block model(in_buffer(dst_text, size), size);
    const Block ref(in_buffer(dst_text, size), size);
    check(zu_strncat(lib.data, src.data, count) == lib.data, "zu_strncat result");
    zu_model::zu_strncat(model.data, src.data, count);
    std::strncat(ref.data, src.data, count);
    check(lib.bytes() == model.bytes(), "zu_strncat, model");
    check(lib.bytes() == ref.bytes(), "zu_strncat, C library");
}

// The buffer is exactly `size` bytes, or, for a size near SIZE_MAX, exactly
// what the whole result needs.
void check_strlcat(const std::string &dst_text, const std::string &src_text, uint64_t raw)
{
    const Text src(src_text);
    const size_t whole = dst_text.size() + src_text.size() + 1;
    const size_t size = zu_fuzz::bound_of(raw, whole + 4);
    const size_t buffer = size < whole + 4 ? size : whole;
    const Block lib(in_buffer(dst_text, buffer), buffer);
    const Block model(in_buffer(dst_text, buffer), buffer);
    const Block ref(in_buffer(dst_text, buffer), buffer);
    const size_t got = zu_strlcat(lib.data, src.data, size);
    check(got == zu_model::zu_strlcat(model.data, src.data, size), "zu_strlcat result, model");
    check(got == strlcat(ref.data, src.data, size), "zu_strlcat result, libbsd");
    check(lib.bytes() == model.bytes(), "zu_strlcat, model");
    check(lib.bytes() == ref.bytes(), "zu_strlcat, libbsd");
}

void check_absent()
{
    char dst[3] = "ab";
    check(zu_strcat(nullptr, "x") == nullptr && zu_strcat(dst, nullptr) == nullptr,
          "zu_strcat of absent");
    check(zu_strncat(nullptr, "x", 1) == nullptr && zu_strncat(dst, nullptr, 1) == nullptr,
          "zu_strncat of absent");
    check(std::strcmp(dst, "ab") == 0, "an absent argument let a routine write");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const uint64_t count = zu_fuzz::take_u64(in);
    const uint64_t bound = zu_fuzz::take_u64(in);
    const std::string dst = zu_fuzz::take_until(in, '\0');
    const std::string src = zu_fuzz::take_until(in, '\0');
    check_strcat(dst, src);
    check_strncat(dst, src, count);
    check_strlcat(dst, src, bound);
    check_absent();
    return 0;
}
