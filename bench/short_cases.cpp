// SPDX-License-Identifier: MIT
// The short rows' cases and the memory they point into.
#include "short_rows.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zu_short
{
namespace
{

// A case of `len` bytes at offset `at` lies in slot at + len of its arena:
// 128 bytes, 64-aligned, so that every case with the same end shares one
// slot and the slots of a row together stay in the first-level cache. A
// few cases instead take a slot of their own whose first line ends a page,
// so that they run into the next one, as about one in 64 does at random
// addresses.
constexpr std::size_t slot_bytes = 128;
constexpr std::size_t slot_count = 128;
constexpr std::size_t page = 4096;
constexpr std::size_t page_end_cases = 32;

char *map(std::size_t bytes)
{
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        std::perror("mmap");
        std::exit(2);
    }
    return static_cast<char *>(p);
}

enum class content {
    text,   // letters a..x that change with the position, 'y' before the end
    dotted, // as text, with a 'y' at every eighth byte too
    lower,  // 'a's, then 'b' before the end
    higher, // 'a's, then 'c' before the end
    filler, // destinations: no terminator anywhere
    moved,  // one byte throughout, so that an overlapping move changes nothing
};

// Slot `key`'s bytes; a text's terminator is at `key`.
void fill_slot(char *slot, std::size_t key, content kind)
{
    for (std::size_t j = 0; j < slot_bytes; ++j) {
        switch (kind) {
        case content::text:
            slot[j] = static_cast<char>('a' + (j * 7 + 3) % 24);
            break;
        case content::dotted:
            slot[j] = j % 8 ? static_cast<char>('a' + (j * 7 + 3) % 24) : 'y';
            break;
        case content::lower:
        case content::higher:
            slot[j] = 'a';
            break;
        case content::filler:
            slot[j] = 0x55;
            break;
        case content::moved:
            slot[j] = moved_byte;
            break;
        }
    }
    if (kind == content::filler || kind == content::moved)
        return;
    slot[key - 1] = kind == content::text || kind == content::dotted ? 'y'
                    : kind == content::lower                         ? 'b'
                                                                     : 'c';
    slot[key] = '\0';
}

struct arena {
    content kind;
    char *slots = map(slot_count * slot_bytes);
    // Two pages for each slot at a page end, the second for the bytes
    // read or written past it.
    char *edges = map(2 * slot_count * page);
    char *edge_of[slot_count] = {};

    explicit arena(content k) : kind(k)
    {
        reset();
    }

    char *slot(std::size_t key, bool at_page_end)
    {
        if (key >= slot_count) {
            std::fprintf(stderr, "short rows: slot %zu out of range\n", key);
            std::exit(2);
        }
        if (!at_page_end)
            return slots + key * slot_bytes;
        if (!edge_of[key]) {
            edge_of[key] = edges + (2 * key + 1) * page - 64;
            fill_slot(edge_of[key], key, kind);
        }
        return edge_of[key];
    }

    // The case at `at` whose bytes run `span` long.
    char *at(std::size_t offset, std::size_t span, bool at_page_end)
    {
        return slot(offset + span, at_page_end) + offset;
    }

    void reset()
    {
        for (std::size_t key = 1; key < slot_count; ++key) {
            fill_slot(slots + key * slot_bytes, key, kind);
            if (edge_of[key])
                fill_slot(edge_of[key], key, kind);
        }
        // Slot 0 only ever holds the bytes just before a moved block.
        fill_slot(slots, 1, kind == content::moved ? kind : content::filler);
    }
};

arena *texts, *dotted_texts, *lowers, *highers, *destinations, *blocks;

std::vector<case_def> offsets_and_lengths(const std::string &name)
{
    std::vector<case_def> v;
    if (name == "mixed") {
        for (int at = 0; at < 64; ++at)
            for (int len = 1; len <= 32; ++len)
                v.push_back({uint8_t(at), uint8_t(len), 0, 0, false, false});
    } else if (name == "16mix") {
        for (int k = 0; k < 32; ++k)
            for (int at = 0; at < 64; ++at)
                v.push_back({uint8_t(at), 16, 0, 0, false, false});
    } else if (name == "16at0") {
        v.assign(calls_per_pass, {0, 16, 0, 0, false, false});
    }
    return v;
}

// page_end_cases cases with the first pointer at a page end, as many others
// (drawn apart) with the second.
void put_some_at_page_ends(std::vector<case_def> &v)
{
    random_bits random(11);
    std::vector<std::size_t> index(v.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    shuffle_with(index, random);
    for (std::size_t i = 0; i < page_end_cases; ++i)
        v[index[i]].edge1 = true;
    shuffle_with(index, random);
    for (std::size_t i = 0; i < page_end_cases; ++i)
        v[index[i]].edge2 = true;
}

} // namespace

std::vector<case_def> case_set(const std::string &name)
{
    std::vector<case_def> v = offsets_and_lengths(name);
    if (v.empty() || name == "16at0")
        return v;
    // The second operand and the destination at offsets unrelated to the
    // first's (both maps are one to one on 0..63).
    for (case_def &c : v) {
        c.at2 = uint8_t((c.at * 37 + 11) % 64);
        c.at3 = uint8_t((c.at * 13 + 5) % 64);
    }
    random_bits random(7);
    shuffle_with(v, random);
    put_some_at_page_ends(v);
    return v;
}

void make_arenas()
{
    texts = new arena(content::text);
    dotted_texts = new arena(content::dotted);
    lowers = new arena(content::lower);
    highers = new arena(content::higher);
    destinations = new arena(content::filler);
    blocks = new arena(content::moved);
}

void reset_arenas()
{
    for (arena *a : {texts, dotted_texts, lowers, highers, destinations, blocks})
        a->reset();
}

call_arg make_arg(shape layout, std::size_t extra, const case_def &c)
{
    const std::size_t len = c.len;
    call_arg a{};
    a.len = len;
    a.n = len + extra;
    switch (layout) {
    case shape::read:
        a.p = texts->at(c.at, len, c.edge1);
        break;
    case shape::read_back:
        a.p = dotted_texts->at(c.at, len, c.edge1);
        break;
    case shape::compare:
        a.p = lowers->at(c.at, len, c.edge1);
        a.q = highers->at(c.at2, len, c.edge2);
        break;
    case shape::copy:
        a.q = texts->at(c.at, len, c.edge1);
        a.p = destinations->at(c.at3, len + 1 + extra, c.edge2);
        break;
    case shape::append:
    case shape::append_size:
        // Every case with this destination offset has the same head, so
        // the slot they share keeps it: their appends write only past it.
        a.q = texts->at(c.at, len, c.edge1);
        a.head = 1 + c.at % 8;
        a.p = destinations->slot(c.at3, c.edge2) + c.at3;
        if (layout == shape::append_size)
            a.n += a.head;
        break;
    case shape::fill:
        a.p = destinations->at(c.at, len, c.edge1);
        break;
    case shape::move:
        a.q = blocks->at(c.at, len, c.edge1);
        a.p = c.at % 2 ? a.q - 5 : a.q + 5;
        break;
    case shape::search:
        a.p = texts->at(c.at, len, c.edge1);
        a.q = a.p + len - std::min<std::size_t>(len, 4);
        break;
    }
    return a;
}

} // namespace zu_short
