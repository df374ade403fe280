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
