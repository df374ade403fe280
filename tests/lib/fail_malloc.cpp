// SPDX-License-Identifier: MIT
#include "fail_malloc.h"

#include <array>
#include <cerrno>
#include <cstdlib>

// Malloc and free calls are routed here, and one shared state decides whether an allocation is
// served or answered null. Arming stores a plan and resets the counts, each malloc in the window
// is then noted, counted and checked against the plan, and disarming turns the counts into a
// record. Served blocks stay in a table until freed, even after disarming, so leaks can be asked
// for once the window is closed.
extern "C" void *__real_malloc(std::size_t size);
extern "C" void __real_free(void *block);

namespace
{

// Fixed storage only: the seam must not allocate while it serves malloc.
constexpr std::size_t max_tracked = 4096;

struct SeamState {
    bool armed = false;
    zu_test::AllocPlan plan;
    std::size_t calls = 0;
    std::size_t refused = 0;
    std::array<std::size_t, max_tracked> sizes{};
    std::array<void *, max_tracked> held{};
    std::size_t held_count = 0;
    bool overflowed = false;
};

SeamState state;

bool refuses(std::size_t call)
{
    switch (state.plan.failure) {
    case zu_test::Failure::nth_only:
        return call == state.plan.nth;
    case zu_test::Failure::nth_onward:
        return call >= state.plan.nth;
    case zu_test::Failure::none:
        break;
    }
    return false;
}

void note_size(std::size_t size)
{
    if (state.calls < max_tracked)
        state.sizes[state.calls] = size;
    else
        state.overflowed = true;
}

void hold(void *block)
{
    if (state.held_count == max_tracked) {
        state.overflowed = true;
        return;
    }
    state.held[state.held_count++] = block;
}

void let_go(void *block)
{
    for (std::size_t i = 0; i < state.held_count; ++i) {
        if (state.held[i] == block) {
            // Order does not matter, so the last entry fills the gap: freeing A from {A, B, C}
            // leaves {C, B}.
            state.held[i] = state.held[--state.held_count];
            return;
        }
    }
}

} // namespace

extern "C" void *__wrap_malloc(std::size_t size)
{
    if (!state.armed)
        return __real_malloc(size);
    note_size(size);
    // The size was noted under the old count as a zero-based index; the increment then makes the
    // first call number 1, matching nth.
    const std::size_t call = ++state.calls;
    if (refuses(call)) {
        ++state.refused;
        errno = ENOMEM; // as the C library's malloc does when it fails
        return nullptr;
    }
    void *block = __real_malloc(size);
    if (block != nullptr)
        hold(block);
    return block;
}

extern "C" void __wrap_free(void *block)
{
    if (block != nullptr && state.held_count > 0)
        let_go(block);
    __real_free(block);
}

namespace zu_test
{

void arm_malloc(AllocPlan plan)
{
    state.plan = plan;
    state.calls = 0;
    state.refused = 0;
    state.held_count = 0;
    state.overflowed = false;
    state.armed = true;
}

AllocRecord disarm_malloc()
{
    // Disarmed first, so that a malloc made while filling the vector below is neither counted nor
    // refused.
    state.armed = false;
    AllocRecord record;
    record.calls = state.calls;
    record.refused = state.refused;
    const std::size_t noted = state.calls < max_tracked ? state.calls : max_tracked;
    record.sizes.assign(state.sizes.begin(), state.sizes.begin() + static_cast<long>(noted));
    return record;
}

std::size_t live_blocks()
{
    return state.held_count;
}

bool lost_track()
{
    return state.overflowed;
}

} // namespace zu_test
