// SPDX-License-Identifier: MIT
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "checks.h"
#include "harness.h"

namespace zu_driver_test
{
namespace
{

// One call of a reporting function and the exact bytes it must print.
struct reporter_case {
    const char *name;
    procedure run;
    // A plain text is enough here, because no expected line depends on what the C library answers.
    const char *expected;
};

// Two texts with the same bytes at different addresses.
const char same_bytes_first[] = "0123";
// Two equal literals may share one address, but two named arrays cannot. The SameBytesElsewhere
// entry thus passes only if the contents are compared, not the pointers.
const char same_bytes_second[] = "0123";

// Texts agree when both are absent or their bytes match, and one absent side is a disagreement
// that prints as (null). The number entries go to both ends of the 32-bit range, where a
// subtraction in place of a comparison would overflow.
constexpr reporter_case reporter_cases[] = {
    {"EqualTexts", [] { print_result("56789", "56789"); }, "Test reussi, resultat 56789\n"},
    {"SameBytesElsewhere", [] { print_result(same_bytes_first, same_bytes_second); },
     "Test reussi, resultat 0123\n"},
    {"EmptyTexts", [] { print_result("", ""); }, "Test reussi, resultat \n"},
    {"BothAbsent", [] { print_result(nullptr, nullptr); }, "Test reussi, resultat (null)\n"},
    {"OwnAbsent", [] { print_result("abc", nullptr); },
     "std   function : abc\nperso function : (null)\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"ReferenceAbsent", [] { print_result(nullptr, "abc"); },
     "std   function : (null)\nperso function : abc\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"CaseDiffers", [] { print_result("abc", "ABC"); },
     "std   function : abc\nperso function : ABC\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"OwnLonger", [] { print_result("abc", "abcd"); },
     "std   function : abc\nperso function : abcd\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"EqualNegatives", [] { print_result_int(-1, -1); }, "Test reussi, resultat -1\n"},
    {"Zero", [] { print_result_int(0, 0); }, "Test reussi, resultat 0\n"},
    {"ZeroAgainstOne", [] { print_result_int(0, 1); },
     "std   function : 0\nperso function : 1\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"Extremes", [] { print_result_int(INT32_MIN, INT32_MAX); },
     "std   function : -2147483648\nperso function : 2147483647\n!!!!!!!!!!ERROR!!!!!!!!!!\n"},
    {"EqualMinimum", [] { print_result_int(INT32_MIN, INT32_MIN); },
     "Test reussi, resultat -2147483648\n"},
};

// Lets test listings show the entry's name instead of its bytes.
void PrintTo(const reporter_case &entry, std::ostream *out)
{
    *out << entry.name;
}

// Without this generator GoogleTest would number the tests, and their names would shift whenever
// an entry is inserted.
std::string named_by_entry(const testing::TestParamInfo<reporter_case> &entry)
{
    return entry.param.name;
}

using Reporter = testing::TestWithParam<reporter_case>;

TEST_P(Reporter, PrintsTheVerdict)
{
    // The captured side is a std::string, so the comparison is by content and includes the final
    // line feed.
    EXPECT_EQ(capture_in_terminal_order(GetParam().run), GetParam().expected);
}

// ValuesIn takes the whole array, so no count has to be kept in step with the table.
INSTANTIATE_TEST_SUITE_P(Verdicts, Reporter, testing::ValuesIn(reporter_cases), named_by_entry);

} // namespace
} // namespace zu_driver_test
