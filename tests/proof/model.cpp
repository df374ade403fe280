// SPDX-License-Identifier: MIT
// Each routine walks its bytes one at a time, in the order the documentation
// describes, so that any faster implementation can be held to it byte for
// byte. Clarity wins over speed everywhere except where a test would crawl.
#include "model.h"

#include <cstdlib>
#include <unistd.h>

namespace zu_model
{

namespace
{

// Bytes as the text and block comparisons see them: signed 8-bit values.
int signed_byte(unsigned char byte)
{
    // Maps 0x80..0xFF to -128..-1, whether or not plain char is signed on the platform: 0x7F stays
    // 127 and 0xFF becomes -1.
    return byte < 0x80 ? byte : byte - 0x100;
}

int signed_byte(char byte)
{
    return signed_byte(static_cast<unsigned char>(byte));
}

unsigned char low_byte(int value)
{
    // Goes through unsigned so that negative values wrap in a defined way: -1 becomes 0xFF and 256
    // becomes 0.
    return static_cast<unsigned char>(static_cast<unsigned int>(value) & 0xFFu);
}

// Space, tab and line feed: the only blanks that trimming removes.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

const char *seek_end(const char *s)
{
    // Walks back from the terminator over trailing blanks. The test against s comes first, so a
    // text of blanks alone stops at its start instead of reading before it.
    const char *end = s + zu_strlen(s);
    while (end > s && is_blank(end[-1]))
        --end;
    return end;
}

} // namespace

size_t zu_strlen(const char *s)
{
    if (s == nullptr)
        return 0;
    size_t n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

char *zu_strsub(const char *s, uint32_t start, size_t len)
{
    // A length of SIZE_MAX would make len + 1 wrap to 0 and allocate no room for the copy.
    if (s == nullptr || len == SIZE_MAX)
        return nullptr;
    char *sub = static_cast<char *>(std::malloc(len + 1));
    if (sub == nullptr)
        return nullptr;
    // Copies exactly len bytes without looking for a terminator, so the caller must make sure that
    // start + len stays inside the source.
    for (size_t i = 0; i < len; ++i)
        sub[i] = s[start + i];
    sub[len] = '\0';
    return sub;
}

char *zu_strtrim(const char *s)
{
    if (s == nullptr)
        return nullptr;
    const char *first = s;
    // The terminator is not a blank, so this loop stops at the end of the text at the latest.
    while (is_blank(*first))
        ++first;
    const char *end = seek_end(s);
    // For a text of blanks alone, first has reached the terminator while seek_end() has gone back
    // to s. The difference would then be negative, so the length becomes 0 and the result is an
    // allocated empty string.
    const size_t length = end > first ? static_cast<size_t>(end - first) : 0;
    return zu_strsub(first, 0, length);
}

char *zu_strdup(const char *s)
{
    if (s == nullptr)
        return nullptr;
    const size_t n = zu_strlen(s);
    char *copy = static_cast<char *>(std::malloc(n + 1));
    if (copy == nullptr)
        return nullptr;
    for (size_t i = 0; s[i] != '\0'; ++i)
        copy[i] = s[i];
    copy[n] = '\0';
    return copy;
}

char *zu_strcpy(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    size_t i = 0;
    for (; src[i] != '\0'; ++i)
        dst[i] = src[i];
    dst[i] = '\0';
    return dst;
}

char *zu_strncpy(char *dst, const char *src, size_t n)
{
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        dst[i] = src[i];
    // Fills the rest of the n bytes with zeros. When the source has n or more characters nothing
    // is left to fill and the result carries no terminator: "abcd" with n of 3 gives just the
    // bytes a, b, c.
    for (; i < n; ++i)
        dst[i] = '\0';
    return dst;
}

char *zu_strcat(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    // The end is measured before the first byte is written, because copying overwrites the old
    // terminator. The destination must have room for both texts and one terminator.
    const size_t end = zu_strlen(dst);
    size_t i = 0;
    for (; src[i] != '\0'; ++i)
        dst[end + i] = src[i];
    dst[end + i] = '\0';
    return dst;
}

char *zu_strncat(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    const size_t end = zu_strlen(dst);
    size_t i = 0;
    // The count is looked at first: the source need not hold a terminator
    // within its first n bytes.
    for (; i < n && src[i] != '\0'; ++i)
        dst[end + i] = src[i];
    // The terminator comes on top of the n copied bytes, so up to n + 1 bytes are written past the
    // old end.
    dst[end + i] = '\0';
    return dst;
}

size_t zu_strlcat(char *dst, const char *src, size_t size)
{
    size_t scanned = 0;
    // Looks for the terminator within size bytes only. If there is none, scanned equals size,
    // nothing is written, and the result is size plus the source length.
    while (scanned < size && dst[scanned] != '\0')
        ++scanned;
    size_t room = size - scanned;
    if (room == 0)
        return scanned + zu_strlen(src);
    size_t copied = 0;
    size_t src_len = 0;
    // Walks the whole source even when the room is used up, because the result reports the length
    // the joined text would have needed.
    for (; src[src_len] != '\0'; ++src_len) {
        // Holds back the last byte for the terminator. With size 4, destination "ab" and source
        // "cde", room starts at 2, only c is copied, the buffer holds "abc" and the result is 5.
        if (room > 1) {
            dst[scanned + copied] = src[src_len];
            ++copied;
            --room;
        }
    }
    dst[scanned + copied] = '\0';
    return scanned + src_len;
}

char *zu_strchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    // Zero, negative values and values above 255 all give the position of the terminator. The
    // value is not cut down to its low byte as in zu_memchr().
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    for (size_t i = 0; s[i] != '\0'; ++i)
        if (static_cast<unsigned char>(s[i]) == c)
            return const_cast<char *>(s + i);
    return nullptr;
}

char *zu_strrchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    const size_t length = zu_strlen(s);
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + length);
    // Counts one above the index, since an unsigned index could not go below 0 to end the loop.
    // The first match from the back is the last occurrence.
    for (size_t i = length; i > 0; --i)
        if (static_cast<unsigned char>(s[i - 1]) == c)
            return const_cast<char *>(s + i - 1);
    return nullptr;
}

char *zu_strstr(const char *haystack, const char *needle)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (needle[0] == '\0')
        return const_cast<char *>(haystack);
    for (size_t start = 0; haystack[start] != '\0'; ++start) {
        size_t k = 0;
        while (needle[k] != '\0' && haystack[start + k] == needle[k])
            ++k;
        if (needle[k] == '\0')
            return const_cast<char *>(haystack + start);
        // The haystack ended in the middle of a match, so what is left is shorter than the needle
        // and later starts have even less. Searching "aab" in "xaa" stops at start 1.
        if (haystack[start + k] == '\0')
            return nullptr;
    }
    return nullptr;
}

char *zu_strnstr(const char *haystack, const char *needle, size_t len)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (needle[0] == '\0')
        return const_cast<char *>(haystack);
    const size_t needle_len = zu_strlen(needle);
    // An occurrence at start ends at start + needle_len - 1, which must lie
    // below len; written as a subtraction so that no sum can wrap.
    for (size_t start = 0; start < len && len - start >= needle_len; ++start) {
        if (haystack[start] == '\0')
            return nullptr;
        size_t k = 0;
        // Needs no separate check for the end of the haystack: its terminator differs from every
        // needle byte before needle_len and ends the match.
        while (k < needle_len && haystack[start + k] == needle[k])
            ++k;
        if (k == needle_len)
            return const_cast<char *>(haystack + start);
    }
    return nullptr;
}

int zu_strcmp(const char *s1, const char *s2)
{
    size_t i = 0;
    while (s1[i] == s2[i] && s1[i] != '\0')
        ++i;
    // Gives the difference of the signed bytes, not just a sign. A byte of 0x80 against 'a' is
    // -128 - 97 = -225, so bytes above 0x7F sort before ASCII.
    return signed_byte(s1[i]) - signed_byte(s2[i]);
}

int zu_strncmp(const char *s1, const char *s2, uint32_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s1[i] != s2[i])
            return signed_byte(s1[i]) - signed_byte(s2[i]);
        // Both bytes are equal here, so a terminator ends both texts and nothing behind it is
        // compared.
        if (s1[i] == '\0')
            return 0;
    }
    return 0;
}

char *zu_strjoin(const char *s1, const char *s2)
{
    if (s1 == nullptr || s2 == nullptr)
        return nullptr;
    const size_t total = zu_strlen(s1) + zu_strlen(s2);
    char *joined = static_cast<char *>(std::malloc(total + 1));
    if (joined == nullptr)
        return nullptr;
    // The copy goes first because zu_strcat() finds its place by the terminator that zu_strcpy()
    // leaves; fresh memory from malloc has none.
    zu_strcpy(joined, s1);
    zu_strcat(joined, s2);
    joined[total] = '\0';
    return joined;
}

namespace
{

size_t count_word(const char *s, char c)
{
    size_t count = 0;
    bool inside = false;
    for (size_t i = 0; s[i] != '\0'; ++i) {
        // A word is counted at its first character, so repeated, leading and trailing separators
        // add nothing: ",a,,b," split at ',' counts 2.
        if (s[i] == c) {
            inside = false;
        } else if (!inside) {
            ++count;
            inside = true;
        }
    }
    return count;
}

char **alloc_tab(size_t n)
{
    // One slot more than the number of pieces holds the null end mark. Setting it in slot 0 makes
    // a table for zero pieces complete at once.
    auto **table = static_cast<char **>(std::malloc((n + 1) * sizeof(char *)));
    if (table != nullptr)
        table[0] = nullptr;
    return table;
}

size_t length_word(const char *s, char c)
{
    size_t n = 0;
    while (s[n] != '\0' && s[n] != c)
        ++n;
    return n;
}

// Frees only the first filled entries, as the slots behind them have not been set when split()
// gives up.
void release_table(char **table, size_t filled)
{
    for (size_t i = 0; i < filled; ++i)
        std::free(table[i]);
    std::free(table);
}

// Fills the table; false, with everything released, when a piece cannot be
// had.
bool split(char **table, const char *s, char c)
{
    size_t filled = 0;
    const char *at = s;
    while (*at != '\0') {
        const size_t piece = length_word(at, c);
        if (piece > 0) {
            // The table has exactly as many slots as count_word() found, so both functions must
            // agree on what a piece is: a non-empty run without the separator.
            table[filled] = zu_strsub(at, 0, piece);
            if (table[filled] == nullptr) {
                release_table(table, filled);
                return false;
            }
            ++filled;
        }
        // Steps over the piece and then over the whole run of separators, so at rests on the start
        // of a piece or on the terminator, except that the text may begin with separators. In that
        // case the first piece has length 0 and is not stored.
        at += piece;
        while (*at != '\0' && *at == c)
            ++at;
    }
    table[filled] = nullptr;
    return true;
}

} // namespace

char **zu_strsplit(const char *s, char c)
{
    // A null text gives an empty table rather than null, which leaves null to mean that memory ran
    // out.
    if (s == nullptr)
        return alloc_tab(0);
    char **table = alloc_tab(count_word(s, c));
    if (table == nullptr)
        return nullptr;
    // split() has already released the table when it fails, so freeing it here would free it
    // twice.
    if (!split(table, s, c))
        return nullptr;
    return table;
}

void *zu_memset(void *b, int c, size_t len)
{
    auto *bytes = static_cast<unsigned char *>(b);
    for (size_t i = 0; i < len; ++i)
        bytes[i] = low_byte(c);
    return b;
}

void zu_bzero(void *b, size_t len)
{
    zu_memset(b, 0, len);
}

void *zu_memcpy(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *to = static_cast<unsigned char *>(dst);
    const auto *from = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < len; ++i)
        to[i] = from[i];
    return dst;
}

void *zu_memccpy(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *to = static_cast<unsigned char *>(dst);
    const auto *from = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < len; ++i) {
        to[i] = from[i];
        // The matching byte is copied before the test, and the result points just behind it in the
        // destination. Null means that the byte did not occur within len bytes, although all of
        // them were copied.
        if (from[i] == low_byte(c))
            return to + i + 1;
    }
    return nullptr;
}

namespace
{

void *revmemcpy(void *dst, const void *src, size_t len)
{
    auto *to = static_cast<unsigned char *>(dst);
    const auto *from = static_cast<const unsigned char *>(src);
    // Copies from the last byte down, for a destination that starts above its source. With the two
    // one byte apart, a forward copy would spread the first byte over the whole block.
    for (size_t k = len; k > 0; --k)
        to[k - 1] = from[k - 1];
    return dst;
}

} // namespace

void *zu_memmove(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    // The addresses are compared as integers, since ordering pointers into different objects is
    // not defined by the language.
    const auto to = reinterpret_cast<uintptr_t>(dst);
    const auto from = reinterpret_cast<uintptr_t>(src);
    if (to == from)
        return dst;
    // With the destination below the source, a forward copy reads each byte before it can be
    // overwritten. Above it, only the backward order does so. Blocks that do not overlap come out
    // the same either way.
    if (to < from)
        zu_memcpy(dst, src, len);
    else
        revmemcpy(dst, src, len);
    return dst;
}

void *zu_memchr(const void *b, int c, size_t len)
{
    if (b == nullptr)
        return nullptr;
    const auto *bytes = static_cast<const unsigned char *>(b);
    for (size_t i = 0; i < len; ++i)
        if (bytes[i] == low_byte(c))
            return const_cast<unsigned char *>(bytes + i);
    return nullptr;
}

int zu_memcmp(const void *b1, const void *b2, size_t len)
{
    const auto *first = static_cast<const unsigned char *>(b1);
    const auto *second = static_cast<const unsigned char *>(b2);
    for (size_t i = 0; i < len; ++i)
        if (first[i] != second[i])
            return signed_byte(first[i]) - signed_byte(second[i]);
    return 0;
}

namespace
{

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v';
}

size_t first_non_space_char(const char *s)
{
    size_t i = 0;
    while (is_space(s[i]) || s[i] == '\r' || s[i] == '\f')
        ++i;
    return i;
}

} // namespace

int zu_atoi(const char *s)
{
    size_t i = first_non_space_char(s);
    bool negative = false;
    // Takes one sign at most. In "+-5" the minus then stands where a digit is expected, so the
    // result is 0.
    if (s[i] == '-') {
        negative = true;
        ++i;
    } else if (s[i] == '+') {
        ++i;
    }
    uint32_t value = 0;
    while (s[i] >= '0' && s[i] <= '9') {
        // Unsigned arithmetic wraps modulo 2^32 on long inputs, where a signed int would overflow
        // without a defined result. "4294967297" therefore gives 1.
        value = value * 10u + static_cast<uint32_t>(s[i] - '0');
        ++i;
    }
    if (negative)
        value = 0u - value;
    // Two's complement reading of the 32 bits, without relying on the
    // conversion of an out-of-range unsigned value.
    return value < 0x80000000u ? static_cast<int>(value)
                               : -static_cast<int>(0xFFFFFFFFu - value) - 1;
}

int zu_isalpha(int c)
{
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) ? 1 : 0;
}

int zu_isdigit(int c)
{
    return c >= 48 && c <= 57 ? 1 : 0;
}

int zu_isalnum(int c)
{
    return zu_isalpha(c) != 0 || zu_isdigit(c) != 0 ? 1 : 0;
}

int zu_isascii(int c)
{
    return c >= 0 && c <= 127 ? 1 : 0;
}

int zu_isprint(int c)
{
    return c >= 32 && c <= 126 ? 1 : 0;
}

int zu_toupper(int c)
{
    // Values outside 97..122 pass through unchanged, including negative ones and those above 127.
    return c >= 97 && c <= 122 ? c - 97 + 65 : c;
}

int zu_tolower(int c)
{
    return c >= 65 && c <= 90 ? c - 65 + 97 : c;
}

namespace
{

int64_t pow_10(uint64_t exponent)
{
    // Needs 64 bits: a ten-digit int makes zu_itoa() ask for 10 to the power of 10, which does not
    // fit in 32.
    int64_t power = 1;
    for (uint64_t i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

void print_num(uint64_t count, int64_t value, char *dst)
{
    uint64_t at = 0;
    for (uint64_t left = count; left > 0; --left) {
        // Writes digits from the highest place down. For 305 with count 3, dividing by 100 gives
        // '3' and leaves 5, dividing by 10 gives '0', and dividing by 1 gives '5'. The count must
        // cover all digits of a value that is not negative.
        const int64_t power = pow_10(left - 1);
        dst[at] = static_cast<char>('0' + value / power);
        value %= power;
        ++at;
    }
    dst[count] = '\0';
}

} // namespace

char *zu_itoa(int n)
{
    // Widened before the sign is changed, because the lowest int has no positive counterpart in 32
    // bits.
    int64_t magnitude = n;
    const bool negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;
    // Starts at 1 so that zero still gets a digit. For 100 the loop passes 10 and 100, stops at
    // 1000 and leaves 3.
    uint64_t count = 1;
    while (pow_10(count) <= magnitude)
        ++count;
    char *text =
        static_cast<char *>(std::malloc(static_cast<size_t>(count + 1 + (negative ? 1 : 0))));
    if (text == nullptr)
        return nullptr;
    char *digits = text;
    if (negative) {
        text[0] = '-';
        digits = text + 1;
    }
    print_num(count, magnitude, digits);
    return text;
}

void zu_putchar_fd(char c, int fd)
{
    // One system call for each byte. The result is taken and dropped, so a failed write is neither
    // reported nor tried again.
    const ssize_t written = write(fd, &c, 1);
    static_cast<void>(written);
}

void zu_putstr_fd(const char *s, int fd)
{
    if (s == nullptr)
        return;
    for (size_t i = 0; s[i] != '\0'; ++i)
        zu_putchar_fd(s[i], fd);
}

void zu_putendl_fd(const char *s, int fd)
{
    if (s == nullptr)
        return;
    // The text and its line feed go out as separate writes, so output from another process can
    // land between them.
    zu_putstr_fd(s, fd);
    zu_putchar_fd('\n', fd);
}

void zu_putnbr_fd(int n, int fd)
{
    char *text = zu_itoa(n);
    // If zu_itoa() had no memory, text is null: zu_putstr_fd() then writes nothing and free()
    // accepts the null pointer.
    zu_putstr_fd(text, fd);
    std::free(text);
}

void zu_putstr(const char *s)
{
    zu_putstr_fd(s, 1);
}

void zu_putendl(const char *s)
{
    zu_putendl_fd(s, 1);
}

void zu_putnbr(int n)
{
    zu_putnbr_fd(n, 1);
}

zu_list *zu_lstnew(const void *data, size_t size)
{
    auto *node = static_cast<zu_list *>(std::malloc(sizeof(zu_list)));
    if (node == nullptr)
        return nullptr;
    node->next = nullptr;
    // Without data the node records size 0, whatever size was passed, so data and size agree.
    if (data == nullptr) {
        node->data = nullptr;
        node->size = 0;
        return node;
    }
    node->data = std::malloc(size);
    // malloc(0) may return null without having failed, so null counts as a failure only when bytes
    // were asked for.
    if (node->data == nullptr && size > 0) {
        std::free(node);
        return nullptr;
    }
    node->size = size;
    zu_memcpy(node->data, data, size);
    return node;
}

void zu_lstdelone(zu_list **node, zu_release_fn release)
{
    if (release == nullptr || node == nullptr)
        return;
    // The callback gets the data and its size while the node still exists; the node itself is
    // freed here, so the callback must leave it alone.
    release((*node)->data, (*node)->size);
    std::free(*node);
    *node = nullptr;
}

void zu_lstdel(zu_list **head, zu_release_fn release)
{
    if (head == nullptr || release == nullptr)
        return;
    zu_list *node = *head;
    while (node != nullptr) {
        // The next node is read first, because zu_lstdelone() frees the node and sets the local
        // pointer to null.
        zu_list *next = node->next;
        zu_model::zu_lstdelone(&node, release);
        node = next;
    }
    *head = nullptr;
}

void zu_lstiter(zu_list *lst, zu_visit_fn visit)
{
    if (lst == nullptr || visit == nullptr)
        return;
    for (zu_list *node = lst; node != nullptr;) {
        // Read before the visit, so the callback may free or relink the node it is given without
        // breaking the walk.
        zu_list *next = node->next;
        visit(node);
        node = next;
    }
}

zu_list *zu_lst_last(zu_list *lst)
{
    // Reads lst->next at once, so the list must have at least one node; zu_lstaddq() handles the
    // empty list itself.
    while (lst->next != nullptr)
        lst = lst->next;
    return lst;
}

void zu_lstaddq(zu_list **head, zu_list *node)
{
    if (*head == nullptr)
        *head = node;
    else
        zu_model::zu_lst_last(*head)->next = node;
}

size_t zu_lstlen(const zu_list *lst)
{
    size_t n = 0;
    for (; lst != nullptr; lst = lst->next)
        ++n;
    return n;
}

namespace
{

void put_data_text(const zu_list *node, int fd)
{
    const auto *text = static_cast<const char *>(node->data);
    if (text == nullptr)
        return;
    // Stops at size or at the first terminator, whichever comes first. The data may thus lack a
    // terminator, and one counted in size is not written.
    for (size_t i = 0; i < node->size && text[i] != '\0'; ++i)
        zu_putchar_fd(text[i], fd);
}

void release_data(void *data, size_t)
{
    std::free(data);
}

void release_pieces(char **pieces)
{
    for (size_t i = 0; pieces[i] != nullptr; ++i)
        std::free(pieces[i]);
    std::free(pieces);
}

} // namespace

void zu_putlststr_fd(const zu_list *lst, int fd, const char *sep)
{
    for (; lst != nullptr; lst = lst->next) {
        put_data_text(lst, fd);
        // Separators go between nodes only, none after the last. A null separator writes nothing,
        // as zu_putstr_fd() returns at once.
        if (lst->next != nullptr)
            zu_putstr_fd(sep, fd);
    }
}

void zu_putlststr(const zu_list *lst, const char *sep)
{
    zu_model::zu_putlststr_fd(lst, 1, sep);
}

zu_list *zu_strsplit_lst(const char *s, char c)
{
    char **pieces = zu_strsplit(s, c);
    if (pieces == nullptr)
        return nullptr;
    zu_list *head = nullptr;
    // Appends through a kept tail: the same list as zu_lstaddq builds,
    // without walking it once per piece.
    zu_list **tail = &head;
    for (size_t i = 0; pieces[i] != nullptr; ++i) {
        *tail = zu_model::zu_lstnew(pieces[i], zu_strlen(pieces[i]) + 1);
        if (*tail == nullptr) {
            // The failed call has just stored null in the last link, so the list built so far ends
            // properly and can be deleted from its head.
            zu_model::zu_lstdel(&head, release_data);
            release_pieces(pieces);
            return nullptr;
        }
        tail = &(*tail)->next;
    }
    release_pieces(pieces);
    return head;
}

namespace
{

struct TwoHeads {
    zu_list *first;
    zu_list *second;
};

TwoHeads dividelst(zu_list *lst)
{
    // Halves rounding down, so five nodes split into two and three. The list needs at least two
    // nodes for both parts to be non-empty, which zu_mergesort() checks before calling.
    const size_t half = zu_model::zu_lstlen(lst) >> 1u;
    zu_list *last_of_first = lst;
    for (size_t position = 1; position < half && last_of_first->next != nullptr; ++position)
        last_of_first = last_of_first->next;
    TwoHeads parts = {lst, last_of_first->next};
    // Cuts the first part off. The second head must have been saved before this, or the rest of
    // the list would be lost.
    last_of_first->next = nullptr;
    return parts;
}

zu_list *insert(zu_list *sorted, zu_list *node, zu_compare_fn cmp)
{
    // A nonzero result of cmp means that its first argument belongs behind its second, so the node
    // becomes the new head.
    if (cmp(sorted, node) != 0) {
        node->next = sorted;
        return node;
    }
    zu_list *before = sorted;
    // Goes on while cmp returns 0, which places the node behind those it ties with. If cmp gives 0
    // for equal elements, nodes from the first half stay ahead of equal ones from the second.
    while (before->next != nullptr && cmp(before->next, node) == 0)
        before = before->next;
    node->next = before->next;
    before->next = node;
    return sorted;
}

zu_list *merge(zu_list *a, zu_list *b, zu_compare_fn cmp)
{
    while (a != nullptr && b != nullptr) {
        // insert() overwrites the next pointer of b, so the rest of that list is saved first.
        zu_list *rest = b->next;
        // Each insertion searches from the head of the merged list, which may change, so the
        // result is assigned back to a. Merging 3 with 1 and then 2 gives 1 3 and then 1 2 3.
        a = insert(a, b, cmp);
        b = rest;
    }
    return a != nullptr ? a : b;
}

} // namespace

zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp)
{
    // The absent list is the empty list, of length 0; testing it first only
    // spells that out.
    if (lst == nullptr || zu_model::zu_lstlen(lst) < 2)
        return lst;
    // After the split lst heads only the first part. The nodes are relinked rather than copied, so
    // the caller must go on with the returned head, as the old one may end up anywhere in the
    // list.
    const TwoHeads parts = dividelst(lst);
    zu_list *first = zu_model::zu_mergesort(parts.first, cmp);
    zu_list *second = zu_model::zu_mergesort(parts.second, cmp);
    return merge(first, second, cmp);
}

} // namespace zu_model
