// SPDX-License-Identifier: MIT
// Running catalogue procedures under capture, and the answers of the C library
// that a transcript cannot know in advance.
#ifndef ZU_TESTS_DRIVER_HARNESS_H
#define ZU_TESTS_DRIVER_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace zu_driver_test
{

using procedure = void (*)();

// Standard output as on a terminal: the stdio stream is flushed at every line
// feed, so its text and the bytes the library writes straight to descriptor 1
// come out in the order they were issued.
std::string capture_in_terminal_order(procedure run);

// Standard output as into a pipe: the stdio stream is fully buffered, so its
// text comes out only when it is flushed.
std::string capture_through_a_pipe(procedure run);

// Every byte until the writing end is closed.
std::string read_all(int fd);

// What the C library's comparisons answer here. Their magnitudes depend on the
// platform and on the tool the tests run under, so they are asked, not assumed.
int32_t platform_strcmp(const char *first, const char *second);
int32_t platform_strncmp(const char *first, const char *second, size_t count);
int32_t platform_memcmp(const void *first, const void *second, size_t len);

// The lines a comparing case prints for a reference value and an own value.
std::string numeral_verdict(int32_t std_value, int32_t own_value);

} // namespace zu_driver_test

#endif
