// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "checks.h"
#include "harness.h"
#include "support/capture.h"
#include "transcripts.h"

namespace zu_driver_test
{
namespace
{

struct catalogue_entry {
    const char *name;
    procedure run;
    std::string (*expected)();
};

std::string nothing()
{
    return "";
}

const catalogue_entry catalogue[] = {
    {"test_str", test_str, trim_transcript},
    {"test_strtrim", test_strtrim, trim_transcript},
    {"test_strlen", test_strlen, strlen_transcript},
    {"test_strdup", test_strdup, strdup_transcript},
    {"test_strcpy", test_strcpy, strcpy_transcript},
    {"test_strncpy", test_strncpy, strncpy_transcript},
    {"test_strcat", test_strcat, strcat_transcript},
    {"test_strncat", test_strncat, strncat_transcript},
    {"test_strlcat", test_strlcat, strlcat_transcript},
    {"test_strchr", test_strchr, strchr_transcript},
    {"test_strrchr", test_strrchr, strrchr_transcript},
    {"test_strstr", test_strstr, strstr_transcript},
    {"test_strnstr", test_strnstr, strnstr_transcript},
    {"test_strcmp", test_strcmp, strcmp_transcript},
    {"test_strncmp", test_strncmp, strncmp_transcript},
    {"test_strjoin", test_strjoin, strjoin_transcript},
    {"test_strsplit", test_strsplit, strsplit_transcript},
    {"test_memory", test_memory, nothing},
    {"test_memset", test_memset, memset_transcript},
    {"test_bzero", test_bzero, bzero_transcript},
    {"test_memcpy", test_memcpy, memcpy_transcript},
    {"test_memccpy", test_memccpy, memccpy_transcript},
    {"test_memmove", test_memmove, memmove_transcript},
    {"test_memchr", test_memchr, memchr_transcript},
    {"test_memcmp", test_memcmp, memcmp_transcript},
    {"test_test", test_test, classes_group_transcript},
    {"test_atoi", test_atoi, atoi_transcript},
    {"test_isalpha", test_isalpha, isalpha_transcript},
    {"test_isdigit", test_isdigit, isdigit_transcript},
    {"test_isalnum", test_isalnum, isalnum_transcript},
    {"test_isascii", test_isascii, isascii_transcript},
    {"test_isprint", test_isprint, isprint_transcript},
    {"test_toupper", test_toupper, toupper_transcript},
    {"test_tolower", test_tolower, tolower_transcript},
    {"test_put", test_put, put_transcript},
    {"test_list", test_list, mergesort_transcript},
    {"test_lstnew", test_lstnew, lstnew_transcript},
    {"test_display_test", test_display_test, display_transcript},
    {"test_lstiter", test_lstiter, lstiter_transcript},
    {"test_mergesort", test_mergesort, mergesort_transcript},
};

// Lets test listings show the entry's name instead of its bytes.
void PrintTo(const catalogue_entry &entry, std::ostream *out)
{
    *out << entry.name;
}

std::string named_by_entry(const testing::TestParamInfo<catalogue_entry> &entry)
{
    return entry.param.name;
}

using Catalogue = testing::TestWithParam<catalogue_entry>;

TEST_P(Catalogue, PrintsItsTranscript)
{
    EXPECT_EQ(capture_in_terminal_order(GetParam().run), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, Catalogue, testing::ValuesIn(catalogue), named_by_entry);

// The checks whose output goes partly or wholly straight to descriptor 1.
const catalogue_entry direct_writers[] = {
    {"test_display_test", test_display_test, display_transcript},
    {"test_lstiter", test_lstiter, lstiter_transcript},
    {"test_mergesort", test_mergesort, mergesort_transcript},
    {"test_list", test_list, mergesort_transcript},
    {"test_put", test_put, put_transcript},
};

std::string marker_line(const catalogue_entry &entry)
{
    return std::string("-- ") + entry.name + " --\n";
}

void run_direct_writers_each_after_a_line()
{
    for (const catalogue_entry &entry : direct_writers) {
        std::fputs(marker_line(entry).c_str(), stdout);
        entry.run();
    }
}

// Each check starts while a line of its own still waits in the stdio buffer;
// through a pipe, the report reads as on a terminal all the same.
TEST(OutputOrder, ReadsAsOnATerminalThroughAPipe)
{
    std::string expected;
    for (const catalogue_entry &entry : direct_writers)
        expected += marker_line(entry) + entry.expected();
    EXPECT_EQ(capture_through_a_pipe(run_direct_writers_each_after_a_line), expected);
}

// The generator's sequence from a known seed, as the sweep should draw it.
void reseed(unsigned seed)
{
    std::srand(seed); // NOLINT(cert-msc32-c,cert-msc51-cpp)
}

int draw()
{
    return std::rand(); // NOLINT(cert-msc30-c,cert-msc50-cpp)
}

// The sweep draws three numbers for each of the eleven slots, for each of the
// 600 searched values, and finds every byte where the C library does.
TEST(MemchrSweep, DrawsItsNumbersAndAgreesSilently)
{
    constexpr unsigned seed = 2718;
    constexpr int draws = 600 * 11 * 3;
    reseed(seed);
    int32_t result = 0;
    const std::string printed = zu_test::capture_stdout([&result] { result = uf_test_memchr(); });
    const int next_after_sweep = draw();

    reseed(seed);
    for (int i = 0; i < draws; ++i)
        draw();
    EXPECT_EQ(next_after_sweep, draw());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(printed, "");
}

} // namespace
} // namespace zu_driver_test
