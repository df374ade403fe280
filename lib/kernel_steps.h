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
 * The first n bytes from p, n at most width, the other lanes zero, reading
 * no other byte: where masked_moves is true only. The call is dependent, so
 * a set without masked moves, whose kernels name it only under
 * `if constexpr (masked_moves)`, never compiles it.
 */
template <class Byte> vec first_bytes(const Byte *p, std::size_t n)
{
    return load_first(p, n);
}
