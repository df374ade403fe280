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

// Case procedures on inputs of their own, beyond the catalogue's: chiefly the
// settled differences from the C library, which must show as disagreements.
struct case_entry {
    // GoogleTest builds the test's name from this, so it must be unique in the table and made of
    // letters and digits.
    const char *name;
    procedure run;
    // A function rather than a finished text, because some entries ask the C library for its
    // answer while the test runs.
    std::string (*expected)();
};

// Needed for text results only, since numeral_verdict adds the same line to numbers that differ.
const char *const disagreement_tail = "!!!!!!!!!!ERROR!!!!!!!!!!\n";

// A new entry here becomes a test by itself. The lambdas capture nothing, which lets them convert
// to plain function pointers.
constexpr case_entry case_entries[] = {
    {"StrchrAbove255FindsTheTerminatorOnly", [] { compare_strchr("0123456789", 309); },
     [] {
         // 309 is 256 + 53, so the C library converts it to '5' and finds 56789. The own routine
         // stops at the terminator, which prints as an empty text and not as (null).
         return "\ntest : '0123456789' et char 309\n"
                "std   function : 56789\n"
                "perso function : \n" +
                std::string(disagreement_tail);
     }},
    {"StrrchrOfMinusOneFindsTheTerminatorOnly", [] { compare_strrchr("01\xff", -1); },
     [] {
         // As a char, -1 is the byte \xff, which the C library finds at the end of the text.
         return "\ntest : '01\xff' et char -1\n"
                "std   function : \xff\n"
                "perso function : \n" +
                std::string(disagreement_tail);
     }},
    {"StrcmpTakesBytesAsSigned", [] { compare_strcmp("\xe9", "a"); },
     [] {
         // Byte \xe9 is -23 when signed, and -23 - 97 gives -120. The C library compares unsigned
         // bytes, so its answer is positive.
         return "\ntest : '\xe9' et 'a'\n" + numeral_verdict(platform_strcmp("\xe9", "a"), -120);
     }},
    {"MemcmpTakesBytesAsSigned", [] { compare_memcmp("\x80", "\x01", 1); },
     [] {
         // Signed, \x80 is -128, and -128 - 1 gives -129, a value no difference of two unsigned
         // bytes under 128 apart could reach.
         return "\ncompare : \x80 et \x01 taille 1\n" +
                numeral_verdict(platform_memcmp("\x80", "\x01", 1), -129);
     }},
    {"MemchrShowsTheLowByteOfMinusOne", [] { compare_memchr("0123456789", -1, 10); },
     [] {
         // The heading shows 255, the low byte of -1, and no digit has that value.
         return std::string("\ndans : 0123456789 recherche 255 taille 10\n"
                            "Test reussi, resultat (null)\n");
     }},
    {"MemchrSearchesTheLowByteOf300", [] { compare_memchr("0123,56789", 300, 10); },
     [] {
         // 300 - 256 is 44, the comma, so the result starts at index 4.
         return std::string("\ndans : 0123,56789 recherche 44 taille 10\n"
                            "Test reussi, resultat ,56789\n");
     }},
    {"IsalphaAnswersOneNotAMask", [] { compare_isalpha(122); },
     [] { return std::string("\ntest : 122\nTest reussi, resultat 1\n"); }},
    {"IsprintOutsideTheBytes", [] { compare_isprint(-200); },
     [] { return std::string("\ntest : -200\nTest reussi, resultat 0\n"); }},
    {"AtoiOfAnAbsentSignedNumber", [] { compare_atoi("+-12"); },
     [] { return std::string("\ntest : +-12\nTest reussi, resultat 0\n"); }},
    {"JoinWithAnAbsentText", [] { uni_strjoin(nullptr, "abcd"); },
     [] { return std::string("\nconcat : '(null)' sur 'abcd'\n(null)\n"); }},
    {"SplitOfSeparatorsOnly", [] { uni_strsplit("aaaa", 'a'); },
     [] { return std::string("\nsplit : 'aaaa' selon a\n"); }},
    {"SplitOfAnAbsentText", [] { uni_strsplit(nullptr, '+'); },
     [] { return std::string("\nsplit : '(null)' selon +\n"); }},
    {"TrimKeepsInnerBlanksAndCarriageReturns", [] { uni_strtrim(" \ra a\r\n"); },
     [] { return std::string("\ntrim : ' \ra a\r\n' \nresult : '\ra a\r'\n"); }},
    {"LstiterLeavesOneBytePiecesAlone", [] { unit_lstiter("1+22+333", '+'); },
     [] {
         // The pieces 22 and 333 get 'a' as their first byte, while the single byte 1 stays as it
         // is.
         return std::string("test pour '1+22+333' separator +\n"
                            "result (separator = ###) : \n"
                            "1###a2###a33\n\n");
     }},
    {"MergesortKeepsEqualFirstBytesInOrder", [] { unit_mergesort("3b+1+3a+2+3c", '+', cmp); },
     [] {
         // 3b, 3a and 3c count as equal, so they keep their input order behind 1 and 2.
         return std::string("test pour '3b+1+3a+2+3c' separator +\n"
                            "end result (separator = ###) : \n"
                            "1.2.3b.3a.3c\n\n");
     }},
    {"MergesortOrdersHighBytesFirst", [] { unit_mergesort("a+\xe9+b", '+', cmp); },
     [] {
         // As a signed byte \xe9 is -23, which sorts before 'a' at 97.
         return std::string("test pour 'a+\xe9+b' separator +\n"
                            "end result (separator = ###) : \n"
                            "\xe9.a.b\n\n");
     }},
    {"DisplayOfASeparatorThatDoesNotOccur", [] { display_test("1+2", '-'); },
     [] { return std::string("result (separator = ###) : \n1+2\n\n"); }},
    {"LstnewOfTheTextWithItsTerminator", [] { unit_lstnew("hey", 4); },
     [] { return std::string("fonctionne pour 'hey'\n"); }},
};

// Lets test listings show the entry's name instead of its bytes.
void PrintTo(const case_entry &entry, std::ostream *out)
{
    *out << entry.name;
}

std::string named_by_entry(const testing::TestParamInfo<case_entry> &entry)
{
    return entry.param.name;
}

using CaseProcedure = testing::TestWithParam<case_entry>;

TEST_P(CaseProcedure, PrintsItsLines)
{
    // Line buffering matters for the list cases, whose output goes partly straight to descriptor 1
    // and would otherwise overtake the stdio text.
    EXPECT_EQ(capture_in_terminal_order(GetParam().run), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(OwnInputs, CaseProcedure, testing::ValuesIn(case_entries), named_by_entry);

} // namespace
} // namespace zu_driver_test
