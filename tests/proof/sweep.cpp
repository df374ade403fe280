// SPDX-License-Identifier: MIT
#include "sweep.h"

#include <cstring>

namespace zu_proof
{

namespace
{

// Room for the window to shift: with alignment a, up to 16, the data starts 32 + a bytes into the
// storage and the canaries behind it still fit.
constexpr size_t alignment_slack = 16;

} // namespace

Fenced fenced_storage()
{
    const size_t size = 2 * canary_size + alignment_slack + sweep_plan().longest + extra_room;
    return Fenced{std::vector<char>(size, canary_byte)};
}

// The caller must keep alignment + size within the slack, the longest length and extra_room
// together; nothing here checks it.
char *fill_window(Fenced &f, size_t alignment, const char *bytes, size_t size)
{
    char *window = f.storage.data() + canary_size + alignment;
    // Both fences are rewritten on each call, because an earlier window of another length or
    // alignment may have left data there.
    std::memset(window - canary_size, canary_byte, canary_size);
    if (bytes != nullptr)
        std::memcpy(window, bytes, size);
    else
        std::memset(window, unwritten_byte, size);
    std::memset(window + size, canary_byte, canary_size);
    return window;
}

testing::AssertionResult fences_intact(const char *window, size_t size)
{
    // The index is made signed before it is negated; a negated size_t would wrap to a huge offset.
    for (size_t i = 1; i <= canary_size; ++i)
        if (window[-static_cast<std::ptrdiff_t>(i)] != canary_byte)
            return testing::AssertionFailure() << "canary " << i << " bytes before was written";
    for (size_t i = 0; i < canary_size; ++i)
        if (window[size + i] != canary_byte)
            return testing::AssertionFailure() << "canary " << i << " bytes after was written";
    return testing::AssertionSuccess();
}

Targets targets(TargetStorage &storage, size_t alignment, const char *initial, size_t size)
{
    return Targets{fill_window(storage.lib, alignment, initial, size),
                   fill_window(storage.model, alignment, initial, size),
                   fill_window(storage.ref, alignment, initial, size), size};
}

testing::AssertionResult same_writes(const Targets &t, bool check_ref)
{
    testing::AssertionResult fences = fences_intact(t.lib, t.size);
    if (!fences)
        return fences;
    // For a 5-byte window this spans 69 bytes, so a model that writes outside its window is caught
    // too. The reference is compared inside the window only.
    const size_t span = t.size + 2 * canary_size;
    if (std::memcmp(t.lib - canary_size, t.model - canary_size, span) != 0)
        return testing::AssertionFailure() << "the library wrote other bytes than the model";
    if (check_ref && std::memcmp(t.ref, t.model, t.size) != 0)
        return testing::AssertionFailure() << "the C library wrote other bytes than the model";
    return testing::AssertionSuccess();
}

const std::string &sweep_pattern()
{
    static const std::string pattern = pattern_text(sweep_plan().longest + extra_room);
    return pattern;
}

} // namespace zu_proof
