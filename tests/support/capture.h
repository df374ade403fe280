// SPDX-License-Identifier: MIT
// Captures what a piece of code writes to a file descriptor.
#ifndef ZU_TESTS_CAPTURE_H
#define ZU_TESTS_CAPTURE_H

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform.h"

namespace zu_test
{

// Runs `body` with descriptor `fd` sent to a temporary file and returns every
// byte written to it. Standard output is flushed before and after, so text
// still buffered by stdio lands where the descriptor pointed at the time.
template <class Body> std::string capture_fd(int fd, Body &&body)
{
    std::fflush(stdout);
    std::FILE *sink = scratch_file();
    if (sink == nullptr)
        throw std::runtime_error("tmpfile failed");
    const int saved = copy_fd(fd);
    if (saved < 0 || move_fd(fileno(sink), fd) < 0)
        throw std::runtime_error("cannot redirect descriptor");
    body();
    std::fflush(stdout);
    move_fd(saved, fd);
    close_fd(saved);

    std::string bytes;
    std::rewind(sink);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, sink)) > 0)
        bytes.append(chunk, got);
    std::fclose(sink);
    return bytes;
}

template <class Body> std::string capture_stdout(Body &&body)
{
    return capture_fd(1, static_cast<Body &&>(body));
}

} // namespace zu_test

#endif
