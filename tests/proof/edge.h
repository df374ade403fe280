// SPDX-License-Identifier: MIT
// What the edge tests add to the harness: operands a few bytes away from a
// guard, so that one routine call meets the guard at every offset inside the
// widest vector, and destinations whose neighbourhood is watched, since a
// stray write into those few bytes would not fault.
#ifndef ZU_TESTS_PROOF_EDGE_H
#define ZU_TESTS_PROOF_EDGE_H

#include "harness.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

namespace zu_proof
{

// The library is its exact byte loops under AddressSanitizer, as in the
// valgrind build, and on the processors it has no vector versions for (all
// but x86, 64- or 32-bit, and little-endian 64-bit Arm): no offset picks
// other code. The edge tests then walk sparse plans, as they do under
// valgrind.
#if defined(__SANITIZE_ADDRESS__)
#define ZU_PROOF_EXACT_LIBRARY 1
#elif !defined(__x86_64__) && !defined(__i386__) &&                                                \
    !(defined(__aarch64__) && !defined(__AARCH64EB__))
#define ZU_PROOF_EXACT_LIBRARY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZU_PROOF_EXACT_LIBRARY 1
#endif
#endif
#ifndef ZU_PROOF_EXACT_LIBRARY
#define ZU_PROOF_EXACT_LIBRARY 0
#endif

// Appends every value from `from` to `to`, both included.
inline void add_range(std::vector<size_t> &values, size_t from, size_t to)
{
    for (size_t v = from; v <= to; ++v)
        values.push_back(v);
}

inline bool sparse_edges()
{
    return ZU_PROOF_EXACT_LIBRARY || under_valgrind();
}

// The widest vector the routines load: offsets 0..63 from a guard put an
// operand at every position inside one.
constexpr size_t widest_vector = 64;

// An operand `slack` bytes from a guard: its first byte that far after the
// leading guard, or its last byte that far before the trailing one.
struct Spot {
    Edge edge;
    size_t slack;
};

inline std::ostream &operator<<(std::ostream &out, Spot spot)
{
    return out << spot.slack
               << (spot.edge == Edge::start ? " bytes after the leading guard"
                                            : " bytes before the trailing guard");
}

inline char *spot_in(GuardedRegion &region, Spot spot, size_t n)
{
    return spot.edge == Edge::start ? region.begin + spot.slack
                                    : region.begin + region.size - spot.slack - n;
}

// A guarded region for the library to write into and a twin of it for the
// model. After both have written, the operand and `widest_vector` bytes on
// either side of it must hold the same bytes in the two.
class Twin
{
  public:
    explicit Twin(size_t bytes) : region(bytes), twin(region.size) {}

    // n bytes at the spot, copied from `initial` when present, and their
    // neighbourhood filled with `fill`; returns the library's operand.
    char *prepare(Spot spot, size_t n, const char *initial, char fill)
    {
        lib = spot_in(region, spot, n);
        const size_t offset = static_cast<size_t>(lib - region.begin);
        watched_from = offset > widest_vector ? offset - widest_vector : 0;
        const size_t watched_end = offset + n + widest_vector;
        watched_size = (watched_end < region.size ? watched_end : region.size) - watched_from;
        std::memset(region.begin + watched_from, fill, watched_size);
        if (initial != nullptr && n > 0)
            std::memcpy(lib, initial, n);
        std::memcpy(twin.data() + watched_from, region.begin + watched_from, watched_size);
        model = twin.data() + offset;
        return lib;
    }

    // Offset from the library's operand of the first watched byte that
    // differs from the model's; none when they agree.
    std::ptrdiff_t first_difference() const
    {
        const char *got = region.begin + watched_from;
        const char *want = twin.data() + watched_from;
        if (std::memcmp(got, want, watched_size) == 0)
            return no_difference;
        size_t i = 0;
        while (got[i] == want[i])
            ++i;
        return got + i - lib;
    }

    static constexpr std::ptrdiff_t no_difference = PTRDIFF_MIN;

    GuardedRegion region;
    char *lib = nullptr;
    char *model = nullptr;

  private:
    std::vector<char> twin;
    size_t watched_from = 0;
    size_t watched_size = 0;
};

} // namespace zu_proof

#endif
