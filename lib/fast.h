// SPDX-License-Identifier: MIT
/*
 * The fast routines: scalar helpers, one small vocabulary per vector
 * instruction set, and the load-time choice between the sets.
 *
 * The sets: SSE2 (16-byte vectors), AVX2 (32) and AVX-512 (64) on x86-64;
 * SSE2 alone on 32-bit x86, taken where the processor has it, as the base
 * there has no vector instructions (the wider sets stay on x86-64); NEON
 * (16 bytes), part of the base, on little-endian 64-bit Arm. Elsewhere every
 * routine is its byte loop. The entries a set may derive from its other
 * ones are written once, as defaults that a set overrides, in
 * derived_steps.h.
 *
 * A vector routine reads its input with aligned loads, which never cross a
 * page boundary, and with unaligned loads only where the bytes they cover lie
 * in one page that holds a byte of the input: the bytes outside the input
 * only enter masks that are cut away, never a result.
 *
 * Under AddressSanitizer, and when ZU_EXACT_READS is defined (the valgrind
 * build), every routine is its plain byte loop instead, which reads exactly
 * the bytes its contract names, so the checking tools keep their full power.
 */
#ifndef ZU_FAST_H
#define ZU_FAST_H

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) || defined(ZU_EXACT_READS)
#define ZU_EXACT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ZU_EXACT 1
#endif
#endif
#if defined(__x86_64__) || defined(__i386__)
#define ZU_X86 1
#elif defined(__aarch64__) && !defined(__AARCH64EB__)
#define ZU_NEON 1
#endif
#if !defined(ZU_EXACT) && !defined(ZU_X86) && !defined(ZU_NEON)
#define ZU_EXACT 1
#endif
#ifndef ZU_EXACT
#define ZU_EXACT 0
#endif

/* The routines are indirect functions where the C library and the object
 * format have them (glibc on ELF) and jump through a pointer elsewhere;
 * ZU_IFUNC=0 or 1 forces either. */
#if __has_include(<features.h>)
#include <features.h> // defines __GLIBC__ in glibc
#endif
#ifndef ZU_IFUNC
#if defined(__ELF__) && defined(__GLIBC__)
#define ZU_IFUNC 1
#else
#define ZU_IFUNC 0
#endif
#endif

#if !ZU_EXACT
#ifdef ZU_X86
#include <immintrin.h>
#else
#include <arm_neon.h>
#endif

/* Test builds cap the versions the dispatch may pick on x86-64: 1 SSE2,
 * 2 AVX2, 3 all. */
#ifndef ZU_ISA_LEVEL
#define ZU_ISA_LEVEL 3
#endif

namespace
{

template <class T> T *align_down(T *p, std::size_t width)
{
    return reinterpret_cast<T *>(reinterpret_cast<std::uintptr_t>(p) & ~(width - 1));
}

inline std::size_t misalignment(const void *p, std::size_t width)
{
    return reinterpret_cast<std::uintptr_t>(p) & (width - 1);
}

inline unsigned first_set(uint32_t mask)
{
    return static_cast<unsigned>(__builtin_ctz(mask));
}

inline unsigned first_set(uint64_t mask)
{
    if constexpr (sizeof(std::uintptr_t) >= sizeof mask)
        return static_cast<unsigned>(__builtin_ctzll(mask));
    // Two halves, where a 32-bit target would call its support library.
    const auto low = static_cast<uint32_t>(mask);
    return low != 0 ? first_set(low) : 32 + first_set(static_cast<uint32_t>(mask >> 32));
}

/*
 * first_set, as a count the width of an address. On x86-64 a count written
 * to a 32-bit register is already zero-extended, which GCC, taking
 * __builtin_ctz for an int, does not see: it extends it again, a cycle on
 * the way to an address made from it. Without BMI, tzcnt runs as bsf, which
 * counts the same for a mask that has a bit set.
 */
inline std::size_t first_set_wide(uint32_t mask)
{
#if defined(__x86_64__)
    std::uint64_t at = 0;
    __asm__("tzcntl %k1, %k0" : "=r"(at) : "r"(mask) : "cc");
    return at;
#else
    return first_set(mask);
#endif
}

inline std::size_t first_set_wide(uint64_t mask)
{
    return first_set(mask);
}

inline unsigned last_set(uint32_t mask)
{
    return 31u - static_cast<unsigned>(__builtin_clz(mask));
}

inline unsigned last_set(uint64_t mask)
{
    return 63u - static_cast<unsigned>(__builtin_clzll(mask));
}

} // namespace

namespace
{

/*
 * Pages are at least this large. An unaligned load that lies inside one
 * aligned span of this size touches only the page of its first byte, so a
 * routine may make it once that byte is known to belong to its input.
 */
inline constexpr std::size_t page_span = 4096;

/*
 * How far into a text the AVX-512 scans keep their 64-byte loads. Beyond it
 * a long text comes from memory rather than from the caches, and there the
 * 32-byte loads of the AVX2 loops keep up better (measured on Zen 4), so the
 * scans hand the rest to them.
 */
inline constexpr std::size_t far_scan = std::size_t{1} << 20;

/* Bytes from p to the end of the page span holding it (1..page_span). */
inline std::size_t page_room(const void *p)
{
    return page_span - misalignment(p, page_span);
}

/*
 * Whether the width bytes from at - back, back below width, lie in the page
 * span of at, so that an unaligned load of them touches only the page of at.
 * When at - back falls in the span before, its offset is above
 * page_span - width, so one comparison settles both ends.
 */
inline bool in_page_span(const char *at, std::size_t back, std::size_t width)
{
    return ((reinterpret_cast<std::uintptr_t>(at) - back) & (page_span - 1)) <= page_span - width;
}

/* The text comparisons' result: a minus b, both bytes taken as signed. */
inline int signed_difference(char a, char b)
{
    return static_cast<signed char>(a) - static_cast<signed char>(b);
}

} // namespace

// For the steps of a routine written once for every version: inlined into
// the version that calls them, they use its instructions.
#define ZU_INLINE __attribute__((always_inline)) inline

#ifdef ZU_X86
// The target regions of the x86 sets: their instructions are used there
// and nowhere else. NEON is part of the base and needs none.
#define ZU_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define ZU_TARGET_BEGIN(features)                                                                  \
    ZU_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define ZU_TARGET_END ZU_PRAGMA(clang attribute pop)
#else
#define ZU_TARGET_BEGIN(features) ZU_PRAGMA(GCC push_options) ZU_PRAGMA(GCC target(features))
#define ZU_TARGET_END ZU_PRAGMA(GCC pop_options)
#endif
#define ZU_SSE2_FEATURES "sse2"
#define ZU_AVX2_FEATURES "avx2,bmi,bmi2"
#define ZU_AVX512_FEATURES "avx512f,avx512bw,avx512vl,avx2,bmi,bmi2"
#endif

#endif /* !ZU_EXACT */

/*
 * Byte blocks: the pieces of the copies and fills that the block routines
 * share.
 *
 * A copy reads its source with unaligned loads that lie wholly inside the
 * source and writes its destination with stores that lie wholly inside the
 * destination. Short copies read the whole block before the first store, so
 * they are right however the blocks overlap; long copies run forward and are
 * right unless the destination starts inside the source.
 *
 * The short copies take no call, and the long ones are reached by tail
 * calls: a routine that makes an ordinary call with vectors about would
 * realign its stack on every path, short or long.
 */
#if !ZU_EXACT

// The counterpart of ZU_INLINE, for the long loops the short paths call.
#define ZU_NEVER_INLINE __attribute__((noinline)) inline

namespace
{

// Copies of at least this many bytes use non-temporal stores, where the set
// has them (x86): the bytes read and written would not fit in a last-level
// cache of common size anyway, and these stores neither evict it nor read
// the lines they replace. Below it, ordinary stores are faster.
inline constexpr std::size_t streaming_threshold = std::size_t{8} << 20;

/*
 * The distance from s up to d, as an unsigned number: below n exactly when d
 * lies in [s, s + n), where a forward copy of n bytes would read bytes it
 * has written, and a move must run from the top down.
 */
inline std::size_t gap_above(const void *d, const void *s)
{
    return reinterpret_cast<std::uintptr_t>(d) - reinterpret_cast<std::uintptr_t>(s);
}

inline bool blocks_overlap(const void *d, const void *s, std::size_t n)
{
    return gap_above(d, s) < n || gap_above(s, d) < n;
}

/*
 * Copies n bytes, sizeof(Piece) <= n <= 2 * sizeof(Piece), as two pieces from
 * the two ends, both read before either is written.
 */
template <class Piece> ZU_INLINE void copy_two(char *d, const char *s, std::size_t n)
{
    Piece head, tail;
    __builtin_memcpy(&head, s, sizeof head);
    __builtin_memcpy(&tail, s + n - sizeof tail, sizeof tail);
    __builtin_memcpy(d, &head, sizeof head);
    __builtin_memcpy(d + n - sizeof tail, &tail, sizeof tail);
}

// Copies n < 16 bytes, all read first.
ZU_INLINE void copy_under_16(char *d, const char *s, std::size_t n)
{
    if (n >= 8)
        copy_two<uint64_t>(d, s, n);
    else if (n >= 4)
        copy_two<uint32_t>(d, s, n);
    else if (n >= 2)
        copy_two<uint16_t>(d, s, n);
    else if (n == 1)
        *d = *s;
}

/*
 * Blocks of up to 32 bytes without a branch on their length, which programs
 * pass in no order a predictor learns: each piece of 8 and 16 bytes is
 * copied or stored at both ends of the block when the block holds it, and
 * into a scratch slot when not; the bytes of shorter blocks are the set's
 * (copy_under_8, fill_under_16). The widest piece in the block is stored
 * last, so that a read of the block just after takes its bytes from that
 * store: a masked store can make it wait for the store to complete.
 */

// The two places of a piece at the ends of a block, as addresses.
struct two_places {
    std::uintptr_t head;
    std::uintptr_t tail;
};

// The ends of the n bytes at p for the piece.
template <std::size_t piece> ZU_INLINE two_places ends_of(const void *p, std::size_t n)
{
    const auto head = reinterpret_cast<std::uintptr_t>(p);
    return {head, head + n - piece};
}

/*
 * All ones when a block of n bytes is shorter than the piece (n being below
 * half the address space), else 0: a mask rather than a condition, which
 * compilers would turn back into a branch on the length.
 */
template <std::size_t piece> ZU_INLINE std::uintptr_t misses_of(std::size_t n)
{
    const std::uintptr_t short_by = n - piece;
    auto misses = static_cast<std::uintptr_t>(static_cast<std::ptrdiff_t>(short_by) >>
                                              (8 * sizeof short_by - 1));
    __asm__("" : "+r"(misses));
    return misses;
}

// Either block may be reached: the compiler must not take the places for
// parts of the scratch slot alone, from which they are computed.
ZU_INLINE void aside_or_not(std::uintptr_t misses, const char *aside, two_places &at)
{
    auto base = reinterpret_cast<std::uintptr_t>(aside);
    __asm__("" : "+r"(base));
    at = {base + ((at.head - base) & ~misses), base + ((at.tail - base) & ~misses)};
}

// Sends the places to aside when the block of n bytes is shorter than the
// piece, with a mask.
template <std::size_t piece, class... Places>
ZU_INLINE void aside_by_mask(std::size_t n, const char *aside, Places &...at)
{
    const std::uintptr_t misses = misses_of<piece>(n);
    (aside_or_not(misses, aside, at), ...);
}

#ifdef ZU_X86
/*
 * The same with conditional moves, fewer steps than the mask's, written out
 * since compilers would turn the condition back into a branch on the
 * length: one compare for all the places.
 */
template <std::size_t piece>
ZU_INLINE void aside_when_short(std::size_t n, const char *aside, two_places &at)
{
    __asm__("cmp %[size], %[n]\n\tcmovb %[aside], %[head]\n\tcmovb %[aside], %[tail]"
            : [head] "+r"(at.head), [tail] "+r"(at.tail)
            : [n] "r"(n), [size] "i"(piece), [aside] "r"(aside)
            : "cc");
}

template <std::size_t piece>
ZU_INLINE void aside_when_short(std::size_t n, const char *aside, two_places &from, two_places &to)
{
    __asm__("cmp %[size], %[n]\n\t"
            "cmovb %[aside], %[from_head]\n\tcmovb %[aside], %[from_tail]\n\t"
            "cmovb %[aside], %[to_head]\n\tcmovb %[aside], %[to_tail]"
            : [from_head] "+r"(from.head), [from_tail] "+r"(from.tail), [to_head] "+r"(to.head),
              [to_tail] "+r"(to.tail)
            : [n] "r"(n), [size] "i"(piece), [aside] "r"(aside)
            : "cc");
}
#else
template <std::size_t piece, class... Places>
ZU_INLINE void aside_when_short(std::size_t n, const char *aside, Places &...at)
{
    aside_by_mask<piece>(n, aside, at...);
}
#endif

template <class Piece> ZU_INLINE void put_at(std::uintptr_t at, Piece piece)
{
    __builtin_memcpy(reinterpret_cast<char *>(at), &piece, sizeof piece);
}

template <class Piece> ZU_INLINE void take_at(Piece &piece, std::uintptr_t at)
{
    __builtin_memcpy(&piece, reinterpret_cast<const char *>(at), sizeof piece);
}

/*
 * Stores the piece at both ends of the n bytes at p, or aside; by_mask
 * picks the places with a mask rather than with conditional moves (see
 * fill_upto_32).
 */
template <bool by_mask = false, class Piece>
ZU_INLINE void put_two_or_aside(char *p, std::size_t n, Piece piece, char *aside)
{
    two_places at = ends_of<sizeof piece>(p, n);
    if constexpr (by_mask)
        aside_by_mask<sizeof piece>(n, aside, at);
    else
        aside_when_short<sizeof piece>(n, aside, at);
    put_at(at.head, piece);
    put_at(at.tail, piece);
}

/*
 * A piece of each end of a block of n bytes, read from s, and the places in
 * d it goes to: take_two reads, put_two writes.
 */
template <class Piece> struct two_pieces {
    Piece head;
    Piece tail;
    two_places to;
};

template <class Piece>
ZU_INLINE void take_two(two_pieces<Piece> &pieces, char *d, const char *s, std::size_t n,
                        char *aside)
{
    two_places from = ends_of<sizeof(Piece)>(s, n);
    pieces.to = ends_of<sizeof(Piece)>(d, n);
    aside_when_short<sizeof(Piece)>(n, aside, from, pieces.to);
    take_at(pieces.head, from.head);
    take_at(pieces.tail, from.tail);
}

template <class Piece> ZU_INLINE void put_two(const two_pieces<Piece> &pieces)
{
    put_at(pieces.to.head, pieces.head);
    put_at(pieces.to.tail, pieces.tail);
}

// Fills n bytes, n below 8, with the byte repeated in word: the first,
// middle and last byte, enough up to 3 bytes, then 4 bytes at both ends.
ZU_INLINE void fill_bytes_under_8(char *p, std::size_t n, uint64_t word, char *aside)
{
    const auto byte = static_cast<char>(word);
    p[0] = byte, p[n / 2] = byte, p[n - 1] = byte;
    put_two_or_aside(p, n, static_cast<uint32_t>(word), aside);
}

// Copies n bytes, n below 8, in the same pieces, all read first.
ZU_INLINE void copy_bytes_under_8(char *d, const char *s, std::size_t n, char *aside)
{
    const char first = s[0], middle = s[n / 2], last = s[n - 1];
    two_pieces<uint32_t> word;
    take_two(word, d, s, n, aside);
    d[0] = first, d[n / 2] = middle, d[n - 1] = last;
    put_two(word);
}

/*
 * Keeps a vector loaded whole and stored whole: clang would otherwise move
 * a 16-byte piece that it sees only loaded and stored through two general
 * registers, which costs a read of the copy just after its stores.
 */
template <class Vec> ZU_INLINE void keep_whole(Vec &v)
{
#ifdef ZU_X86
    __asm__("" : "+x"(v));
#else
    __asm__("" : "+w"(v));
#endif
}

/*
 * The long steps, reached by tail calls, return their destination through
 * this: clang, seeing that a step returns its first argument, would have
 * its callers return that argument themselves after an ordinary call.
 */
template <class T> ZU_INLINE T *opaque(T *p)
{
    __asm__("" : "+r"(p));
    return p;
}

// Orders the non-temporal stores before any later store. The sets without
// such stores (NEON) make ordinary ones, which need nothing.
#ifdef ZU_X86
ZU_TARGET_BEGIN(ZU_SSE2_FEATURES)
inline void end_streams()
{
    _mm_sfence();
}
ZU_TARGET_END
#else
inline void end_streams() {}
#endif

} // namespace

#endif /* !ZU_EXACT */

/*
 * One vocabulary per instruction set.
 *
 * Each vector routine's algorithm is written once, as a kernel in terms of
 * the names below: `width` (bytes a vector), `vec`, `mask` and a few
 * operations on them. A mask gives each byte of a vector `lane_bits` bits,
 * all set for a byte that is in it, those of byte i below those of byte
 * i + 1: one bit a byte on x86, four on NEON, which has no instruction that
 * gathers one bit from each byte but narrows each byte to four bits in one.
 * The kernels read masks only through the lane steps of kernel_steps.h
 * (first_lane, drop_lanes, ...), never as counts of bytes. each_isa.h
 * compiles the kernels once per instruction set, inside that set's
 * namespace, where the names are the set's own, and inside its target
 * region, so that the set's instructions are used there and nowhere else.
 * The namespaces lie in the unnamed one, so no copy built for one set can be
 * merged by the linker with another set's. A real difference between the
 * sets is an entry here, or an `if constexpr` on the set in the kernel,
 * never a second copy of a loop.
 */
#if !ZU_EXACT

namespace
{

/* Whether the n bytes from p lie in one page span, so that loading them
 * touches only the page of p. */
inline bool in_page(const void *p, std::size_t n)
{
    return misalignment(p, page_span) <= page_span - n;
}

#ifdef ZU_X86

ZU_TARGET_BEGIN(ZU_SSE2_FEATURES)
namespace sse2
{
inline constexpr std::size_t width = 16;
using vec = __m128i;
using mask = uint32_t;
inline constexpr unsigned lane_bits = 1;
inline constexpr mask all_lanes = 0xFFFFu;
inline constexpr bool masked_moves = false;

inline vec load(const char *p)
{
    return _mm_load_si128(reinterpret_cast<const vec *>(p));
}
inline vec loadu(const char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const vec *>(p));
}
inline void store(char *p, vec v)
{
    _mm_store_si128(reinterpret_cast<vec *>(p), v);
}
inline void storeu(char *p, vec v)
{
    _mm_storeu_si128(reinterpret_cast<vec *>(p), v);
}
inline void stream(char *p, vec v)
{
    _mm_stream_si128(reinterpret_cast<vec *>(p), v);
}
inline vec splat(char c)
{
    return _mm_set1_epi8(c);
}
// The first eight bytes of v, as a word: a fill's splat gives its pieces
// with one move rather than a multiplication.
inline uint64_t low_word(vec v)
{
#ifdef __x86_64__
    return static_cast<uint64_t>(_mm_cvtsi128_si64(v));
#else
    uint64_t word;
    _mm_storel_epi64(reinterpret_cast<vec *>(&word), v);
    return word;
#endif
}
inline vec zero()
{
    return _mm_setzero_si128();
}
inline vec min(vec a, vec b)
{
    return _mm_min_epu8(a, b);
}
inline vec bits_xor(vec a, vec b)
{
    return _mm_xor_si128(a, b);
}
inline vec bits_or(vec a, vec b)
{
    return _mm_or_si128(a, b);
}
// The bytes of a where b holds the same byte, 0 elsewhere.
inline vec keep_equal(vec a, vec b)
{
    return _mm_min_epu8(a, _mm_cmpeq_epi8(a, b));
}
inline mask eq(vec a, vec b)
{
    return static_cast<mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
}
inline mask zeros(vec v)
{
    return eq(v, zero());
}
// Whether v holds a zero byte.
inline bool has_zero(vec v)
{
    return zeros(v) != 0;
}
// The mask of the first n lanes, n at most width.
inline mask first_lanes(std::size_t n)
{
    return (mask{1} << n) - 1;
}
// The set whose loops go on with scans past far_scan: this one.
namespace far_set = sse2;
// The set of 16-byte vectors, for the comparisons of short stretches.
namespace narrow_set = sse2;
// The set of the first look at a short text or block: this one.
namespace head_set = sse2;

// Entries for byte blocks:
// Whether any byte of v is not zero.
inline bool nonzero(vec v)
{
    return zeros(v) != all_lanes;
}
// Copies n bytes, n below width, all read before the first store.
ZU_INLINE void copy_under_width(char *d, const char *s, std::size_t n)
{
    copy_under_16(d, s, n);
}
#include "derived_steps.h" // NOLINT(readability-duplicate-include): once a set

} // namespace sse2
ZU_TARGET_END

// The wider sets, on x86-64 only.
#ifdef __x86_64__

ZU_TARGET_BEGIN(ZU_AVX2_FEATURES)
namespace avx2
{
inline constexpr std::size_t width = 32;
using vec = __m256i;
using mask = uint32_t;
inline constexpr unsigned lane_bits = 1;
inline constexpr mask all_lanes = ~mask{0};
inline constexpr bool masked_moves = false;

inline vec load(const char *p)
{
    return _mm256_load_si256(reinterpret_cast<const vec *>(p));
}
inline vec loadu(const char *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const vec *>(p));
}
inline void store(char *p, vec v)
{
    _mm256_store_si256(reinterpret_cast<vec *>(p), v);
}
inline void storeu(char *p, vec v)
{
    _mm256_storeu_si256(reinterpret_cast<vec *>(p), v);
}
inline void stream(char *p, vec v)
{
    _mm256_stream_si256(reinterpret_cast<vec *>(p), v);
}
// Ends a path's use of the wide registers where it joins the exit of the
// short paths: clang would put its vzeroupper in that exit, which the short
// paths, on 16-byte vectors, would pay too (g++ ends each path itself).
inline void end_wide()
{
#ifdef __clang__
    _mm256_zeroupper();
#endif
}
inline vec splat(char c)
{
    return _mm256_set1_epi8(c);
}
inline vec zero()
{
    return _mm256_setzero_si256();
}
inline vec min(vec a, vec b)
{
    return _mm256_min_epu8(a, b);
}
inline vec bits_xor(vec a, vec b)
{
    return _mm256_xor_si256(a, b);
}
inline vec bits_or(vec a, vec b)
{
    return _mm256_or_si256(a, b);
}
inline vec keep_equal(vec a, vec b)
{
    return _mm256_min_epu8(a, _mm256_cmpeq_epi8(a, b));
}
/*
 * The compare stays in a vector register: in AVX-512 code, where this set
 * gives the first looks, clang would compare into a mask register, and the
 * answer of a first look then came about a cycle later. Inlined by force,
 * since the empty asm makes clang's inliner shy of it and its callers.
 */
ZU_INLINE mask eq(vec a, vec b)
{
    vec equal = _mm256_cmpeq_epi8(a, b);
    __asm__("" : "+x"(equal));
    return static_cast<mask>(_mm256_movemask_epi8(equal));
}
ZU_INLINE mask zeros(vec v)
{
    return eq(v, zero());
}
// The same, in the registers the compiler picks: the concatenations' first
// looks ran faster in throughput so (with clang, through a mask register).
inline mask zeros_unpinned(vec v)
{
    return static_cast<mask>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero())));
}
inline bool has_zero(vec v)
{
    return zeros(v) != 0;
}
inline mask first_lanes(std::size_t n)
{
    return _bzhi_u32(~mask{0}, static_cast<unsigned>(n));
}
namespace far_set = avx2;
namespace narrow_set = sse2;
namespace head_set = avx2;

// Entries for byte blocks:
inline bool nonzero(vec v)
{
    return _mm256_testz_si256(v, v) == 0;
}
ZU_INLINE void copy_under_width(char *d, const char *s, std::size_t n)
{
    if (n >= 16)
        copy_two<__m128i>(d, s, n);
    else
        copy_under_16(d, s, n);
}

#include "derived_steps.h" // NOLINT(readability-duplicate-include): once a set

} // namespace avx2
ZU_TARGET_END

ZU_TARGET_BEGIN(ZU_AVX512_FEATURES)
namespace avx512
{
inline constexpr std::size_t width = 64;
using vec = __m512i;
using mask = uint64_t;
inline constexpr unsigned lane_bits = 1;
inline constexpr mask all_lanes = ~mask{0};
inline constexpr bool masked_moves = true;

inline vec load(const char *p)
{
    return _mm512_load_si512(p);
}
inline vec loadu(const char *p)
{
    return _mm512_loadu_si512(p);
}
inline void store(char *p, vec v)
{
    _mm512_store_si512(p, v);
}
inline void storeu(char *p, vec v)
{
    _mm512_storeu_si512(p, v);
}
inline void stream(char *p, vec v)
{
    _mm512_stream_si512(reinterpret_cast<vec *>(p), v);
}
inline void end_wide()
{
    avx2::end_wide();
}
inline vec splat(char c)
{
    return _mm512_set1_epi8(c);
}
inline vec zero()
{
    return _mm512_setzero_si512();
}
inline vec min(vec a, vec b)
{
    return _mm512_min_epu8(a, b);
}
inline vec bits_xor(vec a, vec b)
{
    return _mm512_xor_si512(a, b);
}
inline vec bits_or(vec a, vec b)
{
    return _mm512_or_si512(a, b);
}
inline vec keep_equal(vec a, vec b)
{
    return _mm512_maskz_mov_epi8(_mm512_cmpeq_epi8_mask(a, b), a);
}
inline mask eq(vec a, vec b)
{
    return _mm512_cmpeq_epi8_mask(a, b);
}
inline mask zeros(vec v)
{
    return _mm512_testn_epi8_mask(v, v);
}
inline bool has_zero(vec v)
{
    return zeros(v) != 0;
}
inline mask first_lanes(std::size_t n)
{
    return _bzhi_u64(~mask{0}, static_cast<unsigned>(n));
}
// Masked moves, only where masked_moves is true, neither read nor write the
// lanes their mask leaves out.
inline vec load_first(const char *p, std::size_t n)
{
    return _mm512_maskz_loadu_epi8(first_lanes(n), p);
}
inline void store_first(char *p, std::size_t n, vec v)
{
    _mm512_mask_storeu_epi8(p, first_lanes(n), v);
}
// Entries for the comparisons of two texts:
// As in the other sets, in two instructions: the equal lanes among a's
// nonzero ones, inverted.
inline mask stops(vec a, vec b)
{
    return ~_mm512_mask_cmpeq_epi8_mask(_mm512_test_epi8_mask(a, a), a, b);
}
// AVX2's, whose 32-byte loads keep up better with memory there.
namespace far_set = avx2;
namespace narrow_set = sse2;
/*
 * The set of the first look at a short text or block: AVX2's 32-byte
 * vectors answer a few cycles sooner than 64-byte ones (their compare goes
 * to a mask in a general register at once), and read less far past a short
 * text, into bytes such as the next heap block's that may just have been
 * written, whose stores a load would wait for.
 */
namespace head_set = avx2;

// Entries for byte blocks:
inline mask ne(vec a, vec b)
{
    return _mm512_cmpneq_epi8_mask(a, b);
}
inline bool nonzero(vec v)
{
    return _mm512_test_epi32_mask(v, v) != 0;
}
ZU_INLINE void copy_under_width(char *d, const char *s, std::size_t n)
{
    store_first(d, n, load_first(s, n));
}
/*
 * Comparisons of up to 32 bytes take 256-bit masked moves: 512-bit
 * ones of so few bytes measured slower on Zen 5 (1..32 bytes at random
 * offsets: 1.9 against 1.2 ns).
 */
inline void fill_under_width(char *p, vec v, std::size_t n)
{
    store_first(p, n, v);
}
// The first n bytes of a copy, n below 8, in one masked move; the bytes
// from 8 to 16 that it may copy are the copy's too.
ZU_INLINE void copy_under_8(char *d, const char *s, std::size_t n, char *)
{
    const auto lanes = static_cast<__mmask16>(_bzhi_u32(0xFFFF, static_cast<unsigned>(n)));
    _mm_mask_storeu_epi8(d, lanes, _mm_maskz_loadu_epi8(lanes, s));
}
/*
 * The first n bytes of a fill, n below 16, in one masked store, the lanes
 * up to 16 that it may write being the fill's too. Its 8-byte pieces, kept
 * for the reads of a copy, would only slow a string of fills here: a read
 * just after a fill measured as soon without them on Zen 5.
 */
ZU_INLINE void fill_under_16(char *p, std::size_t n, __m128i wide, uint64_t, char *)
{
    _mm_mask_storeu_epi8(p, static_cast<__mmask16>(_bzhi_u32(0xFFFF, static_cast<unsigned>(n))),
                         wide);
}
/*
 * The lanes where the first n bytes at a and b differ, reading no other byte.
 * Up to 32 bytes, the compare goes to a vector and its mask: on Zen 5 that
 * answers sooner than a compare into a mask register, which clang would
 * choose if it saw through the vector.
 */
ZU_INLINE mask differ_first(const char *a, const char *b, std::size_t n)
{
    if (n <= 32) {
        const __mmask32 k = _bzhi_u32(~0u, static_cast<unsigned>(n));
        __m256i equal =
            _mm256_cmpeq_epi8(_mm256_maskz_loadu_epi8(k, a), _mm256_maskz_loadu_epi8(k, b));
        __asm__("" : "+x"(equal));
        return ~static_cast<uint32_t>(_mm256_movemask_epi8(equal));
    }
    return ne(load_first(a, n), load_first(b, n));
}

#include "derived_steps.h" // NOLINT(readability-duplicate-include): once a set

} // namespace avx512
ZU_TARGET_END

#endif /* __x86_64__ */

#else                      /* ZU_NEON */

namespace neon
{
inline constexpr std::size_t width = 16;
using vec = uint8x16_t;
using mask = uint64_t;
inline constexpr unsigned lane_bits = 4;
inline constexpr mask all_lanes = ~mask{0};
inline constexpr bool masked_moves = false;

inline vec load(const char *p)
{
    return vld1q_u8(reinterpret_cast<const uint8_t *>(p));
}
// The same instructions load and store at any address.
inline vec loadu(const char *p)
{
    return load(p);
}
inline void store(char *p, vec v)
{
    vst1q_u8(reinterpret_cast<uint8_t *>(p), v);
}
inline void storeu(char *p, vec v)
{
    store(p, v);
}
// No store here passes the caches by: an ordinary one (end_streams is then
// nothing).
inline void stream(char *p, vec v)
{
    store(p, v);
}
inline vec splat(char c)
{
    return vdupq_n_u8(static_cast<uint8_t>(c));
}
inline uint64_t low_word(vec v)
{
    return vgetq_lane_u64(vreinterpretq_u64_u8(v), 0);
}
inline vec zero()
{
    return vdupq_n_u8(0);
}
inline vec min(vec a, vec b)
{
    return vminq_u8(a, b);
}
inline vec bits_xor(vec a, vec b)
{
    return veorq_u8(a, b);
}
inline vec bits_or(vec a, vec b)
{
    return vorrq_u8(a, b);
}
inline vec keep_equal(vec a, vec b)
{
    return vandq_u8(a, vceqq_u8(a, b));
}
// The mask of a compare result, whose bytes are all ones or all zeros: the
// narrowing shift keeps four bits of each byte, in order, in 64 bits.
inline mask lanes_of(uint8x16_t compared)
{
    const uint8x8_t narrowed = vshrn_n_u16(vreinterpretq_u16_u8(compared), 4);
    return vget_lane_u64(vreinterpret_u64_u8(narrowed), 0);
}
inline mask eq(vec a, vec b)
{
    return lanes_of(vceqq_u8(a, b));
}
inline mask zeros(vec v)
{
    return lanes_of(vceqzq_u8(v));
}
// The least byte across v tells it in fewer instructions than a mask.
inline bool has_zero(vec v)
{
    return vminvq_u8(v) == 0;
}
inline mask first_lanes(std::size_t n)
{
    return n < width ? ~(all_lanes << (lane_bits * n)) : all_lanes;
}
namespace far_set = neon;
namespace narrow_set = neon;
namespace head_set = neon;

// Entries for byte blocks:
inline bool nonzero(vec v)
{
    return vmaxvq_u8(v) != 0;
}
ZU_INLINE void copy_under_width(char *d, const char *s, std::size_t n)
{
    copy_under_16(d, s, n);
}
#include "derived_steps.h" // NOLINT(readability-duplicate-include): once a set

} // namespace neon

#endif /* ZU_NEON */

} // namespace

/*
 * Under valgrind the load-time choice takes the byte loops: the vector
 * versions may read past the end of a heap block, inside its page, which
 * valgrind would report in the user's program. Valgrind answers a client
 * request, a sequence of rotations that leave a register as it was followed
 * by an exchange of a register with itself, which does nothing on a
 * processor; the request 0x1001 asks how many valgrinds run the program, and
 * the answer register keeps its default 0 outside valgrind. Written here, so
 * that the check never depends on whether valgrind's headers were on the
 * build machine.
 */
namespace
{

inline bool running_on_valgrind()
{
    // Static: an array on the stack would bring a stack protector's calls.
    static const unsigned long request[6] = {0x1001, 0, 0, 0, 0, 0};
    unsigned long answer = 0;
#if defined(__x86_64__)
    __asm__ volatile("rolq $3, %%rdi; rolq $13, %%rdi\n\t"
                     "rolq $61, %%rdi; rolq $51, %%rdi\n\t"
                     "xchgq %%rbx, %%rbx"
                     : "=d"(answer)
                     : "a"(&request[0]), "0"(answer)
                     : "cc", "memory");
#elif defined(__i386__)
    __asm__ volatile("roll $3, %%edi; roll $13, %%edi\n\t"
                     "roll $29, %%edi; roll $19, %%edi\n\t"
                     "xchgl %%ebx, %%ebx"
                     : "=d"(answer)
                     : "a"(&request[0]), "0"(answer)
                     : "cc", "memory");
#elif defined(__aarch64__)
    // Lines, not semicolons: the Mach-O assembler reads ';' as a comment.
    __asm__ volatile("mov x3, %1\n\t"
                     "mov x4, %2\n\t"
                     "ror x12, x12, #3\n\tror x12, x12, #13\n\t"
                     "ror x12, x12, #51\n\tror x12, x12, #61\n\t"
                     "orr x10, x10, x10\n\t"
                     "mov %0, x3"
                     : "=r"(answer)
                     : "r"(answer), "r"(&request[0])
                     : "cc", "memory", "x3", "x4");
#endif
    return answer != 0;
}

// The versions the load-time choice can take, one per set and the byte loop.
enum class vector_set { bytes, bytes_under_valgrind, sse2, avx2, avx512, neon };

/*
 * Returns what the load-time choice takes: `valgrind` under valgrind, else
 * spell(set, arg) for the best set the processor has or, on 32-bit x86
 * without SSE2, `none`. NEON is part of the 64-bit Arm base: nothing to
 * choose there yet. Written once for the resolvers, which spell a set as its
 * kernel, and for the set's name.
 */
#if defined(__x86_64__)
#define ZU_RETURN_CHOICE(valgrind, none, spell, arg)                                               \
    if (running_on_valgrind())                                                                     \
        return valgrind;                                                                           \
    __builtin_cpu_init();                                                                          \
    if (ZU_ISA_LEVEL >= 3 && __builtin_cpu_supports("avx512bw") &&                                 \
        __builtin_cpu_supports("avx512vl"))                                                        \
        return spell(avx512, arg);                                                                 \
    if (ZU_ISA_LEVEL >= 2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))     \
        return spell(avx2, arg);                                                                   \
    return spell(sse2, arg)
#elif defined(__i386__)
#define ZU_RETURN_CHOICE(valgrind, none, spell, arg)                                               \
    if (running_on_valgrind())                                                                     \
        return valgrind;                                                                           \
    __builtin_cpu_init();                                                                          \
    return __builtin_cpu_supports("sse2") ? spell(sse2, arg) : (none)
#else
#define ZU_RETURN_CHOICE(valgrind, none, spell, arg)                                               \
    if (running_on_valgrind())                                                                     \
        return valgrind;                                                                           \
    return spell(neon, arg)
#endif
#define ZU_SET_NAMED(set, unused) vector_set::set
#define ZU_KERNEL_OF(set, kernel) set::kernel

inline vector_set chosen_set()
{
    ZU_RETURN_CHOICE(vector_set::bytes_under_valgrind, vector_set::bytes, ZU_SET_NAMED, _);
}

} // namespace

// The resolver of `name`: the version of the chosen set.
#if defined(_WIN32) || defined(__CYGWIN__)
// PE knows no hidden symbols and has no indirect functions to name the
// resolver: internal linkage keeps it out of the static library's symbols.
#define ZU_RESOLVER(name, bytes, kernel)                                                           \
    namespace                                                                                      \
    {                                                                                              \
    decltype(&(bytes)) resolve_##name()                                                            \
    {                                                                                              \
        ZU_RETURN_CHOICE(bytes, bytes, ZU_KERNEL_OF, kernel);                                      \
    }                                                                                              \
    }
#else
#define ZU_RESOLVER(name, bytes, kernel)                                                           \
    /* A hidden C name that both compilers find; a static resolver with an                         \
     * asm label would keep clang from inlining anything into the kernels. */                      \
    extern "C" __attribute__((visibility("hidden"))) decltype(&(bytes)) resolve_##name();          \
    extern "C" decltype(&(bytes)) resolve_##name()                                                 \
    {                                                                                              \
        ZU_RETURN_CHOICE(bytes, bytes, ZU_KERNEL_OF, kernel);                                      \
    }
#endif

#if ZU_IFUNC

/*
 * Defines the public routine `name`, whose parameters `params` are passed on
 * as `args`, as the version of the set chosen once when the library is
 * loaded (an indirect function): the kernel `kernel` compiled for the best
 * instruction set of the processor, or `bytes`, the byte loop.
 */
#define ZU_ROUTINE(ret, name, params, args, bytes, kernel)                                         \
    ZU_RESOLVER(name, bytes, kernel)                                                               \
    extern "C" __attribute__((ifunc("resolve_" #name))) ret name params

#else /* ZU_IFUNC */

/*
 * Where the toolchain or the C library has no indirect functions, the public
 * routine jumps through a pointer of its own. The pointer starts at a first
 * call that runs the resolver, stores its answer and goes on with it; any
 * later call jumps straight to the version chosen. Nothing runs before
 * main, and threads that make their first calls at once all store the same
 * answer, so a relaxed atomic store and load are enough.
 */
#define ZU_ROUTINE(ret, name, params, args, bytes, kernel)                                         \
    ZU_RESOLVER(name, bytes, kernel)                                                               \
    namespace                                                                                      \
    {                                                                                              \
    ret first_call_##name params;                                                                  \
    decltype(&(bytes)) version_of_##name = first_call_##name;                                      \
    ret first_call_##name params                                                                   \
    {                                                                                              \
        const decltype(&(bytes)) chosen = resolve_##name();                                        \
        __atomic_store_n(&version_of_##name, chosen, __ATOMIC_RELAXED);                            \
        return chosen args;                                                                        \
    }                                                                                              \
    }                                                                                              \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        return __atomic_load_n(&version_of_##name, __ATOMIC_RELAXED) args;                         \
    }                                                                                              \
    static_assert(true)

#endif /* ZU_IFUNC */

#else /* ZU_EXACT */

#define ZU_ROUTINE(ret, name, params, args, bytes, kernel)                                         \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        return bytes args;                                                                         \
    }                                                                                              \
    static_assert(true)

#endif /* ZU_EXACT */

#endif /* ZU_FAST_H */
