// SPDX-License-Identifier: MIT
// Length, duplicate, copy, substring and trim of texts, against the model
// and, where they agree, the C library.
//
// Input: a 32-bit start, a 32-bit count, then the bytes of a block; the text
// is the block up to its first NUL.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cstring>
#include <string>

using zu_fuzz::Block;
using zu_fuzz::check;
using zu_fuzz::Owned;
using zu_fuzz::position;
using zu_fuzz::Text;
using zu_fuzz::text_or_absent;

namespace
{

void check_length_and_dup(const std::string &text)
{
    const Text s(text);
    check(zu_strlen(s.data) == zu_model::zu_strlen(s.data), "zu_strlen, model");
    check(zu_strlen(s.data) == std::strlen(s.data), "zu_strlen, C library");
    const Owned lib(zu_strdup(s.data));
    const Owned model(zu_model::zu_strdup(s.data));
    const Owned ref(strdup(s.data));
    check(text_or_absent(lib.get()) == text_or_absent(model.get()), "zu_strdup, model");
    check(text_or_absent(lib.get()) == text_or_absent(ref.get()), "zu_strdup, C library");
}

void check_strcpy(const std::string &text)
{
    const Text src(text);
    const Block lib(std::string(), text.size() + 1, '~');
    const Block model(std::string(), text.size() + 1, '~');
    const Block ref(std::string(), text.size() + 1, '~');
    check(zu_strcpy(lib.data, src.data) == lib.data, "zu_strcpy result");
    zu_model::zu_strcpy(model.data, src.data);
    std::strcpy(ref.data, src.data);
    check(lib.bytes() == model.bytes(), "zu_strcpy, model");
    check(lib.bytes() == ref.bytes(), "zu_strcpy, C library");
}

// The source holds only the bytes the count lets the routine read: no
// terminator when the count does not reach past the text.
void check_strncpy(const std::string &text, uint32_t raw_count)
{
    const size_t count = raw_count % (text.size() + 33);
    const Block src(text, count <= text.size() ? count : text.size() + 1);
    const Block lib(std::string(), count, '~');
    const Block model(std::string(), count, '~');
    const Block ref(std::string(), count, '~');
    check(zu_strncpy(lib.data, src.data, count) == lib.data, "zu_strncpy result");
    zu_model::zu_strncpy(model.data, src.data, count);
    std::strncpy(ref.data, src.data, count);
    check(lib.bytes() == model.bytes(), "zu_strncpy, model");
    check(lib.bytes() == ref.bytes(), "zu_strncpy, C library");
}

// A range inside the block, NULs and all, copied to a new text.
void check_strsub(const std::string &block_bytes, uint32_t raw_start, uint32_t raw_len)
{
    const Block block(block_bytes, block_bytes.size());
    const uint32_t start = raw_start % static_cast<uint32_t>(block.size + 1);
    const size_t len = raw_len % (block.size - start + 1);
    const Owned lib(zu_strsub(block.data, start, len));
    const Owned model(zu_model::zu_strsub(block.data, start, len));
    check(lib != nullptr && model != nullptr, "zu_strsub gave absent");
    check(std::string(lib.get(), len + 1) == std::string(model.get(), len + 1), "zu_strsub, model");
    check(std::string(lib.get(), len) == block_bytes.substr(start, len), "zu_strsub, bytes");
}

void check_strtrim(const std::string &text)
{
    const Text s(text);
    const Owned lib(zu_strtrim(s.data));
    const Owned model(zu_model::zu_strtrim(s.data));
    check(text_or_absent(lib.get()) == text_or_absent(model.get()), "zu_strtrim, model");
}

void check_absent()
{
    char dst[2] = "x";
    check(zu_strlen(nullptr) == 0, "zu_strlen of absent");
    check(zu_strdup(nullptr) == nullptr, "zu_strdup of absent");
    check(zu_strcpy(nullptr, "a") == nullptr && zu_strcpy(dst, nullptr) == nullptr,
          "zu_strcpy of absent");
    check(zu_strsub(nullptr, 0, 1) == nullptr && zu_strtrim(nullptr) == nullptr,
          "zu_strsub or zu_strtrim of absent");
    check(position(zu_strsub("ab", 0, SIZE_MAX), nullptr) == -1, "zu_strsub of SIZE_MAX");
    check(dst[0] == 'x', "zu_strcpy wrote for an absent source");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const uint32_t start = zu_fuzz::take_u32(in);
    const uint32_t count = zu_fuzz::take_u32(in);
    const std::string block = zu_fuzz::take_rest(in);
    const std::string text = block.substr(0, block.find('\0'));
    check_length_and_dup(text);
    check_strcpy(text);
    check_strncpy(text, count);
    check_strsub(block, start, count);
    check_strtrim(text);
    check_absent();
    return 0;
}
