// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>

#include "checks.h"
#include "in_order.h"
#include "shown.h"

namespace
{

// An absent or empty data block counts as 0. The cast to signed char makes bytes from 128 up
// negative on every platform, even where plain char is unsigned, so they order below ASCII.
signed char first_byte(const zu_list *node)
{
    if (node->data == nullptr || node->size == 0)
        return 0;
    return static_cast<signed char>(*static_cast<const char *>(node->data));
}

void print_case(const char *text, char separator)
{
    std::printf("test pour '%s' separator %c\n", shown(text), separator);
}

void put_list(const zu_list *list, const char *separator)
{
    flush_report();
    zu_putlststr(list, separator);
}

} // namespace

// The list functions hand over the data with its size; free needs only the pointer. Passing this
// function on requires data that came from malloc.
void my_free(void *data, size_t /*size*/)
{
    std::free(data);
}

// Changes the data in place, so "123" becomes "a23". Nodes of size 2 or less are left as they are.
void up(zu_list *node)
{
    if (node->size > 2 && node->data != nullptr)
        static_cast<char *>(node->data)[0] = 'a';
}

// Answers 1 only when the first node's leading byte is strictly greater, and 0 for both less and
// equal, so it is no three-way comparison. Later bytes are ignored: "12" and "19" tie.
unsigned char cmp(zu_list *first, zu_list *second)
{
    return first_byte(first) > first_byte(second) ? 1 : 0;
}

void test_list()
{
    test_mergesort();
}

void test_lstnew()
{
    // The node check shares the length check's banner.
    std::printf("\n@@@@@@@@@@@@@TEST STRLEN\n");
    // The count includes the terminator: nine characters make 10, and the empty text makes 1.
    // Without it the node's copy could not be read as a text by zu_strcmp.
    unit_lstnew("123456789", 10);
    unit_lstnew("", 1);
}

void unit_lstnew(const char *text, size_t count)
{
    zu_list *node = zu_lstnew(text, count);
    // A null node gives a null copy, which fails the test below and is reported as an error
    // instead of being dereferenced.
    const char *copy = node != nullptr ? static_cast<const char *>(node->data) : nullptr;
    if (copy != nullptr && zu_strcmp(text, copy) == 0) {
        std::printf("fonctionne pour '%s'\n", shown(text));
    } else {
        std::printf("pour : '%s' result %s\n", shown(text), shown(copy));
        std::printf("!!!!!!!!!!!!ERROR!!!!!!!!!!!!\n");
    }
    if (node != nullptr)
        zu_lstdelone(&node, my_free);
}

void test_display_test()
{
    std::printf("\n@@@@@@@@@@@@@TEST putlststr_fd putlststr strsplit_lst lstaddq\n");
    unit_display_test("123+456+789", '+');
    // A trailing separator, a separator that does not occur and an empty text are the edge cases
    // of the split.
    unit_display_test("123+456+789+", '+');
    unit_display_test("123+456+789+", 'a');
    unit_display_test("", '+');
}

void unit_display_test(const char *text, char separator)
{
    print_case(text, separator);
    display_test(text, separator);
}

void display_test(const char *text, char separator)
{
    zu_list *list = zu_strsplit_lst(text, separator);
    std::printf("result (separator = ###) : \n");
    put_list(list, "###");
    // The list goes only after put_list has written it; my_free releases the data of the nodes.
    zu_lstdel(&list, my_free);
    std::printf("\n\n");
}

void test_lstiter()
{
    std::printf("\n@@@@@@@@@@@@@TEST lstiter\n");
    unit_lstiter("123+456+789", '+');
    unit_lstiter("", '+');
}

void unit_lstiter(const char *text, char separator)
{
    print_case(text, separator);
    zu_list *list = zu_strsplit_lst(text, separator);
    // up edits the nodes of this same list, so what is printed next is the changed data.
    zu_lstiter(list, up);
    std::printf("result (separator = ###) : \n");
    put_list(list, "###");
    zu_lstdel(&list, my_free);
    std::printf("\n\n");
}

void test_mergesort()
{
    std::printf("\n@@@@@@@@@@@@@TEST mergesort\n");
    unit_mergesort("2+5+7+9+8+3+1+4+6", '+', cmp);
    // The digit 4 occurs four times, which exercises the ties that cmp answers with 0.
    unit_mergesort("2+5+4+7+9+4+8+3+4+1+4+6", '+', cmp);
    unit_mergesort("", '+', cmp);
}

void unit_mergesort(const char *text, char separator, zu_compare_fn comparison)
{
    print_case(text, separator);
    // Sorting may put another node in front, so only the returned head is kept, and it is the one
    // printed and deleted.
    zu_list *list = zu_mergesort(zu_strsplit_lst(text, separator), comparison);
    // The heading names the display check's separator; the sorted pieces are
    // easier to read joined by full stops.
    std::printf("end result (separator = ###) : \n");
    put_list(list, ".");
    zu_lstdel(&list, my_free);
    std::printf("\n\n");
}
