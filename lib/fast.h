/*
 * The vocabulary of the fast routines: vector scans that read whole aligned
 * chunks, chosen once at load time for the processor at hand.
 *
 * An aligned load of 16, 32 or 64 bytes never crosses a page boundary, so a
 * scan may read the whole chunk that holds the start of its input and the
 * whole chunk that holds its end without touching a page the input does not
 * touch. The bytes outside the input only enter masks that are shifted or cut
 * away, never a result. Unaligned loads are made only where the bytes they
 * cover are known to lie inside the input.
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
#if !defined(ZU_EXACT) && !defined(__x86_64__)
#define ZU_EXACT 1
#endif
#ifndef ZU_EXACT
#define ZU_EXACT 0
#endif

#if !ZU_EXACT
#include <immintrin.h>

/* Test builds cap the versions the dispatch may pick: 1 SSE2, 2 AVX2, 3 all. */
#ifndef ZU_ISA_LEVEL
#define ZU_ISA_LEVEL 3
#endif

#define ZU_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#define ZU_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2")))

/*
 * Defines the public routine `name` as the best of three versions for this
 * processor, picked once when the library is loaded (an indirect function):
 * `sse2` runs on every x86-64, `avx2` and `avx512` where the processor has
 * those instructions. The versions share the routine's type.
 */
#define ZU_DISPATCH(ret, name, params, sse2, avx2, avx512)                                         \
    /* The label gives the resolver a plain name that both compilers find. */                      \
    static decltype(&(sse2)) resolve_##name() __asm__("resolve_" #name);                           \
    [[maybe_unused]] static decltype(&(sse2)) resolve_##name()                                     \
    {                                                                                              \
        __builtin_cpu_init();                                                                      \
        if (ZU_ISA_LEVEL >= 3 && __builtin_cpu_supports("avx512bw") &&                             \
            __builtin_cpu_supports("avx512vl"))                                                    \
            return avx512;                                                                         \
        if (ZU_ISA_LEVEL >= 2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) \
            return avx2;                                                                           \
        return sse2;                                                                               \
    }                                                                                              \
    extern "C" __attribute__((ifunc("resolve_" #name))) ret name params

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
    return static_cast<unsigned>(__builtin_ctzll(mask));
}

inline unsigned last_set(uint32_t mask)
{
    return 31u - static_cast<unsigned>(__builtin_clz(mask));
}

inline unsigned last_set(uint64_t mask)
{
    return 63u - static_cast<unsigned>(__builtin_clzll(mask));
}

// Masks of the bytes of one aligned chunk equal to a byte, one bit a byte.

inline uint32_t eq_mask16(const char *chunk, __m128i byte)
{
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i *>(chunk));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte)));
}

ZU_AVX2 inline uint32_t eq_mask32(const char *chunk, __m256i byte)
{
    const __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i *>(chunk));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, byte)));
}

ZU_AVX512 inline uint64_t eq_mask64(const char *chunk, __m512i byte)
{
    return _mm512_cmpeq_epi8_mask(_mm512_load_si512(chunk), byte);
}

} // namespace

#endif /* !ZU_EXACT */

#endif /* ZU_FAST_H */
