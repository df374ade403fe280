// SPDX-License-Identifier: MIT
// Shared fixtures of the library tests: owning handles for results, guarded
// memory that faults on a stray read, and piece tables.
#ifndef ZU_TESTS_LIB_FIXTURES_H
#define ZU_TESTS_LIB_FIXTURES_H

#include "platform.h"
#include "zu.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zu_test
{

struct FreeDeleter {
    void operator()(void *block) const
    {
        std::free(block);
    }
};

// A text returned by the library, released with free.
using OwnedText = std::unique_ptr<char, FreeDeleter>;

inline std::string bytes_of(const void *block, std::size_t length)
{
    return std::string(static_cast<const char *>(block), length);
}

// The bytes between double quotes: printable ASCII as it is (quote and
// backslash escaped), every other byte as \xNN. Test names built from it are
// plain ASCII, so the test logs stay text to grep.
inline std::string escaped(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string shown = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            shown += {'\\', c};
        else if (byte >= 0x20 && byte < 0x7f)
            shown += c;
        else
            shown += {'\\', 'x', digits[byte >> 4], digits[byte & 0xf]};
    }
    return shown + '"';
}

// Three pages, the outer two inaccessible. Bytes placed against a guard make
// any access beyond them fault, so "reads no more than n bytes" is checked
// by the hardware rather than by luck.
class GuardedPage
{
  public:
    GuardedPage()
    {
        page_ = page_size();
        base_ = map_inaccessible(3 * page_);
        if (base_ == nullptr)
            throw std::runtime_error("cannot map guarded pages");
        if (!set_pages_open(usable(), page_, true))
            throw std::runtime_error("cannot open the usable page");
    }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;
    ~GuardedPage()
    {
        unmap(base_, 3 * page_);
    }

    // Copies the bytes so that the last one is followed by the guard.
    char *before_guard(const void *bytes, std::size_t length)
    {
        char *place = usable() + page_ - length;
        std::memcpy(place, bytes, length);
        return place;
    }
    char *before_guard(const std::string &bytes)
    {
        return before_guard(bytes.data(), bytes.size());
    }

    // Copies the bytes so that the first one is preceded by the guard.
    char *after_guard(const void *bytes, std::size_t length)
    {
        std::memcpy(usable(), bytes, length);
        return usable();
    }
    char *after_guard(const std::string &bytes)
    {
        return after_guard(bytes.data(), bytes.size());
    }

    // An address whose every byte faults: a valid zero-length block that
    // proves a routine read or wrote nothing.
    char *untouchable()
    {
        return base_ + 3 * page_ - 64;
    }

    // Makes the usable page fault on any access.
    void seal()
    {
        set_pages_open(usable(), page_, false);
    }
    char *usable()
    {
        return base_ + page_;
    }

  private:
    char *base_ = nullptr;
    std::size_t page_ = 0;
};

// Reads the descriptor to its end, closes it and returns what it held.
inline std::string drain(int fd)
{
    std::string bytes;
    char chunk[256];
    io_count got = 0;
    while ((got = read_fd(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    close_fd(fd);
    return bytes;
}

// Runs body(fd) with fd the write end of a fresh pipe and returns the bytes
// that came out. Meant for output that fits in the pipe's buffer.
template <class Body> std::string pipe_output(Body &&body)
{
    int ends[2];
    if (!open_pipe(ends))
        throw std::runtime_error("pipe failed");
    body(ends[1]);
    close_fd(ends[1]);
    return drain(ends[0]);
}

// Reads a table of pieces up to its end mark.
inline std::vector<std::string> pieces_of(char *const *table)
{
    std::vector<std::string> pieces;
    for (std::size_t i = 0; table[i] != nullptr; ++i)
        pieces.emplace_back(table[i]);
    return pieces;
}

inline void free_table(char **table)
{
    if (table == nullptr)
        return;
    for (std::size_t i = 0; table[i] != nullptr; ++i)
        std::free(table[i]);
    std::free(table);
}

// Release callback handing a node's data back to the heap.
inline void free_data(void *data, std::size_t)
{
    std::free(data);
}

// Reads the data of every node as a text.
inline std::vector<std::string> texts_of(const zu_list *list)
{
    std::vector<std::string> texts;
    for (; list != nullptr; list = list->next)
        texts.emplace_back(static_cast<const char *>(list->data));
    return texts;
}

inline void release_list(zu_list *list)
{
    zu_lstdel(&list, free_data);
}

} // namespace zu_test

#endif
