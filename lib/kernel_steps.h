// SPDX-License-Identifier: MIT
/*
 * Steps that several kernels share, written once over the vocabulary of
 * fast.h and compiled with them once per instruction set (each_isa.h). No
 * include guard: each pass includes it once, inside its namespace.
 */

/* ---- Scans of one text ---------------------------------------------------- */

// The offset of the first zero byte in four consecutive vectors holding one.
inline std::size_t first_zero_of4(vec v0, vec v1, vec v2, vec v3)
{
    if constexpr (width == 16) {
        return first_set(uint64_t{zeros(v0)} | uint64_t{zeros(v1)} << 16 |
                         uint64_t{zeros(v2)} << 32 | uint64_t{zeros(v3)} << 48);
    } else {
        if (const mask m = zeros(v0); m != 0)
            return first_set(m);
        if (const mask m = zeros(v1); m != 0)
            return width + first_set(m);
        if (const mask m = zeros(v2); m != 0)
            return 2 * width + first_set(m);
        return 3 * width + first_set(zeros(v3));
    }
}

// The least of four vectors, byte by byte: zero where any of them is.
inline vec least_of4(vec v0, vec v1, vec v2, vec v3)
{
    return min(min(v0, v1), min(v2, v3));
}

/* ---- Comparisons of two texts ---------------------------------------------- */

/* ---- Copies of texts -------------------------------------------------------- */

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

// Copies n <= short_copy_max bytes, all read before the first store.
ZU_INLINE void copy_short(void *dst, const void *src, std::size_t n)
{
    auto *d = static_cast<char *>(dst);
    const auto *s = static_cast<const char *>(src);
    if (n <= 2 * width) [[likely]] {
        if (n >= width)
            copy_ends<1>(d, s, n);
        else
            copy_under_width(d, s, n);
    } else if (n <= 4 * width) {
        copy_ends<2>(d, s, n);
    } else {
        copy_ends<4>(d, s, n);
    }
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

// Copies n bytes from src to dst and returns dst; right unless dst starts
// inside [src + 1, src + n).
ZU_INLINE void *copy_forward(void *dst, const void *src, std::size_t n)
{
    if (n > short_copy_max)
        return copy_long(static_cast<char *>(dst), static_cast<const char *>(src), n);
    copy_short(dst, src, n);
    return dst;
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
    return m != 0 ? p + first_set(m) : nullptr;
}

// The first match from the aligned vector p on, left > 0 bytes of the block
// lying from p on; absent when there is none.
ZU_NEVER_INLINE const char *find_from(const char *p, std::size_t left, vec byte)
{
    for (;;) {
        if (in_page(p, 4 * width)) {
            const vec v0 = bits_xor(load(p), byte), v1 = bits_xor(load(p + width), byte);
            const vec v2 = bits_xor(load(p + 2 * width), byte);
            const vec v3 = bits_xor(load(p + 3 * width), byte);
            if (zeros(least_of4(v0, v1, v2, v3)) != 0) {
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
                return p + first_set(m);
            p += width, left -= width;
        }
    }
}

/*
 * The first match of byte in the len > 0 bytes from s; absent when there is
 * none. A block of up to a vector takes one masked load where there are
 * masked loads. Otherwise the first vector is loaded at s when it stays in
 * the page of s, the likely case, and is else the aligned vector holding s,
 * whose bytes from s on end the page.
 */
ZU_INLINE const char *find_byte(const char *s, std::size_t len, vec byte)
{
    if constexpr (masked_moves)
        if (len <= width) [[likely]]
            return match_within(s, eq(first_bytes(s, len), byte), len);
    const char *const next = align_down(s, width) + width;
    mask m;
    std::size_t seen; // bytes of the block that m covers
    if (in_page(s, width)) [[likely]] {
        m = eq(loadu(s), byte);
        seen = width;
    } else {
        m = eq(load(next - width), byte) >> misalignment(s, width);
        seen = static_cast<std::size_t>(next - s);
    }
    if (len <= seen) [[likely]]
        return match_within(s, m, len);
    if (m != 0) [[likely]]
        return s + first_set(m);
    return find_from(next, len - static_cast<std::size_t>(next - s), byte);
}
