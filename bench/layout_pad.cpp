// SPDX-License-Identifier: MIT
// ZU_BENCH_PAD bytes of code that never runs: where it is linked, the code
// after it lies that many bytes further on (see CMakeLists.txt).
#define ZU_BENCH_TEXT(bytes) ".text\n.fill " #bytes ", 1, 0xcc\n"
#define ZU_BENCH_FILL(bytes) ZU_BENCH_TEXT(bytes)
asm(ZU_BENCH_FILL(ZU_BENCH_PAD));
