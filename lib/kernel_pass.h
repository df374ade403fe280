// SPDX-License-Identifier: MIT
/*
 * One pass of each_isa.h: the shared steps, the family's own steps if it
 * names any, and the routine file's kernels, compiled inside the namespace
 * and target region of one instruction set. No include guard: each_isa.h
 * includes it once per set.
 */
#include "kernel_steps.h" // NOLINT(readability-duplicate-include): once a pass
#ifdef ZU_FAMILY_STEPS
#include ZU_FAMILY_STEPS // NOLINT(bugprone-suspicious-include,readability-duplicate-include)
#endif
#include ZU_KERNELS // NOLINT(bugprone-suspicious-include,readability-duplicate-include)
