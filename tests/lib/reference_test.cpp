// SPDX-License-Identifier: MIT
// The stand-ins for strlcat, strnstr and bzero that the tests and zucheck use
// where no system library has them (tests/support/reference_string.c, built
// here under other names), held to the system's own on every small case: a
// wrong stand-in would pass a wrong zu on Windows.
#ifdef ZU_BSD_STRING_H
#include <bsd/string.h>
#endif
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <gtest/gtest.h>

extern "C" {
size_t stand_in_strlcat(char *dst, const char *src, size_t size);
char *stand_in_strnstr(const char *haystack, const char *needle, size_t len);
void stand_in_bzero(void *b, size_t len);
}

namespace
{

// Through pointers, so that the system's routines run rather than what the
// compiler makes of them.
size_t (*volatile system_strlcat)(char *, const char *, size_t) = strlcat;
char *(*volatile system_strnstr)(const char *, const char *, size_t) = strnstr;
void (*volatile system_bzero)(void *, size_t) = bzero;

// Every text over the letters a and b of each length up to `longest`.
std::vector<std::string> texts_up_to(size_t longest)
{
    std::vector<std::string> texts{""};
    for (size_t at = 0; texts[at].size() < longest; ++at)
        for (const char letter : {'a', 'b'})
            texts.push_back(texts[at] + letter);
    return texts;
}

TEST(StandIn, StrlcatAgreesWithTheSystems)
{
    const std::vector<std::string> texts = texts_up_to(4);
    for (const std::string &dst : texts)
        for (const std::string &src : texts)
            for (size_t size = 0; size <= 10; ++size) {
                SCOPED_TRACE(dst + " + " + src + ", size " + std::to_string(size));
                char mine[16];
                char theirs[16];
                std::memset(mine, '#', sizeof mine);
                std::memcpy(mine, dst.c_str(), dst.size() + 1);
                std::memcpy(theirs, mine, sizeof mine);
                EXPECT_EQ(stand_in_strlcat(mine, src.c_str(), size),
                          system_strlcat(theirs, src.c_str(), size));
                EXPECT_EQ(std::string(mine, sizeof mine), std::string(theirs, sizeof theirs));
            }
}

TEST(StandIn, StrnstrAgreesWithTheSystems)
{
    const std::vector<std::string> haystacks = texts_up_to(6);
    const std::vector<std::string> needles = texts_up_to(3);
    for (const std::string &haystack : haystacks)
        for (const std::string &needle : needles)
            for (size_t len = 0; len <= 8; ++len) {
                SCOPED_TRACE(haystack + " / " + needle + ", len " + std::to_string(len));
                EXPECT_EQ(stand_in_strnstr(haystack.c_str(), needle.c_str(), len),
                          system_strnstr(haystack.c_str(), needle.c_str(), len));
            }
}

TEST(StandIn, BzeroAgreesWithTheSystems)
{
    for (size_t len = 0; len <= 40; ++len) {
        char mine[48];
        char theirs[48];
        std::memset(mine, 'x', sizeof mine);
        std::memset(theirs, 'x', sizeof theirs);
        stand_in_bzero(mine + 3, len);
        system_bzero(theirs + 3, len);
        EXPECT_EQ(std::string(mine, sizeof mine), std::string(theirs, sizeof theirs))
            << "length " << len;
    }
}

} // namespace
