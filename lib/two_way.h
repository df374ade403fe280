// SPDX-License-Identifier: MIT
/*
 * The substring search behind zu_strstr and zu_strnstr: find the leftmost
 * window [j, j + m) of the haystack that equals the needle x[0, m) and ends
 * by len, reading the haystack no further than its terminator.
 *
 * The usual case is a vector filter: a window can only match where its last
 * byte and one other byte do, so whole 64-byte blocks of windows are tested
 * at once and the few candidates are compared in full. Each candidate costs
 * up to m bytes, so the filter keeps count, and once the compared bytes
 * outgrow the bytes passed over it hands the rest of the search to the
 * two-way algorithm, which is linear in every case and takes constant space.
 *
 * The haystack's length is not known in advance. The two-way search keeps a
 * prefix of the haystack known to hold no NUL and extends it, a bounded
 * stretch at a time, before any window reaches past it: it does not read the
 * windows in order, and no byte past the terminator may be read.
 */
#ifndef ZU_TWO_WAY_H
#define ZU_TWO_WAY_H

#include "fast.h"
#include "zu.h"

#include <cstddef>
#include <cstdint>

namespace
{

// Index of the first NUL of s in [from, to), or to when there is none. s
// holds no NUL before from.
inline size_t nul_within(const char *s, size_t from, size_t to)
{
#if ZU_EXACT
    while (from < to && s[from] != '\0')
        ++from;
    return from < to ? from : to;
#else
    if (from >= to)
        return to;
    const __m128i zero = _mm_setzero_si128();
    const char *p = s + from;
    uint32_t mask = eq_mask16(align_down(p, 16), zero) >> misalignment(p, 16);
    if (mask != 0)
        return from + first_set(mask) < to ? from + first_set(mask) : to;
    for (size_t next = from + 16 - misalignment(p, 16); next < to; next += 16)
        if ((mask = eq_mask16(s + next, zero)) != 0)
            return next + first_set(mask) < to ? next + first_set(mask) : to;
    return to;
#endif
}

struct maximal_suffix {
    size_t start;
    size_t period;
};

// The lexicographically greatest suffix of x[0, m), under the byte order or
// under its reverse, and the smallest period of that suffix.
inline maximal_suffix greatest_suffix(const char *x, size_t m, bool reversed)
{
    const auto *u = reinterpret_cast<const unsigned char *>(x);
    size_t best = 0;   // start of the greatest suffix so far
    size_t rival = 1;  // start of the suffix compared with it
    size_t k = 1;      // the rival matches best on its first k - 1 bytes
    size_t period = 1; // period of best's prefix matched so far
    while (rival + k <= m) {
        const unsigned char a = u[rival + k - 1];
        const unsigned char b = u[best + k - 1];
        if (a == b) {
            if (k == period) {
                rival += period;
                k = 1;
            } else {
                ++k;
            }
        } else if ((a < b) != reversed) {
            // The rival is smaller: every start up to it is ruled out.
            rival += k;
            k = 1;
            period = rival - best;
        } else {
            // The rival is greater: it becomes the best.
            best = rival++;
            k = period = 1;
        }
    }
    return {best, period};
}

// A critical factorization of the needle: x[0, left) and x[left, m).
struct needle_cut {
    size_t left;
    size_t period; // shift after the left part fails to match
    bool periodic; // the needle has period `period`: remember what matched
};

inline needle_cut cut_needle(const char *x, size_t m)
{
    const maximal_suffix up = greatest_suffix(x, m, false);
    const maximal_suffix down = greatest_suffix(x, m, true);
    const maximal_suffix later = up.start > down.start ? up : down;
    needle_cut cut{later.start, later.period, true};
    for (size_t i = 0; i < cut.left; ++i)
        if (x[i] != x[i + cut.period]) {
            cut.periodic = false;
            break;
        }
    if (!cut.periodic)
        cut.period = (cut.left > m - cut.left ? cut.left : m - cut.left) + 1;
    return cut;
}

/*
 * The leftmost window [j, j + m) at or after `from` that equals the needle
 * and ends by len; h holds no NUL before `known`, and len >= m.
 *
 * Two-way matching (Crochemore and Perrin). The needle is cut where its local
 * period is its whole period; the right part is compared left to right, then
 * the left part right to left. Invariant: no occurrence starts in [from, j),
 * and when the needle is periodic, x[0, memory) is known to match at j. A
 * mismatch at i in the right part rules out every start up to j + i - left,
 * since an earlier occurrence would give the cut a shorter local period; a
 * mismatch in the left part rules out the starts before j + period. The
 * right part never compares a haystack byte twice, and the left part, shorter
 * than the shift that follows it, compares no more bytes than that shift
 * passes over: at most two comparisons a byte of the haystack searched.
 */
inline const char *two_way(const char *h, const char *x, size_t m, size_t len, size_t from,
                           size_t known)
{
    // How far past the window to look for the terminator at once, so that
    // the look-ups are few.
    constexpr size_t read_ahead = 512;
    const needle_cut cut = cut_needle(x, m);
    size_t memory = 0;
    for (size_t j = from; j <= len - m;) {
        if (j + m > known) {
            const size_t end = j + m;
            known = nul_within(h, known, len - end > read_ahead ? end + read_ahead : len);
            if (end > known)
                return nullptr;
        }
        size_t i = cut.left > memory ? cut.left : memory;
        while (i < m && x[i] == h[j + i])
            ++i;
        if (i < m) {
            j += i - cut.left + 1;
            memory = 0;
            continue;
        }
        i = cut.left;
        while (i > memory && x[i - 1] == h[j + i - 1])
            --i;
        if (i <= memory)
            return h + j;
        j += cut.period;
        memory = cut.periodic ? m - cut.period : 0;
    }
    return nullptr;
}

#if !ZU_EXACT

/*
 * The vector filter. Bit i of a block's candidates stands for the window
 * that ends at byte i of the 64-byte aligned block e, and so starts d = m - 1
 * bytes before: set when the filter's two bytes match, the window's last byte
 * and the byte gap before it. The blocks that hold the terminator, the len-th byte or the first
 * window end are edge blocks, read by aligned loads whose bytes outside the text are masked away.
 * Every other block is an inner block: it lies inside the text, and so do the 64 bytes gap before
 * it, which may then be loaded unaligned.
 */

// The needle's bytes the filter tests, and how far each lies before the
// window's last byte.
struct filter_bytes {
    size_t d;   // from the window's first byte: m - 1
    size_t gap; // from `first`, at most d
    char first;
    char last;
};

struct block_hit {
    const char *block;
    uint64_t candidates;
    bool final; // the block holds the terminator or the len-th byte
};

using block_eq_fn = uint64_t (*)(const char *, char);
// A version's test of one edge block, or its scan from a block on: both take
// the text h, the block e, the filter and limit.
using block_fn = block_hit (*)(const char *, const char *, const filter_bytes &, uintptr_t);

// Index of the first NUL of s[0, n), n when there is none; reads whole
// aligned blocks up to the NUL.
template <block_eq_fn eq> ZU_INLINE size_t first_nul(const char *s, size_t n)
{
    const size_t skew = misalignment(s, 64);
    uint64_t zero = eq(align_down(s, 64), '\0') >> skew;
    if (zero != 0)
        return first_set(zero) < n ? first_set(zero) : n;
    for (size_t next = 64 - skew; next < n; next += 64)
        if ((zero = eq(s + next, '\0')) != 0)
            return next + first_set(zero) < n ? next + first_set(zero) : n;
    return n;
}

// Whether the n bytes at a and at b, n below 16, are the same: two loads of
// each that overlap, so that the branches depend on n alone.
ZU_INLINE bool same_short(const char *a, const char *b, size_t n)
{
    if (n >= 8) {
        const auto front = _mm_xor_si128(_mm_loadu_si64(a), _mm_loadu_si64(b));
        const auto back = _mm_xor_si128(_mm_loadu_si64(a + n - 8), _mm_loadu_si64(b + n - 8));
        return _mm_cvtsi128_si64(_mm_or_si128(front, back)) == 0;
    }
    if (n >= 4) {
        const auto front = _mm_xor_si128(_mm_loadu_si32(a), _mm_loadu_si32(b));
        const auto back = _mm_xor_si128(_mm_loadu_si32(a + n - 4), _mm_loadu_si32(b + n - 4));
        return _mm_cvtsi128_si32(_mm_or_si128(front, back)) == 0;
    }
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// n when the n bytes at a and at b are the same, else fewer: how many were
// found equal before the difference, to the nearest 16. All lie in the texts.
ZU_INLINE size_t matching_prefix(const char *a, const char *b, size_t n)
{
    if (n < 16)
        return same_short(a, b, n) ? n : 0;
    size_t i = 0;
    for (; n - i > 16; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) != 0xFFFF)
            return i;
    }
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + n - 16));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + n - 16));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xFFFF ? n : i;
}

// The window ends of the edge block e, given its NULs, that lie in the text:
// from h + d on, before the terminator and before limit (the address of the
// len-th byte). Bytes before h + d are before the text, or known.
ZU_INLINE block_hit ends_in_text(const char *h, const char *e, size_t d, uint64_t zero,
                                 uintptr_t limit)
{
    const auto block = reinterpret_cast<uintptr_t>(e);
    const uintptr_t lowest = reinterpret_cast<uintptr_t>(h) + d;
    uint64_t ends = ~uint64_t{0} << (lowest > block ? lowest - block : 0);
    zero &= ends;
    ends &= (zero & (0 - zero)) - 1;
    const uintptr_t room = limit - block;
    if (room < 64)
        ends &= low_bits(static_cast<unsigned>(room));
    return {e, ends, zero != 0 || room <= 64};
}

// An edge block by whole aligned blocks only: the filter's first bytes, gap
// back, are bits from `skew` on of the aligned block `back` bytes before e,
// then of the block after it; a block before the text holds no match.
template <block_eq_fn eq>
ZU_INLINE block_hit edge_block(const char *h, const char *e, const filter_bytes &f, uintptr_t limit)
{
    block_hit hit = ends_in_text(h, e, f.d, eq(e, '\0'), limit);
    hit.candidates &= eq(e, f.last);
    if (hit.candidates == 0)
        return hit;
    const size_t back = (f.gap + 63) / 64 * 64;
    const auto skew = static_cast<unsigned>(back - f.gap);
    uint64_t starts = 0;
    if (reinterpret_cast<uintptr_t>(e) - back + 64 > reinterpret_cast<uintptr_t>(h))
        starts = eq(e - back, f.first) >> skew;
    if (skew != 0)
        starts |= eq(e - back + 64, f.first) << (64 - skew);
    hit.candidates &= starts;
    return hit;
}

// An edge block with AVX-512: a masked load touches only the bytes its mask
// selects, here those of window ends in the text, so it needs no realignment.
ZU_AVX512 inline block_hit edge_avx512(const char *h, const char *e, const filter_bytes &f,
                                       uintptr_t limit)
{
    const __m512i v = _mm512_load_si512(e);
    block_hit hit = ends_in_text(h, e, f.d, _mm512_testn_epi8_mask(v, v), limit);
    const uint64_t ends = _mm512_mask_cmpeq_epi8_mask(hit.candidates, v, _mm512_set1_epi8(f.last));
    hit.candidates = _mm512_mask_cmpeq_epi8_mask(ends, _mm512_maskz_loadu_epi8(ends, e - f.gap),
                                                 _mm512_set1_epi8(f.first));
    return hit;
}

/*
 * The scans: from the block e on, the first block that holds a candidate or
 * is an edge block, with its candidates. A block is known to be an inner one
 * once its NUL test and the limit say so, and only then are its first filter
 * bytes loaded; the edge block is handed to the version's edge test.
 */

inline block_hit scan_sse2(const char *h, const char *e, const filter_bytes &filter,
                           uintptr_t limit)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_set1_epi8(filter.first);
    const __m128i l = _mm_set1_epi8(filter.last);
    for (size_t blocks = (limit - reinterpret_cast<uintptr_t>(e)) / 64; blocks != 0;
         --blocks, e += 64) {
        const auto *v = reinterpret_cast<const __m128i *>(e);
        const __m128i v0 = _mm_load_si128(v);
        const __m128i v1 = _mm_load_si128(v + 1);
        const __m128i v2 = _mm_load_si128(v + 2);
        const __m128i v3 = _mm_load_si128(v + 3);
        const __m128i low = _mm_min_epu8(_mm_min_epu8(v0, v1), _mm_min_epu8(v2, v3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)) != 0)
            break;
        const auto *u = reinterpret_cast<const __m128i *>(e - filter.gap);
        const __m128i c0 =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(u), f), _mm_cmpeq_epi8(v0, l));
        const __m128i c1 =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(u + 1), f), _mm_cmpeq_epi8(v1, l));
        const __m128i c2 =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(u + 2), f), _mm_cmpeq_epi8(v2, l));
        const __m128i c3 =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(u + 3), f), _mm_cmpeq_epi8(v3, l));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, c3))) != 0) {
            uint64_t mask = static_cast<uint32_t>(_mm_movemask_epi8(c0));
            mask |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(c1))} << 16;
            mask |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(c2))} << 32;
            mask |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(c3))} << 48;
            return {e, mask, false};
        }
    }
    if (reinterpret_cast<uintptr_t>(e) >= limit)
        return {e, 0, true};
    return edge_block<block_eq_sse2>(h, e, filter, limit);
}

ZU_AVX2 inline bool has_nul_avx2(const char *e, __m256i zero)
{
    const auto *v = reinterpret_cast<const __m256i *>(e);
    const __m256i low = _mm256_min_epu8(_mm256_load_si256(v), _mm256_load_si256(v + 1));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi8(low, zero)) != 0;
}

// The candidates of the inner block e, from its two 32-byte halves.
ZU_AVX2 inline uint64_t inner_avx2(const char *e, size_t gap, __m256i f, __m256i l)
{
    const auto *v = reinterpret_cast<const __m256i *>(e);
    const auto *u = reinterpret_cast<const __m256i *>(e - gap);
    const __m256i c0 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(u), f),
                                        _mm256_cmpeq_epi8(_mm256_load_si256(v), l));
    const __m256i c1 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(u + 1), f),
                                        _mm256_cmpeq_epi8(_mm256_load_si256(v + 1), l));
    return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(c0))} |
           uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(c1))} << 32;
}

ZU_AVX2 inline block_hit scan_avx2(const char *h, const char *e, const filter_bytes &filter,
                                   uintptr_t limit)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i f = _mm256_set1_epi8(filter.first);
    const __m256i l = _mm256_set1_epi8(filter.last);
    for (size_t blocks = (limit - reinterpret_cast<uintptr_t>(e)) / 64; blocks != 0;
         --blocks, e += 64) {
        if (has_nul_avx2(e, zero))
            break;
        const uint64_t c = inner_avx2(e, filter.gap, f, l);
        if (c != 0)
            return {e, c, false};
    }
    if (reinterpret_cast<uintptr_t>(e) >= limit)
        return {e, 0, true};
    return edge_block<block_eq_avx2>(h, e, filter, limit);
}

ZU_AVX512 inline block_hit scan_avx512(const char *h, const char *e, const filter_bytes &filter,
                                       uintptr_t limit)
{
    const __m512i f = _mm512_set1_epi8(filter.first);
    const __m512i l = _mm512_set1_epi8(filter.last);
    for (size_t blocks = (limit - reinterpret_cast<uintptr_t>(e)) / 64; blocks != 0;
         --blocks, e += 64) {
        const __m512i v = _mm512_load_si512(e);
        if (_mm512_testn_epi8_mask(v, v) != 0)
            break;
        const uint64_t c = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(v, l),
                                                       _mm512_loadu_si512(e - filter.gap), f);
        if (c != 0)
            return {e, c, false};
    }
    if (reinterpret_cast<uintptr_t>(e) >= limit)
        return {e, 0, true};
    return edge_avx512(h, e, filter, limit);
}

// The bytes equal to c of the text's first 128 bytes, read from its first
// aligned block a, from `skew` on, then (when `both`) from the next one.
struct text_mask {
    uint64_t low;  // bytes 0 to 63
    uint64_t high; // bytes 64 to 127
};

template <block_eq_fn eq>
ZU_INLINE text_mask short_mask(const char *a, unsigned skew, bool both, char c)
{
    const uint64_t first = eq(a, c) >> skew;
    if (!both)
        return {first, 0};
    const uint64_t second = eq(a + 64, c);
    return {skew == 0 ? first : first | second << (64 - skew), second >> skew};
}

// The search when the text or len ends in the first two aligned blocks
// (only the first when not `both`), before its byte `end`, and so do all the
// windows. The filter is on the needle's first two bytes, known before m is.
template <block_eq_fn eq>
ZU_INLINE const char *short_search(const char *h, const char *x, size_t m, size_t end, bool both)
{
    if (end < m)
        return nullptr;
    const char *a = align_down(h, 64);
    const auto skew = static_cast<unsigned>(misalignment(h, 64));
    text_mask c = short_mask<eq>(a, skew, both, x[0]);
    if (x[1] != '\0') {
        const text_mask next = short_mask<eq>(a, skew, both, x[1]);
        c.low &= next.low >> 1 | next.high << 63;
        c.high &= next.high >> 1;
    }
    // The last start that leaves room for the needle, below 128.
    const size_t last = end - m;
    c.low &= last >= 63 ? ~uint64_t{0} : ~uint64_t{0} >> (63 - last);
    c.high &= last >= 64 ? ~uint64_t{0} >> (127 - last) : 0;
    for (; c.low != 0; c.low &= c.low - 1)
        if (matching_prefix(h + first_set(c.low), x, m) == m)
            return h + first_set(c.low);
    for (; c.high != 0; c.high &= c.high - 1)
        if (matching_prefix(h + 64 + first_set(c.high), x, m) == m)
            return h + 64 + first_set(c.high);
    return nullptr;
}

// The leftmost occurrence of x[0, m) in h that ends by len; m >= 1, len >= m.
template <block_fn scan, block_fn edge, block_eq_fn eq>
ZU_INLINE const char *filter_search(const char *h, const char *x, size_t m, size_t len)
{
    // Short texts first: the text's bytes in its first block, then in the
    // next one, which holds text once the first holds no NUL.
    const char *a = align_down(h, 64);
    size_t room = 64 - misalignment(h, 64);
    uint64_t zero = eq(a, '\0') >> misalignment(h, 64);
    if (zero != 0)
        return short_search<eq>(h, x, m, first_set(zero) < len ? first_set(zero) : len, false);
    if (len <= room)
        return short_search<eq>(h, x, m, len, false);
    zero = eq(a + 64, '\0');
    if (zero != 0) {
        const size_t end = room + first_set(zero);
        return short_search<eq>(h, x, m, end < len ? end : len, true);
    }
    room += 64;
    if (len <= room)
        return short_search<eq>(h, x, m, len, true);
    // Past the first two blocks, the text must reach the first window end
    // before the blocks of window ends are read.
    const size_t d = m - 1;
    if (d > room && first_nul<eq>(h + room, d - room) < d - room)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(h);
    const uintptr_t limit = len < UINTPTR_MAX - start ? start + len : UINTPTR_MAX;
    // The filter's bytes: the first and the last, unless they are the same,
    // then the first that differs from the last, so that a long run of one
    // byte in the text does not make every window a candidate.
    size_t p = 0;
    while (p < d && x[p] == x[d])
        ++p;
    if (p == d)
        p = 0;
    const filter_bytes filter{d, d - p, x[p], x[d]};
    size_t compared = 0;
    block_hit hit = edge(h, align_down(h + d, 64), filter, limit);
    for (;;) {
        for (uint64_t c = hit.candidates; c != 0; c &= c - 1) {
            const char *s = hit.block + first_set(c) - d;
            const size_t same = matching_prefix(s, x, m);
            if (same == m)
                return s;
            // Past this allowance the candidates cost more than the two-way
            // search would; from here on it keeps the search linear.
            compared += same + 1;
            const auto at = static_cast<size_t>(s - h);
            if (compared > at + 4 * m + 1024)
                return two_way(h, x, m, len, at + 1, at + m);
        }
        if (hit.final)
            return nullptr;
        hit = scan(h, hit.block + 64, filter, limit);
    }
}

#endif /* !ZU_EXACT */

// The leftmost occurrence of needle lying wholly within the first len bytes
// of haystack, as the public routines answer it.
#if ZU_EXACT
inline char *search_within(const char *haystack, const char *needle, size_t len)
#else
template <block_fn scan, block_fn edge, block_eq_fn eq>
ZU_INLINE char *search_within(const char *haystack, const char *needle, size_t len)
#endif
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (*needle == '\0')
        return const_cast<char *>(haystack);
#if ZU_EXACT
    const size_t m = zu_strlen(needle);
#else
    const size_t m = first_nul<eq>(needle, SIZE_MAX);
#endif
    if (len < m)
        return nullptr;
#if ZU_EXACT
    return const_cast<char *>(two_way(haystack, needle, m, len, 0, 0));
#else
    return const_cast<char *>(filter_search<scan, edge, eq>(haystack, needle, m, len));
#endif
}

} // namespace

#endif /* ZU_TWO_WAY_H */
