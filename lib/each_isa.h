// SPDX-License-Identifier: MIT
/*
 * Compiles the kernels of the routine file named by ZU_KERNELS, with the
 * shared steps of kernel_steps.h, once per vector instruction set of the
 * target (SSE2, AVX2 and AVX-512 on x86-64, SSE2 on 32-bit x86, NEON on
 * 64-bit Arm): each time inside the set's namespace and target region (see
 * fast.h), through kernel_pass.h. The routine file holds its kernels under `#ifdef ZU_KERNEL_PASS`
 * and includes nothing there. A family of routines may keep steps of its
 * own in a header named by ZU_FAMILY_STEPS, under `#ifdef ZU_KERNEL_PASS`
 * there too, which is then compiled in each pass before the kernels. No
 * include guard: every routine file includes it once.
 */
#if !ZU_EXACT
#define ZU_KERNEL_PASS 1
namespace
{

#ifdef ZU_X86

ZU_TARGET_BEGIN(ZU_SSE2_FEATURES)
namespace sse2
{
#include "kernel_pass.h" // NOLINT(readability-duplicate-include): once a set
} // namespace sse2
ZU_TARGET_END

#ifdef __x86_64__

ZU_TARGET_BEGIN(ZU_AVX2_FEATURES)
namespace avx2
{
#include "kernel_pass.h" // NOLINT(readability-duplicate-include): once a set
} // namespace avx2
ZU_TARGET_END

ZU_TARGET_BEGIN(ZU_AVX512_FEATURES)
namespace avx512
{
#include "kernel_pass.h" // NOLINT(readability-duplicate-include): once a set
} // namespace avx512
ZU_TARGET_END
#endif /* __x86_64__ */

#else                    /* ZU_NEON */

namespace neon
{
#include "kernel_pass.h" // NOLINT(readability-duplicate-include): once a set
} // namespace neon

#endif /* ZU_NEON */

} // namespace
#undef ZU_KERNEL_PASS
#endif
