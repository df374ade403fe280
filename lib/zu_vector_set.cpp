// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

/*
 * The versions the routines of this process run, as the load-time choice
 * took them: "avx512", "avx2", "sse2" or "neon" for the kernels of that
 * set, "bytes" for the byte loops (a processor without vector set, or a
 * build that keeps only them), "bytes (valgrind)" under valgrind. A static
 * text, never absent.
 */
const char *zu_vector_set(void)
{
#if ZU_EXACT
    return "bytes";
#else
    switch (chosen_set()) {
    case vector_set::avx512:
        return "avx512";
    case vector_set::avx2:
        return "avx2";
    case vector_set::sse2:
        return "sse2";
    case vector_set::neon:
        return "neon";
    case vector_set::bytes_under_valgrind:
        return "bytes (valgrind)";
    case vector_set::bytes:
        break;
    }
    return "bytes";
#endif
}
