#include "harness.h"

#include <cstdio>
#include <cstring>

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

std::string capture_in_file_order(procedure run)
{
    return capture_with_buffering(_IOFBF, run);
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
