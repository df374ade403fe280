// SPDX-License-Identifier: MIT
#include "two_way.h"
#include "zu.h"

#if !ZU_EXACT
namespace
{

char *strnstr_sse2(const char *haystack, const char *needle, size_t len)
{
    return search_within<scan_sse2, edge_block<block_eq_sse2>, block_eq_sse2>(haystack, needle,
                                                                              len);
}

ZU_AVX2 char *strnstr_avx2(const char *haystack, const char *needle, size_t len)
{
    return search_within<scan_avx2, edge_block<block_eq_avx2>, block_eq_avx2>(haystack, needle,
                                                                              len);
}

ZU_AVX512 char *strnstr_avx512(const char *haystack, const char *needle, size_t len)
{
    return search_within<scan_avx512, edge_avx512, block_eq_avx512>(haystack, needle, len);
}

} // namespace
#endif

/*
 * Returns where the first occurrence of needle that lies wholly within the
 * first len bytes of haystack begins; haystack itself for an empty needle.
 * Absent when there is none or either is absent. Reads no byte of haystack
 * at or past index len, nor past its terminator.
 */
#if ZU_EXACT
char *zu_strnstr(const char *haystack, const char *needle, size_t len)
{
    return search_within(haystack, needle, len);
}
#else
ZU_DISPATCH(char *, zu_strnstr, (const char *haystack, const char *needle, size_t len),
            strnstr_sse2, strnstr_avx2, strnstr_avx512);
#endif
