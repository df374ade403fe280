// SPDX-License-Identifier: MIT
// The list routines and the merge sort: the same list built, printed,
// walked, sorted and released by the library and by the model, node for
// node, and the sort held to std::stable_sort as well.
//
// Input: a byte choosing the comparison, a separator (a length byte and its
// bytes; length 7 and above means absent), then the nodes: a length byte and
// that many data bytes each, length 255 meaning absent data.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using zu_fuzz::check;
using zu_fuzz::output_of;

namespace
{

constexpr size_t most_nodes = 256;
constexpr uint8_t absent_data = 255;

// A node's data as the input gave it: absent, or bytes.
using Data = std::optional<std::string>;

struct Plan {
    uint8_t comparison;
    std::optional<std::string> separator;
    std::vector<Data> nodes;
};

Plan plan_of(zu_fuzz::Input &in)
{
    Plan plan{zu_fuzz::take_byte(in), std::nullopt, {}};
    const uint8_t sep_len = zu_fuzz::take_byte(in);
    if (sep_len < 7) {
        std::string sep;
        for (uint8_t i = 0; i < sep_len; ++i)
            sep.push_back(static_cast<char>(zu_fuzz::take_byte(in)));
        plan.separator = sep.substr(0, sep.find('\0'));
    }
    while (in.at < in.size && plan.nodes.size() < most_nodes) {
        const uint8_t len = zu_fuzz::take_byte(in);
        if (len == absent_data) {
            plan.nodes.emplace_back(std::nullopt);
            continue;
        }
        std::string bytes;
        for (uint8_t i = 0; i < len && in.at < in.size; ++i)
            bytes.push_back(static_cast<char>(zu_fuzz::take_byte(in)));
        plan.nodes.emplace_back(bytes);
    }
    return plan;
}

// The library's routines or the model's, so that one walk builds and checks
// either list.
struct ListRoutines {
    zu_list *(*lstnew)(const void *, size_t);
    void (*lstaddq)(zu_list **, zu_list *);
    size_t (*lstlen)(const zu_list *);
    zu_list *(*lst_last)(zu_list *);
    void (*lstiter)(zu_list *, zu_visit_fn);
    void (*putlststr_fd)(const zu_list *, int, const char *);
    zu_list *(*mergesort)(zu_list *, zu_compare_fn);
    void (*lstdel)(zu_list **, zu_release_fn);
    void (*lstdelone)(zu_list **, zu_release_fn);
};

constexpr ListRoutines library = {zu_lstnew,       zu_lstaddq,   zu_lstlen, zu_lst_last, zu_lstiter,
                                  zu_putlststr_fd, zu_mergesort, zu_lstdel, zu_lstdelone};
constexpr ListRoutines model = {
    zu_model::zu_lstnew,    zu_model::zu_lstaddq, zu_model::zu_lstlen,
    zu_model::zu_lst_last,  zu_model::zu_lstiter, zu_model::zu_putlststr_fd,
    zu_model::zu_mergesort, zu_model::zu_lstdel,  zu_model::zu_lstdelone};

// Absent data is asked for with a count of 5, which must be ignored.
zu_list *new_node(const ListRoutines &r, const Data &data)
{
    zu_list *node = data ? r.lstnew(data->data(), data->size()) : r.lstnew(nullptr, 5);
    check(node != nullptr, "zu_lstnew gave absent");
    return node;
}

// Appends one node at a time, except that the last two are linked first and
// appended together.
std::vector<zu_list *> build(const ListRoutines &r, const std::vector<Data> &nodes, zu_list **head)
{
    std::vector<zu_list *> made;
    made.reserve(nodes.size());
    for (const Data &data : nodes)
        made.push_back(new_node(r, data));
    const size_t singles = made.size() < 2 ? made.size() : made.size() - 2;
    for (size_t i = 0; i < singles; ++i)
        r.lstaddq(head, made[i]);
    if (made.size() >= 2) {
        made[singles]->next = made[singles + 1];
        r.lstaddq(head, made[singles]);
    }
    return made;
}

std::string bytes_of(const zu_list *node)
{
    if (node->data == nullptr)
        return std::string();
    return std::string(static_cast<const char *>(node->data), node->size);
}

// What the printer writes of a node: its data up to the first NUL.
std::string node_text(const zu_list *node)
{
    const std::string bytes = bytes_of(node);
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<Data> contents(const zu_list *list)
{
    std::vector<Data> all;
    for (; list != nullptr; list = list->next)
        all.push_back(list->data == nullptr ? Data() : Data(bytes_of(list)));
    return all;
}

std::string expected_print(const zu_list *list, const std::optional<std::string> &sep)
{
    std::string out;
    for (; list != nullptr; list = list->next) {
        out += node_text(list);
        if (list->next != nullptr && sep)
            out += *sep;
    }
    return out;
}

void shift_bytes(zu_list *node)
{
    auto *bytes = static_cast<unsigned char *>(node->data);
    for (size_t i = 0; bytes != nullptr && i < node->size; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] + 1);
}

int first_byte(const zu_list *node)
{
    return node->data == nullptr || node->size == 0
               ? -1
               : *static_cast<const unsigned char *>(node->data);
}

// The comparisons: true when `placed` must come before `sorted`.
unsigned char by_first_byte(zu_list *sorted, zu_list *placed)
{
    return first_byte(placed) < first_byte(sorted) ? 1 : 0;
}

unsigned char by_size(zu_list *sorted, zu_list *placed)
{
    return placed->size < sorted->size ? 1 : 0;
}

unsigned char never(zu_list *, zu_list *)
{
    return 0;
}

unsigned char by_bytes(zu_list *sorted, zu_list *placed)
{
    return bytes_of(placed) < bytes_of(sorted) ? 1 : 0;
}

zu_compare_fn comparison_of(uint8_t choice)
{
    const zu_compare_fn all[] = {by_first_byte, by_size, never, by_bytes};
    return all[choice % 4];
}

// The position, in building order, of every node of the sorted list.
std::vector<size_t> order_of(const zu_list *list, const std::vector<zu_list *> &made)
{
    std::vector<size_t> order;
    for (; list != nullptr; list = list->next)
        order.push_back(
            static_cast<size_t>(std::find(made.begin(), made.end(), list) - made.begin()));
    return order;
}

std::vector<size_t> stable_order(const std::vector<zu_list *> &made, zu_compare_fn cmp)
{
    std::vector<size_t> order(made.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cmp(made[b], made[a]) != 0; });
    return order;
}

std::vector<Data> *released = nullptr;

void record_release(void *data, size_t size)
{
    released->push_back(data == nullptr ? Data()
                                        : Data(std::string(static_cast<const char *>(data), size)));
    std::free(data);
}

struct Outcome {
    std::vector<Data> built;
    std::string printed;
    std::vector<Data> visited;
    std::vector<size_t> sorted;
    std::vector<Data> released;
};

// One list's life, by one set of routines.
Outcome live(const ListRoutines &r, const Plan &plan)
{
    Outcome out;
    zu_list *head = nullptr;
    const std::vector<zu_list *> made = build(r, plan.nodes, &head);
    out.built = contents(head);
    check(out.built == plan.nodes, "zu_lstnew and zu_lstaddq, input bytes");
    check(r.lstlen(head) == plan.nodes.size(), "zu_lstlen");
    check(head == nullptr || r.lst_last(head) == made.back(), "zu_lst_last");
    const char *sep = plan.separator ? plan.separator->c_str() : nullptr;
    out.printed = output_of([&](int fd) { r.putlststr_fd(head, fd, sep); });
    check(out.printed == expected_print(head, plan.separator), "zu_putlststr_fd, bytes");
    r.lstiter(head, shift_bytes);
    out.visited = contents(head);
    const zu_compare_fn cmp = comparison_of(plan.comparison);
    const std::vector<size_t> stable = stable_order(made, cmp);
    head = r.mergesort(head, cmp);
    out.sorted = order_of(head, made);
    check(out.sorted == stable, "zu_mergesort, std::stable_sort");
    released = &out.released;
    r.lstdel(&head, record_release);
    check(head == nullptr, "zu_lstdel left a head");
    zu_list *single = r.lstnew("one", 4);
    r.lstdelone(&single, record_release);
    check(single == nullptr, "zu_lstdelone left the node");
    released = nullptr;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    const Plan plan = plan_of(in);
    const Outcome lib = live(library, plan);
    const Outcome ref = live(model, plan);
    check(lib.built == ref.built, "built list, model");
    check(lib.printed == ref.printed, "zu_putlststr_fd, model");
    check(lib.visited == ref.visited, "zu_lstiter, model");
    check(lib.sorted == ref.sorted, "zu_mergesort, model");
    check(lib.released == ref.released, "zu_lstdel and zu_lstdelone, model");
    return 0;
}
