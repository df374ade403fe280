// SPDX-License-Identifier: MIT
#include "two_way.h"
#include "zu.h"

#if !ZU_EXACT
namespace
{

char *strstr_sse2(const char *haystack, const char *needle)
{
    return search_within<scan_sse2, edge_block<block_eq_sse2>, block_eq_sse2>(haystack, needle,
                                                                              SIZE_MAX);
}

ZU_AVX2 char *strstr_avx2(const char *haystack, const char *needle)
{
    return search_within<scan_avx2, edge_block<block_eq_avx2>, block_eq_avx2>(haystack, needle,
                                                                              SIZE_MAX);
}

ZU_AVX512 char *strstr_avx512(const char *haystack, const char *needle)
{
    return search_within<scan_avx512, edge_avx512, block_eq_avx512>(haystack, needle, SIZE_MAX);
}

} // namespace
#endif

/*
 * Returns where the first occurrence of needle begins in haystack; haystack
 * itself for an empty needle; absent when there is none or either is absent.
 * Reads no byte of haystack past its terminator.
 */
#if ZU_EXACT
char *zu_strstr(const char *haystack, const char *needle)
{
    return search_within(haystack, needle, SIZE_MAX);
}
#else
ZU_DISPATCH(char *, zu_strstr, (const char *haystack, const char *needle), strstr_sse2, strstr_avx2,
            strstr_avx512);
#endif
