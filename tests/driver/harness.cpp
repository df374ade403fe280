// SPDX-License-Identifier: MIT
#include "harness.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/capture.h"

namespace zu_driver_test
{

namespace
{

// Called through pointers the compiler cannot see through, so that the C
// library answers and not the compiler's own evaluation of constant texts.
int (*const volatile std_strcmp)(const char *, const char *) = std::strcmp;
int (*const volatile std_strncmp)(const char *, const char *, size_t) = std::strncmp;
int (*const volatile std_memcmp)(const void *, const void *, size_t) = std::memcmp;

// setvbuf is meant for a stream nothing has gone through yet: glibc keeps the
// write position the previous mode set up, and goes on buffering line feeds
// the old way. Repositioning first (the capture's sink is a regular file)
// leaves the stream neither reading nor writing, so its next write starts
// afresh in the chosen mode.
void buffer_stdout(int mode)
{
    std::fseek(stdout, 0, SEEK_CUR);
    std::setvbuf(stdout, nullptr, mode, BUFSIZ);
}

std::string capture_with_buffering(int mode, procedure run)
{
    return zu_test::capture_stdout([mode, run] {
        buffer_stdout(mode);
        run();
    });
}

} // namespace

std::string capture_in_terminal_order(procedure run)
{
    return capture_with_buffering(_IOLBF, run);
}

std::string capture_through_a_pipe(procedure run)
{
    // A pipe cannot be repositioned, so the mode is chosen on a scratch file.
    zu_test::capture_stdout([] { buffer_stdout(_IOFBF); });

    int ends[2];
    if (!zu_test::open_pipe(ends))
        throw std::runtime_error("pipe failed");
    std::string bytes;
    // Read while the procedure writes, so that no amount of output can fill
    // the pipe and stall it.
    std::thread reader([&bytes, &ends] { bytes = read_all(ends[0]); });
    std::fflush(stdout);
    const int saved = zu_test::copy_fd(1);
    zu_test::move_fd(ends[1], 1);
    zu_test::close_fd(ends[1]);
    run();
    std::fflush(stdout);
    zu_test::move_fd(saved, 1);
    zu_test::close_fd(saved);
    reader.join();
    zu_test::close_fd(ends[0]);
    return bytes;
}

std::string read_all(int fd)
{
    std::string bytes;
    char chunk[4096];
    zu_test::io_count got = 0;
    while ((got = zu_test::read_fd(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

int32_t platform_strcmp(const char *first, const char *second)
{
    return std_strcmp(first, second);
}

int32_t platform_strncmp(const char *first, const char *second, size_t count)
{
    return std_strncmp(first, second, count);
}

int32_t platform_memcmp(const void *first, const void *second, size_t len)
{
    return std_memcmp(first, second, len);
}

std::string numeral_verdict(int32_t std_value, int32_t own_value)
{
    const std::string std_numeral = std::to_string(std_value);
    const std::string own_numeral = std::to_string(own_value);
    if (std_value == own_value)
        return "Test reussi, resultat " + std_numeral + "\n";
    return "std   function : " + std_numeral + "\nperso function : " + own_numeral +
           "\n!!!!!!!!!!ERROR!!!!!!!!!!\n";
}

} // namespace zu_driver_test
