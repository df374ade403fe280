// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

#include "platform.h"

namespace zu_fuzz
{

Input input_of(const uint8_t *data, size_t size)
{
    return Input{data, size, 0};
}

uint8_t take_byte(Input &in)
{
    if (in.at >= in.size)
        return 0;
    return in.data[in.at++];
}

uint32_t take_u32(Input &in)
{
    uint32_t value = 0;
    for (unsigned shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(take_byte(in)) << shift;
    return value;
}

uint64_t take_u64(Input &in)
{
    const uint64_t low = take_u32(in);
    return low | static_cast<uint64_t>(take_u32(in)) << 32u;
}

std::string take_until(Input &in, char end)
{
    std::string bytes;
    while (in.at < in.size) {
        const auto byte = static_cast<char>(in.data[in.at++]);
        if (byte == end)
            break;
        bytes.push_back(byte);
    }
    return bytes;
}

std::string take_rest(Input &in)
{
    const auto *from = reinterpret_cast<const char *>(in.data) + in.at;
    std::string bytes(from, in.size - in.at);
    in.at = in.size;
    return bytes;
}

size_t bound_of(uint64_t raw, size_t limit)
{
    if ((raw >> 63u) != 0)
        return SIZE_MAX - (raw & 0xFu);
    return static_cast<size_t>(raw % (limit + 1));
}

namespace
{

#if defined(__SANITIZE_ADDRESS__)
#define ZU_FUZZ_HEAP_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZU_FUZZ_HEAP_BLOCKS 1
#endif
#endif

#ifdef ZU_FUZZ_HEAP_BLOCKS

// The address sanitizer sees any byte read past a heap block of the exact
// size.
char *take_room(size_t size)
{
    return static_cast<char *>(std::malloc(size == 0 ? 1 : size));
}

void give_back(char *room)
{
    std::free(room);
}

#else

/*
 * Without the address sanitizer the library runs its vector versions, which
 * may read past a block within its page but never into the next. So blocks
 * lie flush against an inaccessible page: those of even size end at the page
 * after them, the others start right after the page before them. The slots
 * are mapped once and reused; a block too large for one, or one more than
 * the slots, comes from the heap.
 */
constexpr size_t slot_bytes = 16384; // blocks up to this size get a slot
constexpr size_t slot_count = 64;

// The slots lie one after the other in one mapping, each a guard page, its
// room and another guard page; the room is slot_bytes in whole pages.
struct Slots {
    char *base = nullptr;
    size_t page = 0;
    size_t room = 0;
    bool used[slot_count] = {};
};

size_t slot_stride(const Slots &slots)
{
    return slots.room + 2 * slots.page;
}

char *slot_start(const Slots &slots, size_t i)
{
    return slots.base + i * slot_stride(slots) + slots.page;
}

Slots &slots()
{
    static Slots s = [] {
        Slots made;
        made.page = zu_test::page_size();
        made.room = (slot_bytes + made.page - 1) / made.page * made.page;
        made.base = zu_test::map_inaccessible(slot_count * slot_stride(made));
        if (made.base == nullptr)
            std::abort();
        for (size_t i = 0; i < slot_count; ++i)
            if (!zu_test::set_pages_open(slot_start(made, i), made.room, true))
                std::abort();
        return made;
    }();
    return s;
}

char *take_room(size_t size)
{
    Slots &s = slots();
    if (size <= s.room)
        for (size_t i = 0; i < slot_count; ++i)
            if (!s.used[i]) {
                s.used[i] = true;
                char *start = slot_start(s, i);
                return size % 2 == 0 && size != 0 ? start + s.room - size : start;
            }
    return static_cast<char *>(std::malloc(size == 0 ? 1 : size));
}

void give_back(char *room)
{
    Slots &s = slots();
    if (room >= s.base && room < s.base + slot_count * slot_stride(s)) {
        s.used[static_cast<size_t>(room - s.base) / slot_stride(s)] = false;
        return;
    }
    std::free(room);
}

#endif

} // namespace

Block::Block(const std::string &bytes, size_t block_size, char fill)
    : data(take_room(block_size)), size(block_size)
{
    if (data == nullptr)
        std::abort();
    for (size_t i = 0; i < size; ++i)
        data[i] = i < bytes.size() ? bytes[i] : fill;
    // An empty block keeps one allocated byte only so that it has its own
    // address; nothing may read it, so it holds a byte no routine expects.
    if (size == 0)
        data[0] = '\x5A';
}

Block::~Block()
{
    give_back(data);
}

std::string Block::bytes() const
{
    return std::string(data, size);
}

Text::Text(const std::string &text) : Block(text, text.size() + 1) {}

std::string text_or_absent(const char *text)
{
    return text == nullptr ? std::string("(absent)") : std::string(text);
}

void check(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "disagreement: %s\n", what);
    std::abort();
}

std::ptrdiff_t position(const void *result, const void *base)
{
    if (result == nullptr)
        return -1;
    return static_cast<const char *>(result) - static_cast<const char *>(base);
}

bool signs_agree(const char *a, const char *b, size_t limit, bool texts)
{
    for (size_t i = 0; i < limit; ++i) {
        if (a[i] != b[i])
            return ((static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])) &
                    0x80u) == 0;
        if (texts && a[i] == '\0')
            return true;
    }
    return true;
}

int sign_of(int comparison)
{
    return (comparison > 0) - (comparison < 0);
}

namespace
{

struct Pipe {
    int read_end = -1;
    int write_end = -1;
};

#ifdef _WIN32

// Windows' anonymous pipes do not read without blocking: the drain reads only
// the bytes the pipe says it holds.
Pipe open_pipe()
{
    int ends[2] = {-1, -1};
    if (!zu_test::open_pipe(ends))
        std::abort();
    return Pipe{ends[0], ends[1]};
}

size_t bytes_waiting(int fd)
{
    DWORD waiting = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) == 0)
        return 0;
    return waiting;
}

#else

Pipe open_pipe()
{
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0)
        std::abort();
    if (fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0)
        std::abort();
    return Pipe{ends[0], ends[1]};
}

// Reading stops at the first empty read of the non-blocking end.
size_t bytes_waiting(int)
{
    return SIZE_MAX;
}

#endif

// One pipe for the whole run: opening one per input would cost more than
// the routines.
Pipe &output_pipe()
{
    static Pipe p = open_pipe();
    return p;
}

} // namespace

int output_descriptor()
{
    return output_pipe().write_end;
}

std::string drain_output()
{
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const size_t waiting = bytes_waiting(output_pipe().read_end);
        if (waiting == 0)
            return bytes;
        const zu_test::io_count got = zu_test::read_fd(
            output_pipe().read_end, chunk, waiting < sizeof chunk ? waiting : sizeof chunk);
        if (got > 0) {
            bytes.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return bytes;
    }
}

} // namespace zu_fuzz
