// SPDX-License-Identifier: MIT
// Bytes written straight to descriptor 1 beside the report's stdio stream.
#ifndef ZU_DRIVER_IN_ORDER_H
#define ZU_DRIVER_IN_ORDER_H

#include <cstdio>

// Into a file or a pipe the stream holds its text until the buffer fills, so
// a byte written straight to descriptor 1 would overtake every line issued
// before it. Emptying the buffer first keeps the report in the order it was
// issued, as on a terminal. Called before every direct write.
inline void flush_report()
{
    std::fflush(stdout);
}

#endif
