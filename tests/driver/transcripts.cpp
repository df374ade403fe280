// SPDX-License-Identifier: MIT
#include "transcripts.h"

#include "harness.h"

namespace zu_driver_test
{

// The catalogue expects this text from both test_str and test_strtrim, so a change must fit the
// two procedures.
std::string trim_transcript()
{
    // Spaces, tabs and line feeds go from both ends. A text of blanks only becomes the empty text,
    // while an absent text stays absent, and the quotes make the two results distinguishable.
    return "\n@@@@@@@@@@@@@TEST strtrim\n"
           "\ntrim : '  \t\n  aaaa \t\n   ' \n"
           "result : 'aaaa'\n"
           "\ntrim : ' \t  aaaa' \n"
           "result : 'aaaa'\n"
           "\ntrim : 'aaaa  \t   ' \n"
           "result : 'aaaa'\n"
           "\ntrim : '  \t\t\t   ' \n"
           "result : ''\n"
           "\ntrim : '' \n"
           "result : ''\n"
           "\ntrim : '(null)' \n"
           "result : '(null)'\n";
}

// The length is printed as a number, so both sides must give the same count for the verdict to
// read as a success.
std::string strlen_transcript()
{
    // The second text counts 4 + 1 + 5 = 10, as its line feed is one character. That same line
    // feed splits the printed heading over two lines.
    return "\n@@@@@@@@@@@@@TEST STRLEN\n"
           "\ntest : 0123456789\n"
           "Test reussi, resultat 10\n"
           "\ntest : 0123\n56789\n"
           "Test reussi, resultat 10\n"
           "\ntest : \n"
           "Test reussi, resultat 0\n";
}

// The verdict shows the copy's contents, never its address.
std::string strdup_transcript()
{
    // The copy of an empty text is an empty text and not an absent one, so nothing follows the
    // space after "resultat". That trailing space has to stay.
    return "\n@@@@@@@@@@@@@TEST STRDUP\n"
           "\ntest : '0123456789'\n"
           "Test reussi, resultat 0123456789\n"
           "\ntest : ''\n"
           "Test reussi, resultat \n";
}

// These cases print no heading of their own, so only the order of the lines ties a verdict to its
// input.
std::string strcpy_transcript()
{
    // The ten digits come first, then the empty text.
    return "\n@@@@@@@@@@@@@TEST strcpy\n"
           "Test reussi, resultat 0123456789\n"
           "Test reussi, resultat \n";
}

// The buffers start zero-filled, so bytes a copy leaves alone read as the end
// of the text.
std::string strncpy_transcript()
{
    // Count 5 copies no terminator, and count 10 copies exactly the digits without one. Both
    // results end correctly only because of the zero-filled room. Count 0 leaves the buffer
    // reading as empty.
    return "\n@@@@@@@@@@@@@TEST strncpy\n"
           "\ncopie : '0123456789' sur 0 char\n"
           "Test reussi, resultat \n"
           "\ncopie : '0123456789' sur 5 char\n"
           "Test reussi, resultat 01234\n"
           "\ncopie : '0123456789' sur 15 char\n"
           "Test reussi, resultat 0123456789\n"
           "\ncopie : '0123456789' sur 10 char\n"
           "Test reussi, resultat 0123456789\n"
           "\ncopie : '' sur 1 char\n"
           "Test reussi, resultat \n";
}

// An absent left text leaves both buffers as the empty text.
std::string strcat_transcript()
{
    // The heading still shows (null) for the absent left text, though the result is just the right
    // one. An empty text on either side adds nothing.
    return "\n@@@@@@@@@@@@@TEST STRCAT\n"
           "\nconcat : '0123456789' puis 'abcd'\n"
           "Test reussi, resultat 0123456789abcd\n"
           "\nconcat : '(null)' puis 'abcd'\n"
           "Test reussi, resultat abcd\n"
           "\nconcat : '0123456789' puis ''\n"
           "Test reussi, resultat 0123456789\n"
           "\nconcat : '' puis 'abcd'\n"
           "Test reussi, resultat abcd\n"
           "\nconcat : '' puis ''\n"
           "Test reussi, resultat \n";
}

// The count limits how much of the right text is appended, not the length of the whole result.
std::string strncat_transcript()
{
    // Count 2 appends "ab" only. Count 7 goes past the four letters and stops at their terminator,
    // which gives the same text as count 4, and count 0 appends nothing.
    return "\n@@@@@@@@@@@@@TEST strncat\n"
           "\nconcat : '0123456789' sur 'abcd' pour 2 char\n"
           "Test reussi, resultat 0123456789ab\n"
           "\nconcat : '0123456789' sur 'abcd' pour 7 char\n"
           "Test reussi, resultat 0123456789abcd\n"
           "\nconcat : '0123456789' sur 'abcd' pour 4 char\n"
           "Test reussi, resultat 0123456789abcd\n"
           "\nconcat : '0123456789' sur 'abcd' pour 0 char\n"
           "Test reussi, resultat 0123456789\n"
           "\nconcat : '(null)' sur 'abcd' pour 5 char\n"
           "Test reussi, resultat abcd\n"
           "\nconcat : '0123456789' sur '' pour 1 char\n"
           "Test reussi, resultat 0123456789\n"
           "\nconcat : '' sur 'abcd' pour 5 char\n"
           "Test reussi, resultat abcd\n"
           "\nconcat : '' sur '' pour 5 char\n"
           "Test reussi, resultat \n";
}

// The number is the length the routine tried to build: the smaller of the size and the left
// length, plus the right length.
std::string strlcat_transcript()
{
    // Size 5 gives 5 + 10 = 15 and size 10 gives 10 + 10 = 20, both with the buffer untouched for
    // lack of room. Size 20 leaves 20 - 10 - 1 = 9 places, so the text ends at 8 with 19
    // characters. Size 0 counts the left text as 0, hence 0 for 'aaaa' and '' but 4 with size 6.
    return "\n@@@@@@@@@@@@@TEST STRLCAT\n"
           "\ntest : '0123456789' et '0123456789' sur 5 char\n"
           "std  : 0123456789\n"
           "Test reussi, resultat 15\n"
           "\ntest : '0123456789' et '0123456789' sur 10 char\n"
           "std  : 0123456789\n"
           "Test reussi, resultat 20\n"
           "\ntest : '0123456789' et '0123456789' sur 20 char\n"
           "std  : 0123456789012345678\n"
           "Test reussi, resultat 20\n"
           "\ntest : '0123456789' et '0123' sur 6 char\n"
           "std  : 0123456789\n"
           "Test reussi, resultat 10\n"
           "\ntest : '' et 'aaa' sur 0 char\n"
           "std  : \n"
           "Test reussi, resultat 3\n"
           "\ntest : 'aaaa' et '' sur 0 char\n"
           "std  : aaaa\n"
           "Test reussi, resultat 0\n"
           "\ntest : 'aaaa' et '' sur 6 char\n"
           "std  : aaaa\n"
           "Test reussi, resultat 4\n"
           "\ntest : '' et '' sur 6 char\n"
           "std  : \n"
           "Test reussi, resultat 0\n"
           "\ntest : '' et '' sur 0 char\n"
           "std  : \n"
           "Test reussi, resultat 0\n";
}

// An empty result means the terminator was found, and (null) means nothing was.
std::string strchr_transcript()
{
    // 53 is '5', at index 5. 256 has a zero low byte, so the C library looks for the terminator
    // just as it does for 0, and the own routine agrees here. 97 is 'a', which does not occur.
    return "\n@@@@@@@@@@@@@TEST STRCHR\n"
           "\ntest : '0123456789' et char 53\n"
           "Test reussi, resultat 56789\n"
           "\ntest : '0123456789' et char 53\n"
           "Test reussi, resultat 56789\n"
           "\ntest : '0123456789' et char 256\n"
           "Test reussi, resultat \n"
           "\ntest : '0123456789' et char 97\n"
           "Test reussi, resultat (null)\n"
           "\ntest : '0123456789' et char 0\n"
           "Test reussi, resultat \n"
           "\ntest : '' et char 55\n"
           "Test reussi, resultat (null)\n";
}

// Same reading of results as for strchr, but the last occurrence counts.
std::string strrchr_transcript()
{
    // '0153456789' holds '5' at indexes 2 and 5, and the answer starts at the later one; the first
    // would have printed 53456789. 48 is '0', found at index 0, so the whole text comes back.
    return "\n@@@@@@@@@@@@@TEST STRRCHR\n"
           "\ntest : '0123456789' et char 53\n"
           "Test reussi, resultat 56789\n"
           "\ntest : '0153456789' et char 53\n"
           "Test reussi, resultat 56789\n"
           "\ntest : '0123456789' et char 48\n"
           "Test reussi, resultat 0123456789\n"
           "\ntest : '0123456789' et char 256\n"
           "Test reussi, resultat \n"
           "\ntest : '0123456789' et char 97\n"
           "Test reussi, resultat (null)\n"
           "\ntest : '0123456789' et char 0\n"
           "Test reussi, resultat \n"
           "\ntest : '' et char 55\n"
           "Test reussi, resultat (null)\n";
}

// The result is the text from the match onwards, not the part that was sought.
std::string strstr_transcript()
{
    // An empty needle matches at the very start, even in an empty text, where the result prints as
    // nothing. Any other needle in an empty text gives (null).
    return "\n@@@@@@@@@@@@@TEST STRSTR\n"
           "\nrecherche de '123' dans '0123456789'\n"
           "Test reussi, resultat 123456789\n"
           "\nrecherche de '567' dans '0123456789'\n"
           "Test reussi, resultat 56789\n"
           "\nrecherche de 'aaa' dans '0123456789'\n"
           "Test reussi, resultat (null)\n"
           "\nrecherche de '' dans '0123456789'\n"
           "Test reussi, resultat 0123456789\n"
           "\nrecherche de '' dans ''\n"
           "Test reussi, resultat \n"
           "\nrecherche de 'aaa' dans ''\n"
           "Test reussi, resultat (null)\n";
}

// A match counts only if it lies wholly within the given number of characters.
std::string strnstr_transcript()
{
    // '123' covers indexes 1 to 3, so it fits in 5 characters but not in 2. The limit does not
    // shorten the result, which runs to the end of the text.
    return "\n@@@@@@@@@@@@@TEST STRNSTR\n"
           "\nrecherche de '123' dans '0123456789' sur 5\n"
           "Test reussi, resultat 123456789\n"
           "\nrecherche de '123' dans '0123456789' sur 2\n"
           "Test reussi, resultat (null)\n"
           "\nrecherche de 'aaa' dans '0123456789' sur 3\n"
           "Test reussi, resultat (null)\n"
           "\nrecherche de '' dans '0123456789' sur 5\n"
           "Test reussi, resultat 0123456789\n"
           "\nrecherche de '' dans '' sur 2\n"
           "Test reussi, resultat \n"
           "\nrecherche de 'aaa' dans '' sur 3\n"
           "Test reussi, resultat (null)\n";
}

// Equal texts give 0 everywhere; for the others the own value comes from the
// table and the reference's from the C library.
std::string strcmp_transcript()
{
    // The own value is the difference of the first bytes that differ. At index 8 that is 56 - 57 =
    // -1. Against the longer text the terminator meets '0', so 0 - 48 = -48, and an empty text
    // against 'a' gives 0 - 97 = -97.
    return "\n@@@@@@@@@@@@@TEST STRCMP\n"
           "\ntest : '0123456789' et '0123456789'\n"
           "Test reussi, resultat 0\n"
           "\ntest : '0123456789' et '0123456799'\n" +
           numeral_verdict(platform_strcmp("0123456789", "0123456799"), -1) +
           "\ntest : '0123456789' et '01234567890'\n" +
           numeral_verdict(platform_strcmp("0123456789", "01234567890"), -48) +
           "\ntest : '0123456789' et '123456789'\n" +
           numeral_verdict(platform_strcmp("0123456789", "123456789"), -1) +
           "\ntest : '' et 'aaa'\n" + numeral_verdict(platform_strcmp("", "aaa"), -97) +
           "\ntest : 'aaaa' et ''\n" + numeral_verdict(platform_strcmp("aaaa", ""), 97) +
           "\ntest : '' et ''\n"
           "Test reussi, resultat 0\n";
}

// Fixed success lines stand where the compared parts are equal, and numeral_verdict is used where
// the C library may answer with another magnitude.
std::string strncmp_transcript()
{
    // The texts ending in 89 and 99 differ at index 8, so count 5 sees no difference while 10 and
    // 20 do. Against '0123' the character '4' meets the terminator at index 4, which gives 52 - 0
    // = 52. Count 0 compares nothing and gives 0.
    return "\n@@@@@@@@@@@@@TEST STRNCMP\n"
           "\ntest : '0123456789' et '0123456789' sur 5 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : '0123456789' et '0123456789' sur 10 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : '0123456789' et '0123456789' sur 20 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : '0123456789' et '0123456799' sur 5 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : '0123456789' et '0123456799' sur 10 char\n" +
           numeral_verdict(platform_strncmp("0123456789", "0123456799", 10), -1) +
           "\ntest : '0123456789' et '0123456799' sur 20 char\n" +
           numeral_verdict(platform_strncmp("0123456789", "0123456799", 20), -1) +
           "\ntest : '0123456789' et '0123' sur 6 char\n" +
           numeral_verdict(platform_strncmp("0123456789", "0123", 6), 52) +
           "\ntest : '' et 'aaa' sur 0 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : 'aaaa' et '' sur 0 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : 'aaaa' et '' sur 6 char\n" +
           numeral_verdict(platform_strncmp("aaaa", "", 6), 97) +
           "\ntest : '' et '' sur 6 char\n"
           "Test reussi, resultat 0\n"
           "\ntest : '' et '' sur 0 char\n"
           "Test reussi, resultat 0\n";
}

// There is no reference value to compare with here, so the joined text is printed without a
// verdict.
std::string strjoin_transcript()
{
    // Joining with an empty text yields a plain copy of the first one.
    return "\n@@@@@@@@@@@@@TEST strjoin\n"
           "\nconcat : '0123456789' sur 'abcd'\n"
           "0123456789abcd\n"
           "\nconcat : '0123456789' sur ''\n"
           "0123456789\n";
}

// Each piece is followed by # and a line feed, which makes its end visible.
std::string strsplit_transcript()
{
    // A separator at the end or at the start produces no empty piece: the first two cases print
    // the same five pieces, and '*hello' gives only hello. Without any separator the whole text is
    // one piece.
    return "\n@@@@@@@@@@@@@TEST strsplit\n"
           "\nsplit : '01a23a45a67a89' selon a\n"
           "01#\n23#\n45#\n67#\n89#\n"
           "\nsplit : '01a23a45a67a89a' selon a\n"
           "01#\n23#\n45#\n67#\n89#\n"
           "\nsplit : '0123456789' selon a\n"
           "0123456789#\n"
           "\nsplit : '*hello' selon *\n"
           "hello#\n";
}

// Lengths past the fixture's ten characters land in zero-filled room, so the
// case with length 20 fills twenty characters.
std::string memset_transcript()
{
    // The zeros are digit characters and not zero bytes, so a shorter fill stays visible: the last
    // case sets five characters and leaves five as they were.
    return "\n@@@@@@@@@@@@@TEST memset\n"
           "\ntest : 0000000000 \n"
           "Test reussi, resultat 1111111111\n"
           "\ntest : 0000000000 \n"
           "Test reussi, resultat 11111111111111111111\n"
           "\ntest : 0000000000 \n"
           "Test reussi, resultat 1111111111\n"
           "\ntest : 0000000000 \n"
           "Test reussi, resultat 1111100000\n";
}

// The text ends at its first zero byte, so the output shows that the block's start was cleared and
// not how far the clearing went.
std::string bzero_transcript()
{
    // The fixture is ten '0' digits, which would still be printed if the first byte were left
    // alone.
    return "\n@@@@@@@@@@@@@TEST bzero\n"
           "\ntest : 0000000000\n"
           "Test reussi, resultat \n"
           "\ntest : 0000000000\n"
           "Test reussi, resultat \n"
           "\ntest : 0000000000\n"
           "Test reussi, resultat \n"
           "\ntest : 0000000000\n"
           "Test reussi, resultat \n";
}

// With length 20 the source's room past its ten letters is zero bytes.
std::string memcpy_transcript()
{
    // The source is named first and the destination second. Length 5 replaces half of the digits
    // and leaves the other five in place.
    return "\n@@@@@@@@@@@@@TEST memcpy\n"
           "\ncpy : aaaaaaaaaa sur 0000000000 sur 10\n"
           "Test reussi, resultat aaaaaaaaaa\n"
           "\ncpy : aaaaaaaaaa sur 0000000000 sur 5\n"
           "Test reussi, resultat aaaaa00000\n"
           "\ncpy : aaaaaaaaaa sur 0000000000 sur 20\n"
           "Test reussi, resultat aaaaaaaaaa\n";
}

// Every case has two verdicts: the returned position first, then the destination's contents.
std::string memccpy_transcript()
{
    // 98 is 'b', at index 5, so six bytes are copied and the returned position is index 6, where
    // 0000 remains. Length 3 ends before the 'b' and gives (null). 99 does not occur, so all ten
    // bytes are copied and the position is again (null).
    return "\n@@@@@@@@@@@@@TEST memccpy\n"
           "\ncpy : aaaaabaaaa sur 0000000000 sur 10 fin 98\n"
           "Test reussi, resultat 0000\n"
           "Test reussi, resultat aaaaab0000\n"
           "\ncpy : aaaaabaaaa sur 0000000000 sur 3 fin 98\n"
           "Test reussi, resultat (null)\n"
           "Test reussi, resultat aaa0000000\n"
           "\ncpy : aaaaabaaaa sur 0000000000 sur 10 fin 99\n"
           "Test reussi, resultat (null)\n"
           "Test reussi, resultat aaaaabaaaa\n";
}

// The destination's contents are what the verdict prints.
std::string memmove_transcript()
{
    // The second case swaps the letters and the digits, so each block's contents are seen
    // replacing the other's.
    return "\n@@@@@@@@@@@@@TEST memmove\n"
           "\ncpy : aaaaaaaaaa sur 0000000000 sur 10\n"
           "Test reussi, resultat aaaaaaaaaa\n"
           "\ncpy : 0000000000 sur aaaaaaaaaa sur 10\n"
           "Test reussi, resultat 0000000000\n";
}

// The random sweep after the three cases agrees everywhere and adds nothing.
std::string memchr_transcript()
{
    // 53 is '5', at index 5, which a length of 10 reaches and a length of 3 does not. 112 is 'p',
    // which is not among the digits.
    return "\n@@@@@@@@@@@@@TEST memchr\n"
           "\ndans : 0123456789 recherche 53 taille 10\n"
           "Test reussi, resultat 56789\n"
           "\ndans : 0123456789 recherche 112 taille 10\n"
           "Test reussi, resultat (null)\n"
           "\ndans : 0123456789 recherche 53 taille 3\n"
           "Test reussi, resultat (null)\n";
}

// Only the differing case needs the C library's answer, since equal blocks give 0 on every
// platform.
std::string memcmp_transcript()
{
    // The blocks differ at index 7, where '7' is 55 and '.' is 46, so the own value is 9. Length 4
    // ends before that point and gives 0.
    return "\n@@@@@@@@@@@@@TEST memcmp\n"
           "\ncompare : 0123456789 et 0123456789 taille 10\n"
           "Test reussi, resultat 0\n"
           "\ncompare : 0123456789 et 0123456.89 taille 10\n" +
           numeral_verdict(platform_memcmp("0123456789", "0123456.89", 10), 9) +
           "\ncompare : 0123456789 et 0123456.89 taille 4\n"
           "Test reussi, resultat 0\n"
           "\ncompare : 0123456789 et 0123456789 taille 10\n"
           "Test reussi, resultat 0\n";
}

// Some inputs contain line feeds, so their headings run over two lines.
std::string atoi_transcript()
{
    // Leading blanks, a line feed among them, are skipped and one sign is accepted. Reading stops
    // at the first character that is not a digit: '123asdf' gives 123, '0123' followed by a line
    // feed gives 123, and 'asdf123' gives 0, as does the empty text.
    return "\n@@@@@@@@@@@@@TEST atoi\n"
           "\ntest : 0123\n"
           "Test reussi, resultat 123\n"
           "\ntest : \n -123\n"
           "Test reussi, resultat -123\n"
           "\ntest : -123\n"
           "Test reussi, resultat -123\n"
           "\ntest : +123\n"
           "Test reussi, resultat 123\n"
           "\ntest : asdf123\n"
           "Test reussi, resultat 0\n"
           "\ntest : 123asdf\n"
           "Test reussi, resultat 123\n"
           "\ntest :       1234\n"
           "Test reussi, resultat 1234\n"
           "\ntest : 0123\n56789\n"
           "Test reussi, resultat 123\n"
           "\ntest : \n"
           "Test reussi, resultat 0\n";
}

// A positive answer is expected as exactly 1, not as just some nonzero value.
std::string isalpha_transcript()
{
    // The letters are tested at their edges: 65 and 90, 97 and 122. 64 lies just below 'A' and 49
    // is a digit. 256 must not be cut down to a byte.
    return "\n@@@@@@@@@@@@@TEST isalpha\n"
           "\ntest : 97\nTest reussi, resultat 1\n"
           "\ntest : 65\nTest reussi, resultat 1\n"
           "\ntest : 122\nTest reussi, resultat 1\n"
           "\ntest : 90\nTest reussi, resultat 1\n"
           "\ntest : 49\nTest reussi, resultat 0\n"
           "\ntest : 64\nTest reussi, resultat 0\n"
           "\ntest : 0\nTest reussi, resultat 0\n"
           "\ntest : -1\nTest reussi, resultat 0\n"
           "\ntest : 256\nTest reussi, resultat 0\n";
}

std::string isdigit_transcript()
{
    // 48 and 57 are '0' and '9', the two ends of the accepted range.
    return "\n@@@@@@@@@@@@@TEST isdigit\n"
           "\ntest : 48\nTest reussi, resultat 1\n"
           "\ntest : 57\nTest reussi, resultat 1\n"
           "\ntest : 90\nTest reussi, resultat 0\n"
           "\ntest : 64\nTest reussi, resultat 0\n"
           "\ntest : 0\nTest reussi, resultat 0\n"
           "\ntest : -1\nTest reussi, resultat 0\n"
           "\ntest : 256\nTest reussi, resultat 0\n";
}

std::string isalnum_transcript()
{
    // 49 is a digit and 90 a letter, one from each accepted group, while 64 belongs to neither.
    return "\n@@@@@@@@@@@@@TEST isalnum\n"
           "\ntest : 49\nTest reussi, resultat 1\n"
           "\ntest : 90\nTest reussi, resultat 1\n"
           "\ntest : 64\nTest reussi, resultat 0\n"
           "\ntest : 0\nTest reussi, resultat 0\n"
           "\ntest : -1\nTest reussi, resultat 0\n"
           "\ntest : 256\nTest reussi, resultat 0\n";
}

std::string isascii_transcript()
{
    // The range is 0 to 127 inclusive, so -1 and 128 are the nearest values outside it.
    return "\n@@@@@@@@@@@@@TEST isascii\n"
           "\ntest : -1\nTest reussi, resultat 0\n"
           "\ntest : 0\nTest reussi, resultat 1\n"
           "\ntest : 127\nTest reussi, resultat 1\n"
           "\ntest : 128\nTest reussi, resultat 0\n";
}

std::string isprint_transcript()
{
    // 32 is the space, which counts as printable, and 126 is the last printable value. Their outer
    // neighbours 31 and 127 are control characters.
    return "\n@@@@@@@@@@@@@TEST isprint\n"
           "\ntest : 31\nTest reussi, resultat 0\n"
           "\ntest : 32\nTest reussi, resultat 1\n"
           "\ntest : 126\nTest reussi, resultat 1\n"
           "\ntest : 127\nTest reussi, resultat 0\n";
}

// The result is the character's number, whether it was converted or not.
std::string toupper_transcript()
{
    // Lower case lies 32 above upper case, so 97 becomes 65 and 122 becomes 90. 68 is already
    // upper case, and a digit or a sign passes unchanged.
    return "\n@@@@@@@@@@@@@TEST toupper\n"
           "\ntest : 97\nTest reussi, resultat 65\n"
           "\ntest : 122\nTest reussi, resultat 90\n"
           "\ntest : 68\nTest reussi, resultat 68\n"
           "\ntest : 49\nTest reussi, resultat 49\n"
           "\ntest : 33\nTest reussi, resultat 33\n";
}

std::string tolower_transcript()
{
    // Only 68 changes, by adding 32 to reach 100; the two lower-case letters, the digit and the
    // sign stay.
    return "\n@@@@@@@@@@@@@TEST tolower\n"
           "\ntest : 97\nTest reussi, resultat 97\n"
           "\ntest : 122\nTest reussi, resultat 122\n"
           "\ntest : 68\nTest reussi, resultat 100\n"
           "\ntest : 49\nTest reussi, resultat 49\n"
           "\ntest : 33\nTest reussi, resultat 33\n";
}

// Built from the single transcripts, so a correction to one of them reaches the group as well.
std::string classes_group_transcript()
{
    // The order is that in which test_test prints its parts, and each part brings its own heading.
    return atoi_transcript() + isalpha_transcript() + isdigit_transcript() + isalnum_transcript() +
           isascii_transcript() + isprint_transcript() + toupper_transcript() +
           tolower_transcript();
}

std::string put_transcript()
{
    // Quotes frame each item, so an empty text shows as two quotes and the line feed after hey
    // falls inside its pair. Nothing follows the last quote, not even a line feed.
    return "'123'\n"
           "'0'\n"
           "'-123'\n"
           "''\n"
           "'hey\n"
           "'\n"
           "'asdf'\n"
           "''";
}

std::string lstnew_transcript()
{
    // The second line shows that an empty text is a valid content for an element.
    return "\n@@@@@@@@@@@@@TEST STRLEN\n"
           "fonctionne pour '123456789'\n"
           "fonctionne pour ''\n";
}

// The pieces are joined by ###, whatever separator the text was split on.
std::string display_transcript()
{
    // A trailing '+' adds no empty piece, so the first two results are equal. 'a' does not occur,
    // so the text stays whole with its plus signs. The empty text leaves only the closing line
    // feeds.
    return "\n@@@@@@@@@@@@@TEST putlststr_fd putlststr strsplit_lst lstaddq\n"
           "test pour '123+456+789' separator +\n"
           "result (separator = ###) : \n"
           "123###456###789"
           "\n\n"
           "test pour '123+456+789+' separator +\n"
           "result (separator = ###) : \n"
           "123###456###789"
           "\n\n"
           "test pour '123+456+789+' separator a\n"
           "result (separator = ###) : \n"
           "123+456+789+"
           "\n\n"
           "test pour '' separator +\n"
           "result (separator = ###) : \n"
           "\n\n";
}

// This shows a change made to each element in turn while the order of the list stays the same.
std::string lstiter_transcript()
{
    // The first byte of every piece becomes 'a', so 123 turns into a23. The empty text has no
    // piece to change.
    return "\n@@@@@@@@@@@@@TEST lstiter\n"
           "test pour '123+456+789' separator +\n"
           "result (separator = ###) : \n"
           "a23###a56###a89"
           "\n\n"
           "test pour '' separator +\n"
           "result (separator = ###) : \n"
           "\n\n";
}

// The catalogue expects this text from test_list as well as from test_mergesort.
std::string mergesort_transcript()
{
    // Here a dot joins the sorted pieces. The second input has twelve pieces with 4 among them
    // four times, and all twelve come out, so equal elements are kept and not merged into one. An
    // empty input gives an empty result.
    return "\n@@@@@@@@@@@@@TEST mergesort\n"
           "test pour '2+5+7+9+8+3+1+4+6' separator +\n"
           "end result (separator = ###) : \n"
           "1.2.3.4.5.6.7.8.9"
           "\n\n"
           "test pour '2+5+4+7+9+4+8+3+4+1+4+6' separator +\n"
           "end result (separator = ###) : \n"
           "1.2.3.4.4.4.4.5.6.7.8.9"
           "\n\n"
           "test pour '' separator +\n"
           "end result (separator = ###) : \n"
           "\n\n";
}

} // namespace zu_driver_test
