// SPDX-License-Identifier: MIT
/*
 * Steps that several kernels share, written once over the vocabulary of
 * fast.h and compiled with them once per instruction set (each_isa.h). No
 * include guard: each pass includes it once, inside its namespace.
 */

// The bytes of the first look at a short text or block: head_set's vector
// (fast.h), narrower than this set's in the AVX-512 pass only.
inline constexpr std::size_t head_width = head_set::width;

// The first look at a text: the zero bytes among the head_width bytes from
// p, which lie in its page.
inline head_set::mask head_zeros(const char *p)
{
    return head_set::zeros(head_set::loadu(p));
}

// The same for the concatenations, which do better in throughput with the
// compare in any registers (fast.h).
inline head_set::mask head_zeros_unpinned(const char *p)
{
    return head_set::zeros_unpinned(head_set::loadu(p));
}

/*
 * The far end of long texts: the AVX-512 set hands what lies far_scan bytes
 * or more into a text to far_set's loops (fast.h), the other sets go on with
 * their own. Every long scan asks goes_far where it may hand over.
 */
inline constexpr std::size_t far_width = far_set::width;
inline constexpr bool hands_far = far_width != width;

// Whether a scan `done` bytes into its text goes on in far_set's loop.
inline bool goes_far(std::size_t done)
{
    return hands_far && done >= far_scan;
}

/* ---- Masks ------------------------------------------------------------------ */

/*
 * A mask gives each lane, each byte of a vector, lane_bits bits (fast.h):
 * these steps read it in lanes. On x86, one bit a lane, they are the plain
 * bit operations.
 */

// The bits of one vector's mask.
inline constexpr std::size_t vector_bits = width * lane_bits;

// The first lane set in m, which has one; m may hold several vectors' lanes.
template <class Bits> unsigned first_lane(Bits m)
{
    return first_set(m) / lane_bits;
}

// The same, as a count the width of an address.
template <class Bits> std::size_t first_lane_wide(Bits m)
{
    return first_set_wide(m) / lane_bits;
}

// The last lane set in m, which has one.
inline unsigned last_lane(mask m)
{
    return last_set(m) / lane_bits;
}

// The lanes of m from lane k on, moved down to start at lane 0: the mask of
// the bytes from k on.
template <class Bits> Bits drop_lanes(Bits m, std::size_t k)
{
    return m >> (lane_bits * k);
}

// m without its first set lane.
inline mask clear_first_lane(mask m)
{
    if constexpr (lane_bits == 1)
        return m & (m - 1);
    else // everything from the lane after the first one up
        return m & (0 - ((m & (0 - m)) << lane_bits));
}

/*
 * Where a bounded text scan ends: at offset + the first lane of m when m has
 * one (a terminator), but never past limit.
 */
template <class Bits> std::size_t text_end(Bits m, std::size_t offset, std::size_t limit)
{
    if (m == 0)
        return limit;
    const std::size_t end = offset + first_lane(m);
    return end < limit ? end : limit;
}

/* ---- Scans of one text ---------------------------------------------------- */

// The offset of the first zero byte in four consecutive vectors holding one.
inline std::size_t first_zero_of4(vec v0, vec v1, vec v2, vec v3)
{
    if constexpr (4 * vector_bits <= 8 * sizeof(std::size_t)) { // four masks in one word
        return first_lane(uint64_t{zeros(v0)} | uint64_t{zeros(v1)} << vector_bits |
                          uint64_t{zeros(v2)} << 2 * vector_bits |
                          uint64_t{zeros(v3)} << 3 * vector_bits);
    } else {
        if (const mask m = zeros(v0); m != 0)
            return first_lane(m);
        if (const mask m = zeros(v1); m != 0)
            return width + first_lane(m);
        if (const mask m = zeros(v2); m != 0)
            return 2 * width + first_lane(m);
        return 3 * width + first_lane(zeros(v3));
    }
}

// The least of four vectors, byte by byte: zero where any of them is.
inline vec least_of4(vec v0, vec v1, vec v2, vec v3)
{
    return min(min(v0, v1), min(v2, v3));
}

/*
 * The terminator of s, for the searches given the terminator to find. Out of
 * line and reached by a tail call: a kernel that makes an ordinary call and
 * holds vectors has g++ realign its stack on entry, on every path.
 */
[[gnu::noinline]] inline char *terminator_of(const char *s)
{
    return const_cast<char *>(s + zu_strlen(s));
}

// Zero where v holds the byte of `wanted` or the terminator, else nonzero.
inline vec match_or_end(vec v, vec wanted)
{
    return min(bits_xor(v, wanted), v);
}

/* ---- Comparisons of two texts ---------------------------------------------- */

/*
 * The comparisons read the first text, a, in aligned vectors and load the
 * same bytes of the second, b, unaligned, each load only where it stays in a
 * page holding a byte of b: a load starts at a byte of b or, for a's first
 * vector, less than a vector before b in the same page; and it runs into the
 * next page only once the bytes of b up to that page's start are seen to hold
 * no terminator and to lie before the bound n. Where that is not so, b or the
 * bound ends within the page, and the bytes left are compared one by one.
 * A stop is a place where the texts differ or a ends, so where b ends too.
 */

// Whether n bytes from a and n bytes from b each stay in one page.
inline bool both_in_page(const char *a, const char *b, std::size_t n)
{
    return in_page(a, n) && in_page(b, n);
}

/*
 * The same in one branch, for the first looks: the nearer page end of the
 * two. (Or-ing the two offsets takes a step less but sends about one pair
 * of pointers in eight, at random offsets, away from the first look
 * wrongly.)
 */
inline bool both_in_page_at_once(const char *a, const char *b, std::size_t n)
{
    const std::size_t at_a = misalignment(a, page_span), at_b = misalignment(b, page_span);
    return (at_a > at_b ? at_a : at_b) <= page_span - n;
}

// The bound of a comparison that has none.
inline constexpr std::size_t no_bound = ~std::size_t{0};

// The offset of the first stop among the first count bytes; count if none.
inline std::size_t stop_in_bytes(const char *a, const char *b, std::size_t count)
{
    std::size_t j = 0;
    while (j < count && a[j] == b[j] && a[j] != '\0')
        ++j;
    return j;
}

// The offset of the first stop in a mask of stops; width if none.
inline std::size_t first_stop(mask m)
{
    return m != 0 ? first_lane(m) : width;
}

// The result for a first stop at byte `at`: the difference there when it lies
// before byte n, else 0.
inline int result_at(const char *a, const char *b, std::size_t at, std::size_t n)
{
    return at < n ? signed_difference(a[at], b[at]) : 0;
}

// The stops of the aligned vector at a against the bytes at b.
inline mask stops_at(const char *a, const char *b)
{
    return stops(load(a), loadu(b));
}

// The offset of the first stop in the four aligned vectors from a; 4 * width
// if none.
inline std::size_t block_stop(const char *a, const char *b)
{
    const vec v0 = keep_equal(load(a), loadu(b));
    const vec v1 = keep_equal(load(a + width), loadu(b + width));
    const vec v2 = keep_equal(load(a + 2 * width), loadu(b + 2 * width));
    const vec v3 = keep_equal(load(a + 3 * width), loadu(b + 3 * width));
    if (!has_zero(least_of4(v0, v1, v2, v3))) [[likely]]
        return 4 * width;
    return first_zero_of4(v0, v1, v2, v3);
}

/*
 * With masked loads: the stops among the first `lanes` <= width bytes of a
 * and b, read without touching the bytes past them. A template, so that the
 * masked loads, which only some sets have, are named only where it is used.
 */
template <class Count> mask stops_first(const char *a, const char *b, Count lanes)
{
    return stops(load_first(a, lanes), load_first(b, lanes)) & first_lanes(lanes);
}

/*
 * For a byte `at` of a text lying in the last vector of its page span:
 * whether the text goes on into the next page, holding no terminator from at
 * to the span's end. Reads the aligned vector holding at.
 */
inline bool runs_past_page(const char *at)
{
    return drop_lanes(zeros(load(align_down(at, width))), misalignment(at, width)) == 0;
}

/*
 * Whether the first step may load the width bytes from b - skew, skew being
 * a's offset in its aligned vector: they lie in the page of b, or they run
 * into the next page only where b goes on there, before byte n.
 */
inline bool head_loadable(const char *b, std::size_t skew, std::size_t n)
{
    return in_page_span(b, skew, width) ||
           (misalignment(b, page_span) >= skew && page_room(b) < n && runs_past_page(b));
}

// How many blocks of four vectors from a and from b stay in their pages.
inline std::size_t blocks_in_pages(const char *a, const char *b)
{
    const std::size_t room_a = page_room(a), room_b = page_room(b);
    return (room_a < room_b ? room_a : room_b) / (4 * width);
}

/*
 * From byte i < n on, where an aligned vector of a starts, the bytes before
 * it being equal and no terminators: a single vector, then blocks of four
 * while both texts' loads for them stay in their pages, and so on; from
 * far_scan on, the loop of far_set. Out of line, so that the first step,
 * enough for short texts, stays short.
 */
[[gnu::noinline]] inline int compare_from(const char *a, const char *b, std::size_t i,
                                          std::size_t n)
{
    for (;;) {
        if (const std::size_t room = page_room(b + i);
            room < width && (i + room >= n || !runs_past_page(b + i)))
            return result_at(a, b, i + stop_in_bytes(a + i, b + i, n - i), n);
        if (const mask m = stops_at(a + i, b + i); m != 0 || n - i <= width)
            return result_at(a, b, i + first_stop(m), n);
        i += width;
        if (goes_far(i))
            return far_set::compare_from(a, b, i, n);
        for (std::size_t k = blocks_in_pages(a + i, b + i); k != 0; --k, i += 4 * width)
            if (const std::size_t at = block_stop(a + i, b + i);
                at != 4 * width || n - i <= 4 * width)
                return result_at(a, b, i + at, n);
    }
}

/*
 * The first step when a's or b's first vector would leave its page: a's
 * aligned vector holding its first byte, against as many bytes of b starting
 * as far before it where head_loadable allows, else byte by byte. Rare, so
 * out of line.
 */
[[gnu::noinline]] inline int compare_near_page_end(const char *a, const char *b, std::size_t n)
{
    const std::size_t skew = misalignment(a, width), head = width - skew;
    const std::size_t at = head_loadable(b, skew, n)
                               ? first_stop(drop_lanes(stops_at(a - skew, b - skew), skew))
                               : stop_in_bytes(a, b, head < n ? head : n);
    if (at < head || head >= n)
        return result_at(a, b, at, n);
    return compare_from(a, b, head, n);
}

/*
 * From byte i < 4 * width on, the bytes before it being equal and no
 * terminators: vectors loaded at both texts' bytes up to byte 4 * width,
 * enough for texts of a few vectors, where neither text's first 4 * width
 * bytes leave its page; then compare_from.
 */
[[gnu::noinline]] inline int compare_on(const char *a, const char *b, std::size_t i, std::size_t n)
{
    if (!both_in_page(a, b, 4 * width))
        return compare_from(a, b, width - misalignment(a, width), n);
    for (; i < 4 * width; i += width)
        if (const mask m = stops(loadu(a + i), loadu(b + i)); m != 0 || n - i <= width)
            return result_at(a, b, i + first_stop(m), n);
    return compare_from(a, b, 4 * width - misalignment(a, width), n);
}

/*
 * Compares the texts a and b over at most n > 0 bytes. The first vector is
 * loaded at both first bytes when neither load leaves its page, the likely
 * case, and answers for short texts.
 */
inline int compare_texts_on(const char *a, const char *b, std::size_t n)
{
    if (!both_in_page_at_once(a, b, width)) [[unlikely]] {
        if constexpr (masked_moves) {
            // Texts that stop before either page ends, the likely case,
            // take only the bytes up to there, and no more than a vector
            // (both texts may lie further from their page ends than that).
            const std::size_t room_a = page_room(a), room_b = page_room(b);
            const std::size_t room = room_a < room_b ? room_a : room_b;
            const std::size_t lanes = room < width ? room : width;
            if (const mask m = stops_first(a, b, lanes); m != 0 || n <= lanes)
                return result_at(a, b, first_stop(m), n);
        }
        return compare_near_page_end(a, b, n);
    }
    if (const mask m = stops(loadu(a), loadu(b)); m != 0 || n <= width) [[likely]]
        return result_at(a, b, first_stop(m), n);
    if constexpr (width == 16) {
        // Texts of 16 bytes end in the second vector: take it here too.
        if (both_in_page(a + width, b + width, width)) {
            const mask m = stops(loadu(a + width), loadu(b + width));
            if (m != 0 || n <= 2 * width)
                return result_at(a, b, width + first_stop(m), n);
            return compare_on(a, b, 2 * width, n);
        }
    }
    return compare_on(a, b, width, n);
}

// The same, out of line, for the set whose first look is another's.
[[gnu::noinline]] inline int compare_texts_after_head(const char *a, const char *b, std::size_t n)
{
    return compare_texts_on(a, b, n);
}

/*
 * Compares the texts a and b over at most n > 0 bytes: a first look at
 * head_set's vector of each where both lie in their pages, enough for short
 * texts, then on out of line, so that no wider vector is made ready on the
 * way; where head_set is this set, all inline.
 */
inline int compare_texts(const char *a, const char *b, std::size_t n)
{
    if constexpr (head_width < width) {
        if (both_in_page_at_once(a, b, head_width)) [[likely]] {
            const head_set::mask m = head_set::stops(head_set::loadu(a), head_set::loadu(b));
            if (m != 0 || n <= head_set::width) [[likely]]
                return result_at(a, b, m != 0 ? first_lane(m) : head_set::width, n);
        }
        return compare_texts_after_head(a, b, n);
    }
    return compare_texts_on(a, b, n);
}

/* ---- Short copies ---------------------------------------------------------- */

/*
 * Blocks of up to this many bytes take 16-byte vectors, which answer the
 * soonest: from 16 bytes on, one from each end; below, the copy without a
 * branch on the length (fast.h). The one branch goes the same way for
 * lengths that repeat, and no further one is paid for lengths that do not.
 */
inline constexpr std::size_t short_copy = 32;

/*
 * Copies 0 < n < 16 bytes without a branch on n, all read before the first
 * store, and returns `result`. Out of line and reached by tail calls: it
 * holds many values at once, for which compilers would save registers on
 * every path of a caller that inlined it.
 */
ZU_NEVER_INLINE char *copy_small(char *d, const char *s, std::size_t n, char *result)
{
    char aside[16];
    two_pieces<uint64_t> word;
    take_two(word, d, s, n, aside);
    copy_under_8(d, s, n, aside);
    put_two(word);
    return opaque(result);
}

/*
 * Copies the bytes from 0 to last, last below short_copy, all read before
 * the first store, and returns `result`. Given the last byte's place, as a
 * text's end is found, the tail piece's address needs no addition first.
 */
ZU_INLINE char *copy_to_last(char *d, const char *s, std::size_t last, char *result)
{
    if (last >= 15) {
        narrow_set::vec head = narrow_set::loadu(s);
        const narrow_set::vec tail = narrow_set::loadu(s + last - 15);
        keep_whole(head);
        narrow_set::storeu(d, head);
        narrow_set::storeu(d + last - 15, tail);
        return result;
    }
    return copy_small(d, s, last + 1, result);
}

// Copies 0 < n <= short_copy bytes, all read before the first store, and
// returns `result`.
ZU_INLINE char *copy_upto_32(char *d, const char *s, std::size_t n, char *result)
{
    return copy_to_last(d, s, n - 1, result);
}

// Fills 0 < n <= 32 bytes with the low eight bits of c, without a branch on
// n (fast.h).
ZU_INLINE void fill_upto_32(char *p, int c, std::size_t n)
{
    const narrow_set::vec wide = narrow_set::splat(static_cast<char>(c));
    const uint64_t word = narrow_set::low_word(wide);
    char aside[16];
    fill_under_16(p, n, wide, word, aside);
    // After the masked store of AVX-512's fill_under_16, a read of the
    // block just after waited about two cycles longer for these stores when
    // their places came from conditional moves rather than from a mask.
    put_two_or_aside<masked_moves>(p, n, wide, aside);
}

/* ---- Copies of texts -------------------------------------------------------- */

// No bound: the copy stops only at the terminator.
inline constexpr std::size_t unbounded = ~std::size_t{0};

// The bytes a copy writes for a text ending at end: the text and its
// terminator, but no more than limit.
inline std::size_t copied_bytes(std::size_t end, std::size_t limit)
{
    return end < limit ? end + 1 : limit;
}

// Copies n bytes, n at most width, all read before the first store.
ZU_INLINE void copy_upto_width(char *dst, const char *src, std::size_t n)
{
    if (n < width)
        copy_under_width(dst, src, n);
    else
        storeu(dst, loadu(src));
}

// A copy that ends within its first vector: ends at dst + end.
ZU_INLINE char *copy_short_text(char *dst, const char *src, std::size_t end, std::size_t limit)
{
    copy_upto_width(dst, src, copied_bytes(end, limit));
    return dst + end;
}

/*
 * The same for a copy that ends within the first head_width bytes (at most
 * 32): 16-byte pieces, which a read of the copy just after takes its bytes
 * from at once.
 */
ZU_INLINE char *copy_head_text(char *dst, const char *src, std::size_t end, std::size_t limit)
{
    return copy_upto_32(dst, src, copied_bytes(end, limit), dst + end);
}

/*
 * Copies the aligned blocks of four vectors from p on while they hold no
 * terminator and end before limit; returns the first block not copied.
 */
inline const char *copy_blocks(char *dst, const char *src, const char *p, std::size_t limit)
{
    for (; limit - static_cast<std::size_t>(p - src) > 4 * width; p += 4 * width) {
        const vec v0 = load(p), v1 = load(p + width), v2 = load(p + 2 * width);
        const vec v3 = load(p + 3 * width);
        if (has_zero(least_of4(v0, v1, v2, v3)))
            break;
        char *const out = dst + (p - src);
        storeu(out, v0), storeu(out + width, v1), storeu(out + 2 * width, v2);
        storeu(out + 3 * width, v3);
    }
    return p;
}

/*
 * The end of a copy whose limit lies less than a vector past the bytes it
 * has copied, and past the first width bytes of src: the width bytes before
 * limit are loaded, not the aligned vector holding it, so that nothing past
 * limit is read. They lie in the page of the next byte to copy, or before it
 * in the text.
 */
inline char *copy_to_limit(char *dst, const char *src, std::size_t limit)
{
    const vec v = loadu(src + limit - width);
    if (const mask m = zeros(v); m != 0) {
        const std::size_t end = limit - width + first_lane(m);
        storeu(dst + end + 1 - width, loadu(src + end + 1 - width));
        return dst + end;
    }
    storeu(dst + limit - width, v);
    return dst + limit;
}

/*
 * The copy from the aligned vector p of src on, below limit: the first width
 * bytes of src, and all of them before p, are copied and hold no terminator.
 * The last vector is copied from its last byte back, so it ends the copy
 * exactly and stays in the text. Blocks start four vectors into the text: a
 * shorter one is read no further than the vector holding its terminator, and
 * a wide read past it into bytes just written, such as the next heap block,
 * would wait for those stores to complete.
 */
inline char *copy_text_from(char *dst, const char *src, const char *p, std::size_t limit)
{
    for (;;) {
        const auto done = static_cast<std::size_t>(p - src);
        if (limit - done <= width)
            return copy_to_limit(dst, src, limit);
        const vec v = load(p);
        if (const mask m = zeros(v); m != 0) {
            const std::size_t end = done + first_lane(m);
            storeu(dst + end + 1 - width, loadu(src + end + 1 - width));
            return dst + end;
        }
        storeu(dst + done, v);
        p += width;
        if (misalignment(p, 4 * width) == 0 && done >= 3 * width)
            p = copy_blocks(dst, src, p, limit);
    }
}

/*
 * The copy step below, as another pass reaches it: the AVX-512 pass reaches
 * the AVX2 pass's, compiled before it. A template, so that it is compiled
 * only where called.
 */
template <class = void> char *copy_text_far(char *dst, const char *src, std::size_t limit);

/*
 * As copy_text_from, but the AVX-512 copy hands what lies far_scan bytes or
 * more into a text to the AVX2 copy: from memory, its 32-byte moves keep up
 * better (measured on Zen 5). The first part ends at a terminator or is cut
 * at far_scan, where the rest begins.
 */
inline char *copy_long_text(char *dst, const char *src, const char *p, std::size_t limit)
{
    if constexpr (hands_far) {
        const std::size_t near = limit > far_scan ? far_scan : limit;
        char *const end = copy_text_from(dst, src, p, near);
        if (near == limit || end != dst + near)
            return end;
        return far_set::copy_text_far(end, src + near, limit - near);
    } else {
        return copy_text_from(dst, src, p, limit);
    }
}

/*
 * From the start of src on, after the first look: the first vector is
 * loaded at src when it stays in the page of src, the likely case;
 * otherwise the bytes up to the end of that page are copied first. Long
 * texts are copied as they are scanned, so read once.
 */
ZU_INLINE char *copy_text_on(char *dst, const char *src, std::size_t limit)
{
    if (!in_page(src, width)) [[unlikely]] {
        const std::size_t skip = misalignment(src, width), rest = width - skip;
        const mask m = drop_lanes(zeros(load(src - skip)), skip);
        if (m != 0 || limit <= rest)
            return copy_short_text(dst, src, text_end(m, 0, limit), limit);
        copy_under_width(dst, src, rest);
        dst += rest, src += rest, limit -= rest; // src now starts a page
    }
    const vec v = loadu(src);
    if (const mask m = zeros(v); m != 0 || limit <= width)
        return copy_short_text(dst, src, text_end(m, 0, limit), limit);
    storeu(dst, v);
    return copy_long_text(dst, src, align_down(src, width) + width, limit);
}

// The same, out of line, so that no vector wider than the first look's is
// about on its path.
[[gnu::noinline]] inline char *copy_text_after_head(char *dst, const char *src, std::size_t limit)
{
    return copy_text_on(dst, src, limit);
}

/*
 * The copy step of the text copies: copies src to dst up to and with its
 * terminator, but no more than limit bytes, and returns where the text ends
 * in dst: at the terminator copied, or at dst + limit. Reads nothing when
 * limit is 0, and no page that the bytes it copies do not touch. The first
 * look is at head_width bytes from src, with head_set's vectors, where they
 * lie in the page of src.
 */
ZU_INLINE char *copy_text(char *dst, const char *src, std::size_t limit)
{
    if (limit == 0)
        return dst;
    if (in_page(src, head_width)) [[likely]]
        if (const auto m = head_zeros_unpinned(src); m != 0 || limit <= head_width) [[likely]]
            return copy_head_text(dst, src, text_end(m, 0, limit), limit);
    if constexpr (head_width < width)
        return copy_text_after_head(dst, src, limit);
    return copy_text_on(dst, src, limit);
}

// The copy step, as the AVX-512 pass reaches this pass's (see fast.h).
template <class> char *copy_text_far(char *dst, const char *src, std::size_t limit)
{
    return copy_text(dst, src, limit);
}

/*
 * Where the text in dst ends. An empty text, common when appending, is read
 * as one byte: a wide load of a byte just written would wait for that store
 * to complete. A short one is found by strlen's first look, here rather
 * than through the call.
 */
inline char *end_of_text(char *dst)
{
    if (dst[0] == '\0')
        return dst;
    if (in_page(dst, head_width)) [[likely]]
        if (const auto m = head_zeros_unpinned(dst); m != 0) [[likely]]
            return dst + first_lane(m);
    return dst + zu_strlen(dst);
}

/* ---- Byte blocks ----------------------------------------------------------- */

/*
 * The block copies (see fast.h): short ones read the whole block before the
 * first store, long ones run forward and are reached by tail calls.
 */

// Blocks of up to this many bytes take the short copy.
inline constexpr std::size_t short_copy_max = 8 * width;

/*
 * Copies n bytes, k * width <= n <= 2 * k * width, as k vectors from each
 * end, all read before the first store.
 */
template <std::size_t k> ZU_INLINE void copy_ends(char *d, const char *s, std::size_t n)
{
    vec head[k], tail[k];
#pragma GCC unroll 8
    for (std::size_t i = 0; i < k; ++i)
        head[i] = loadu(s + i * width), tail[i] = loadu(s + n - (k - i) * width);
#pragma GCC unroll 8
    for (std::size_t i = 0; i < k; ++i)
        storeu(d + i * width, head[i]), storeu(d + n - (k - i) * width, tail[i]);
}

/*
 * Copies short_copy < n <= short_copy_max bytes, all read before the first
 * store. A template, so that copy_under_width, named for the sets whose
 * vectors are wider than short_copy, is looked up only where it is used.
 */
template <class Byte> ZU_INLINE void copy_past_32(Byte *d, const char *s, std::size_t n)
{
    if (width > short_copy && n < width)
        copy_under_width(d, s, n);
    else if (n <= 2 * width)
        copy_ends<1>(d, s, n);
    else if (n <= 4 * width)
        copy_ends<2>(d, s, n);
    else
        copy_ends<4>(d, s, n);
    end_wide();
}

// Copies 0 < n <= short_copy_max bytes, all read before the first store,
// and returns `result`: up to short_copy bytes by a tail call where there is
// one, so that a caller's short path needs no stack frame.
ZU_INLINE char *copy_short(char *d, const char *s, std::size_t n, char *result)
{
    if (n <= short_copy) [[likely]]
        return copy_upto_32(d, s, n, result);
    copy_past_32(d, s, n);
    return result;
}

// Stores four vectors at the aligned p, non-temporal when streaming.
template <bool streaming> ZU_INLINE void put4(char *p, vec a, vec b, vec c, vec e)
{
    if constexpr (streaming) {
        stream(p, a), stream(p + width, b), stream(p + 2 * width, c), stream(p + 3 * width, e);
    } else {
        store(p, a), store(p + width, b), store(p + 2 * width, c), store(p + 3 * width, e);
    }
}

/*
 * Copies the aligned destination vectors from p up to last from q on, four
 * at a time while four fit.
 */
template <bool streaming> ZU_INLINE void copy_chunks(char *p, const char *q, const char *last)
{
    for (; last - p >= static_cast<std::ptrdiff_t>(4 * width); p += 4 * width, q += 4 * width)
        put4<streaming>(p, loadu(q), loadu(q + width), loadu(q + 2 * width), loadu(q + 3 * width));
    if constexpr (streaming)
        end_streams();
    for (; p < last; p += width, q += width)
        store(p, loadu(q));
}

/*
 * Copies n > 2 * width bytes forward: the first and last vector are read
 * before anything is written and stored last, and the aligned destination
 * vectors between them are copied four at a time. Blocks of at least
 * streaming_threshold bytes that do not overlap take non-temporal stores.
 */
ZU_NEVER_INLINE void *copy_long(char *d, const char *s, std::size_t n)
{
    const vec head = loadu(s), tail = loadu(s + n - width);
    char *const last = d + n - width;
    char *const p = align_down(d + width, width);
    const char *const q = s + (p - d);
    if (n >= streaming_threshold && !blocks_overlap(d, s, n))
        copy_chunks<true>(p, q, last);
    else
        copy_chunks<false>(p, q, last);
    storeu(d, head);
    storeu(last, tail);
    return opaque(d);
}

// The copies of no byte or past short_copy bytes: the longer short ones
// inline (out of line they measured about a tenth slower at 256 bytes), the
// long ones reached by a tail call.
ZU_INLINE void *copy_more(char *d, const char *s, std::size_t n)
{
    if (n > short_copy_max) [[unlikely]]
        return copy_long(d, s, n);
    if (n != 0)
        copy_past_32(d, s, n);
    return d;
}

// Copies n bytes from src to dst and returns dst; right unless dst starts
// inside [src + 1, src + n). Short copies run straight down from the entry.
ZU_INLINE void *copy_forward(void *dst, const void *src, std::size_t n)
{
    auto *d = static_cast<char *>(dst);
    const auto *s = static_cast<const char *>(src);
    if (n - 1 < short_copy) [[likely]]
        return copy_upto_32(d, s, n, d);
    return copy_more(d, s, n);
}

/*
 * The first n bytes from p, n at most width, the other lanes zero, reading
 * no other byte: where masked_moves is true only. The call is dependent, so
 * a set without masked moves, whose kernels name it only under
 * `if constexpr (masked_moves)`, never compiles it.
 */
template <class Byte> vec first_bytes(const Byte *p, std::size_t n)
{
    return load_first(p, n);
}

/*
 * The first look of a search of len bytes from s: a masked load of those
 * bytes where there are masked moves, else the whole vector at s. Either is
 * made only where it stays in the page of s (first_vector_in_page), since
 * the byte searched for may come before a page the block runs into.
 */
inline bool first_vector_in_page(const char *s, std::size_t len)
{
    return len <= width && in_page(s, masked_moves ? len : width);
}

inline vec first_vector(const char *s, std::size_t len)
{
    if constexpr (masked_moves)
        return first_bytes(s, len);
    else
        return loadu(s);
}

/*
 * The search of a block for a byte reads a first vector at the block's
 * start, then the aligned vectors that hold the rest, four at a time where
 * they lie in one page, each round or vector only when those before it hold
 * no match. A load may reach past the block's end, but not past the page of
 * its first byte, which belongs to the block: the search reads nothing past
 * the page of the byte it finds, whatever the length says.
 */

// The first match among the first `left` lanes of the vector at p.
inline const char *match_within(const char *p, mask matches, std::size_t left)
{
    const mask m = matches & first_lanes(left);
    return m != 0 ? p + first_lane(m) : nullptr;
}

// The first match from the aligned vector p on, left > 0 bytes of the block
// lying from p on; absent when there is none. Inlined: memccpy copies after
// the search, and an ordinary call there would have g++ realign its stack.
ZU_INLINE const char *find_from(const char *p, std::size_t left, vec byte)
{
    for (;;) {
        if (in_page(p, 4 * width)) {
            const vec v0 = bits_xor(load(p), byte), v1 = bits_xor(load(p + width), byte);
            const vec v2 = bits_xor(load(p + 2 * width), byte);
            const vec v3 = bits_xor(load(p + 3 * width), byte);
            if (has_zero(least_of4(v0, v1, v2, v3))) {
                const std::size_t at = first_zero_of4(v0, v1, v2, v3);
                return at < left ? p + at : nullptr;
            }
            if (left <= 4 * width)
                return nullptr;
            p += 4 * width, left -= 4 * width;
        } else {
            const mask m = eq(load(p), byte);
            if (left <= width)
                return match_within(p, m, left);
            if (m != 0)
                return p + first_lane(m);
            p += width, left -= width;
        }
    }
}

/*
 * The first match of byte in the len > 0 bytes from s; absent when there is
 * none. A block of up to a vector in one page takes one masked load where
 * there are masked loads. Otherwise the first vector is loaded at s when it stays in
 * the page of s, the likely case, and is else the aligned vector holding s,
 * whose bytes from s on end the page.
 */
ZU_INLINE const char *find_byte(const char *s, std::size_t len, vec byte)
{
    if constexpr (masked_moves)
        if (first_vector_in_page(s, len)) [[likely]]
            return match_within(s, eq(first_vector(s, len), byte), len);
    const char *const next = align_down(s, width) + width;
    mask m;
    std::size_t seen; // bytes of the block that m covers
    if (in_page(s, width)) [[likely]] {
        m = eq(loadu(s), byte);
        seen = width;
    } else {
        m = drop_lanes(eq(load(next - width), byte), misalignment(s, width));
        seen = static_cast<std::size_t>(next - s);
    }
    if (len <= seen) [[likely]]
        return match_within(s, m, len);
    if (m != 0) [[likely]]
        return s + first_lane(m);
    return find_from(next, len - static_cast<std::size_t>(next - s), byte);
}
