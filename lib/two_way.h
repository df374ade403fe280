// SPDX-License-Identifier: MIT
/*
 * The substring search behind zu_strstr and zu_strnstr: find the leftmost
 * window [j, j + m) of the haystack that equals the needle x[0, m) and ends
 * by len, reading the haystack no further than its terminator.
 *
 * The usual case is a vector filter: a window can only match where three
 * bytes of it do, so a vector of windows is tested at once and the few
 * candidates are compared in full. A text that ends within its first span,
 * a vector or two where both fit one mask, or within its first two spans, is
 * searched from a test of each span, without the setup of the long search.
 * Each candidate costs up to m bytes, so the filter keeps count, and once the
 * compared bytes outgrow the bytes passed over it hands the rest of the
 * search to the two-way algorithm, which is linear in every case and takes
 * constant space.
 *
 * The haystack's length is not known in advance. The two-way search keeps a
 * prefix of the haystack known to hold no NUL and extends it, a bounded
 * stretch at a time, before any window reaches past it: it does not read the
 * windows in order, and no byte past the terminator may be read.
 */
#ifndef ZU_KERNEL_PASS
#ifndef ZU_TWO_WAY_H
#define ZU_TWO_WAY_H

#include "fast.h"
#include "zu.h"

#include <cstddef>
#include <cstdint>

namespace
{

// Index of the first NUL of s[0, n), n when there is none: a scan that
// reads no byte past the NUL, in the page sense of the caller. The byte loop
// here; the vector versions bring their own.
using nul_scan = size_t (*)(const char *s, size_t n);

inline size_t first_nul_bytes(const char *s, size_t n)
{
    size_t i = 0;
    while (i < n && s[i] != '\0')
        ++i;
    return i;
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
 * and ends by len; h holds no NUL before `known`, and len >= m. The text is
 * made sure to go on with first_nul, a stretch at a time.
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
                           size_t known, nul_scan first_nul)
{
    // How far past the window to look for the terminator at once, so that
    // the look-ups are few.
    constexpr size_t read_ahead = 512;
    const needle_cut cut = cut_needle(x, m);
    size_t memory = 0;
    for (size_t j = from; j <= len - m;) {
        if (j + m > known) {
            const size_t end = j + m;
            const size_t stop = len - end > read_ahead ? end + read_ahead : len;
            known += first_nul(h + known, stop - known);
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

// The leftmost occurrence of needle lying wholly within the first len bytes
// of haystack, as the public routines answer it, by the two-way search alone.
inline char *search_bytes(const char *haystack, const char *needle, size_t len)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (*needle == '\0')
        return const_cast<char *>(haystack);
    const size_t m = zu_strlen(needle);
    if (len < m)
        return nullptr;
    return const_cast<char *>(two_way(haystack, needle, m, len, 0, 0, first_nul_bytes));
}

#if !ZU_EXACT

/*
 * Whether the n bytes at a and at b, n below 16, are the same: two loads of
 * each that overlap, so that the branches depend on n alone. On x86-64 the
 * words go to vector registers, which leaves the general ones to the search
 * loop around the comparison.
 */
#ifdef __x86_64__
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
#else
// Whether the Word at each end of the n bytes at a is the one at b.
template <class Word> ZU_INLINE bool same_ends(const char *a, const char *b, size_t n)
{
    Word a0, b0, a1, b1;
    __builtin_memcpy(&a0, a, sizeof a0);
    __builtin_memcpy(&b0, b, sizeof b0);
    __builtin_memcpy(&a1, a + n - sizeof a1, sizeof a1);
    __builtin_memcpy(&b1, b + n - sizeof b1, sizeof b1);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

ZU_INLINE bool same_short(const char *a, const char *b, size_t n)
{
    if (n >= 8)
        return same_ends<uint64_t>(a, b, n);
    if (n >= 4)
        return same_ends<uint32_t>(a, b, n);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}
#endif

#endif /* !ZU_EXACT */

} // namespace

#endif /* ZU_TWO_WAY_H */
#else  /* ZU_KERNEL_PASS: the vector filter, once a pass */

/*
 * The vector filter. A window [j, j + m) can only match where three bytes
 * of it do: an anchor, x[q], read by aligned loads so that the terminator is
 * found without a read past its page, and the two bytes before it, in the
 * text or before it in the page of its first byte, read unaligned. The
 * anchors are taken a vector at a time, and the windows whose three bytes
 * match, the candidates, are compared in full. The anchor is near the
 * needle's start, so that the scan need not wait for the needle's length.
 */

// Whether the 16 bytes at a and at b are the same.
inline bool same_16(const char *a, const char *b)
{
    return narrow_set::ne(narrow_set::loadu(a), narrow_set::loadu(b)) == 0;
}

// n when the n bytes at a and at b are the same, else fewer: how many were
// found equal before the difference, to the nearest 16. All lie in the texts.
ZU_INLINE size_t matching_prefix(const char *a, const char *b, size_t n)
{
    if (n < 16)
        return same_short(a, b, n) ? n : 0;
    size_t i = 0;
    for (; n - i > 16; i += 16)
        if (!same_16(a + i, b + i))
            return i;
    return same_16(a + n - 16, b + n - 16) ? n : i;
}

// Index of the first NUL of s[0, n), n when there is none.
inline size_t first_nul(const char *s, size_t n)
{
    const char *const next = align_down(s, width) + width;
    const mask head = in_page(s, width)
                          ? zeros(loadu(s))
                          : drop_lanes(zeros(load(next - width)), misalignment(s, width));
    if (head != 0) [[likely]]
        return text_end(head, 0, n);
    for (size_t at = static_cast<size_t>(next - s); at < n; at += width)
        if (const mask m = zeros(load(s + at)); m != 0)
            return text_end(m, at, n);
    return n;
}

// The filter: three bytes of the needle, each in every lane, the last of
// them the anchor, x[q].
struct filter {
    size_t q;
    size_t gap;  // how far the first lies before the anchor
    size_t half; // how far the middle one does, at most gap
    vec first;
    vec middle;
    vec anchor;
};

/*
 * The filter's bytes: from the first two adjacent bytes of the needle that
 * differ, so that a long run of one byte in the text does not make every
 * window a candidate, the first three, or as many as the needle has. Found
 * from the needle's bytes alone, before its length is known.
 */
inline filter filter_for(const char *x)
{
    size_t p = 0;
    while (x[p + 1] != '\0' && x[p] == x[p + 1])
        ++p;
    if (x[p + 1] == '\0')
        p = 0;
    const size_t middle = x[p + 1] != '\0' ? p + 1 : p;
    const size_t q = middle != p && x[middle + 1] != '\0' ? middle + 1 : middle;
    return {q, q - p, q - middle, splat(x[p]), splat(x[middle]), splat(x[q])};
}

// One search: the text h, the needle x[0, m), the end of the anchors of the
// windows that end by len, and the bytes compared for candidates so far. A
// search that is not `bounded` ends only at the terminator: len and limit
// are then the end of memory, and the steps below leave them out.
struct search {
    const char *h;
    const char *x;
    size_t m;
    size_t len;
    uintptr_t limit;
    size_t compared;
};

/*
 * How many bytes from `at` on match the needle, as matching_prefix, for a
 * window whose bytes before `known` are text. A window that reaches past
 * the page of `known` is first made sure to lie in the text.
 */
inline size_t window_match(const search &s, const char *at, const char *known)
{
    const auto page_end = reinterpret_cast<uintptr_t>(align_down(known, page_span)) + page_span;
    if (reinterpret_cast<uintptr_t>(at) + s.m > page_end && first_nul(at, s.m) < s.m)
        return 0;
    return matching_prefix(at, s.x, s.m);
}

/*
 * The anchors among `lanes` of the aligned vector e whose first and middle
 * filter bytes match where `starts` says: compares their candidates, before
 * the terminator and before limit, and tells whether the search is over,
 * with its answer in `found`. Past an allowance of compared bytes the
 * candidates cost more than the two-way search would, which then keeps the
 * search linear.
 */
template <bool bounded>
inline bool search_vector(search &s, const filter &f, const char *e, mask lanes, mask starts,
                          const char *&found)
{
    const vec v = load(e);
    const mask nul = zeros(v) & lanes;
    mask anchors = lanes & ((nul & (0 - nul)) - 1); // the lanes before the first NUL
    const uintptr_t room = s.limit - reinterpret_cast<uintptr_t>(e);
    if (bounded && room < width)
        anchors &= first_lanes(room);
    found = nullptr;
    for (mask c = anchors & eq(v, f.anchor) & starts; c != 0; c = clear_first_lane(c)) {
        const char *at = e + first_lane(c) - f.q;
        const size_t same = window_match(s, at, e);
        if (same == s.m) {
            found = at;
            return true;
        }
        s.compared += same + 1;
        const auto start = static_cast<size_t>(at - s.h);
        if (s.compared > start + 4 * s.m + 1024) {
            found = two_way(s.h, s.x, s.m, s.len, start + 1, start + f.q + 1, first_nul);
            return true;
        }
    }
    return nul != 0 || (bounded && room <= width);
}

// The anchors of the vector e whose first and middle filter bytes match.
inline mask starts_at(const filter &f, const char *e)
{
    return eq(loadu(e - f.gap), f.first) & eq(loadu(e - f.half), f.middle);
}

// Zero where the vector at e holds a candidate's anchor or a NUL.
inline vec filter_stops(const filter &f, const char *e)
{
    const vec v = load(e);
    const vec misses = bits_or(bits_xor(v, f.anchor), bits_xor(loadu(e - f.half), f.middle));
    return min(bits_or(misses, bits_xor(loadu(e - f.gap), f.first)), v);
}

// Whether the 64-byte aligned block e, which ends by limit, holds neither a
// candidate's anchor nor a NUL: one test for its vectors.
inline bool block_passes(const filter &f, const char *e)
{
    vec least = filter_stops(f, e);
    for (size_t i = width; i < 64; i += width)
        least = min(least, filter_stops(f, e + i));
    return !has_zero(least);
}

// Whether the aligned vector e holds neither a candidate's anchor nor a
// NUL, and does not reach limit.
template <bool bounded> inline bool vector_passes(const filter &f, const char *e, uintptr_t limit)
{
    return (!bounded || limit - reinterpret_cast<uintptr_t>(e) > width) &&
           !has_zero(filter_stops(f, e));
}

/*
 * From the aligned vector e on, the first vector that does not pass: a
 * vector at a time up to a 64-byte aligned block, then a block at a time
 * while the blocks pass and end before limit, then a vector at a time
 * within the block that does not, unless a block is one vector. Where
 * far_set is another set, no more than far_scan bytes of blocks, so that
 * long_search can hand over.
 */
template <bool bounded>
inline const char *next_stop(const filter &f, const char *e, uintptr_t limit)
{
    for (; misalignment(e, 64) != 0; e += width)
        if (!vector_passes<bounded>(f, e, limit))
            return e;
    size_t blocks = bounded ? (limit - reinterpret_cast<uintptr_t>(e) - 1) / 64 : SIZE_MAX;
    if constexpr (hands_far)
        blocks = blocks < far_scan / 64 ? blocks : far_scan / 64;
    for (; blocks != 0 && block_passes(f, e); --blocks)
        e += 64;
    if constexpr (width < 64)
        while (vector_passes<bounded>(f, e, limit))
            e += width;
    return e;
}

// The leftmost occurrence of x[0, m) in h that ends by len, whose first
// `clean` bytes hold no NUL; m >= 1, len >= m.
template <bool bounded>
ZU_NEVER_INLINE const char *long_search(const char *h, const char *x, size_t m, size_t len,
                                        size_t clean)
{
    const filter f = filter_for(x);
    if (f.q > clean && first_nul(h, f.q) < f.q)
        return nullptr; // the text ends before the first window's anchor
    // The windows that end by len have their anchors before this address.
    const auto start = reinterpret_cast<uintptr_t>(h);
    const size_t after = m - 1 - f.q; // the needle's bytes after its anchor
    const uintptr_t limit =
        bounded && len - after < UINTPTR_MAX - start ? start + (len - after) : UINTPTR_MAX;
    search s{h, x, m, len, limit, 0};
    // The first vector, from the first window's anchor on. Its first filter
    // bytes are tested where they lie in the page of h or after it;
    // otherwise the comparisons alone judge its candidates.
    const char *e = align_down(h + f.q, width);
    const uintptr_t page = reinterpret_cast<uintptr_t>(align_down(h, page_span));
    mask lanes = ~first_lanes(misalignment(h + f.q, width));
    mask starts = reinterpret_cast<uintptr_t>(e) - f.gap >= page ? starts_at(f, e) : all_lanes;
    for (const char *found = nullptr;;) {
        if (search_vector<bounded>(s, f, e, lanes, starts, found))
            return found;
        e = next_stop<bounded>(f, e + width, limit);
        // Far into the text, 64-byte vectors wait on memory longer than
        // 32-byte ones: each of the filter's two loads off their alignment
        // splits a cache line. The windows before e are rejected, and the
        // bytes before e hold no NUL.
        if (const auto done = static_cast<size_t>(e - h); goes_far(done))
            return far_set::long_search<bounded>(e - f.q, x, m, len - (done - f.q), f.q);
        lanes = all_lanes;
        starts = starts_at(f, e);
    }
}

// The first bytes of a text that one test takes: a vector, or two where
// their masks fit in one, so that a text of 16 bytes, whose terminator is
// the 17th, is short there too.
inline constexpr size_t short_span = 2 * vector_bits <= 8 * sizeof(mask) ? 2 * width : width;

// The bytes equal to c of the short_span bytes at h, which lie in one page.
ZU_INLINE mask short_eq(const char *h, vec c)
{
    if constexpr (short_span == width)
        return eq(loadu(h), c);
    else
        return eq(loadu(h), c) | eq(loadu(h + width), c) << vector_bits;
}

// The leftmost occurrence of x[0, m) in the n bytes at h, n below
// short_span, which lie in one page with the short_span bytes at h. The
// filter is on the needle's first two bytes, known before m is.
ZU_INLINE const char *short_search(const char *h, const char *x, size_t m, size_t n)
{
    mask c = short_eq(h, splat(x[0]));
    if (x[1] != '\0')
        c &= drop_lanes(short_eq(h, splat(x[1])), 1);
    if (n < m)
        return nullptr;
    // The n - m + 1 lanes where a window starts, fewer than a mask holds.
    for (c &= (mask{1} << lane_bits * (n - m + 1)) - 1; c != 0; c = clear_first_lane(c))
        if (matching_prefix(h + first_lane(c), x, m) == m)
            return h + first_lane(c);
    return nullptr;
}

/*
 * The leftmost occurrence of x[0, m) in the n bytes at h, short_span <= n <
 * 2 * short_span, the 2 * short_span + 1 bytes at h lying in one page: as
 * short_search, a span of window starts at a time, the second byte of each
 * window read where it lies. Out of line, so that the search of a text
 * within one span stays as short as it was.
 */
ZU_NEVER_INLINE const char *two_span_search(const char *h, const char *x, size_t m, size_t n)
{
    if (n < m)
        return nullptr;
    const size_t windows = n - m + 1;
    for (size_t at = 0; at < windows; at += short_span) {
        mask c = short_eq(h + at, splat(x[0]));
        if (x[1] != '\0')
            c &= short_eq(h + at + 1, splat(x[1]));
        if (windows - at < short_span)
            c &= (mask{1} << lane_bits * (windows - at)) - 1;
        for (; c != 0; c = clear_first_lane(c))
            if (matching_prefix(h + at + first_lane(c), x, m) == m)
                return h + at + first_lane(c);
    }
    return nullptr;
}

// The leftmost occurrence of x[0, m) in h that ends by len; m >= 1, len >= m.
// A text that ends within its first span or two, when they lie in one page,
// is searched from a test or two of them, without the long search's setup.
template <bool bounded>
ZU_INLINE const char *filter_search(const char *h, const char *x, size_t m, size_t len)
{
    if (in_page(h, short_span)) [[likely]] {
        const mask nul = short_eq(h, zero());
        if (nul != 0 || len < short_span) [[likely]]
            return short_search(h, x, m, text_end(nul, 0, len));
        if (!in_page(h, 2 * short_span + 1))
            return long_search<bounded>(h, x, m, len, short_span);
        const mask more = short_eq(h + short_span, zero());
        if (more != 0 || len < 2 * short_span)
            return two_span_search(h, x, m, short_span + text_end(more, 0, len - short_span));
        return long_search<bounded>(h, x, m, len, 2 * short_span);
    }
    return long_search<bounded>(h, x, m, len, 0);
}

// The search of a needle of m bytes, once both are known present and the
// needle not empty.
template <bool bounded>
ZU_INLINE char *search_needle(const char *haystack, const char *needle, size_t len)
{
    const size_t m = first_nul(needle, SIZE_MAX);
    if (len < m)
        return nullptr;
    return const_cast<char *>(filter_search<bounded>(haystack, needle, m, len));
}

// The same, out of line, for the set whose first look is another's.
template <bool bounded>
[[gnu::noinline]] char *search_after_head(const char *haystack, const char *needle, size_t len)
{
    return search_needle<bounded>(haystack, needle, len);
}

/*
 * As search_bytes, the filter first. Where head_set is another set, a
 * needle and a text that end within its first spans are searched in its
 * vectors, which answer sooner; the others go on out of line.
 */
template <bool bounded>
ZU_INLINE char *search_within(const char *haystack, const char *needle, size_t len)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (*needle == '\0')
        return const_cast<char *>(haystack);
    if constexpr (head_width < width) {
        // A bound of 0 reads nothing of the haystack, whose page may then be
        // out of reach.
        if (len != 0 && in_page(needle, head_width) && in_page(haystack, head_set::short_span))
            [[likely]] {
            const head_set::mask needle_end = head_zeros(needle);
            const head_set::mask nul = head_set::short_eq(haystack, head_set::zero());
            if (needle_end != 0 && (nul != 0 || len < head_set::short_span)) [[likely]]
                return const_cast<char *>(head_set::short_search(
                    haystack, needle, first_lane(needle_end), text_end(nul, 0, len)));
        }
        return search_after_head<bounded>(haystack, needle, len);
    }
    return search_needle<bounded>(haystack, needle, len);
}

#endif /* ZU_KERNEL_PASS */
