// SPDX-License-Identifier: MIT
#include "count_write.h"

#include <array>
#include <sys/types.h>

extern "C" ssize_t __real_write(int fd, const void *bytes, std::size_t count);

namespace
{

// Fixed storage: noting a call must not allocate.
constexpr std::size_t max_logged = 4096;

struct WriteLog {
    bool on = false;
    std::size_t calls = 0;
    std::array<zu_test::WriteCall, max_logged> entries{};
};

WriteLog journal;

} // namespace

extern "C" ssize_t __wrap_write(int fd, const void *bytes, std::size_t count)
{
    if (journal.on) {
        if (journal.calls < max_logged)
            journal.entries[journal.calls] = zu_test::WriteCall{fd, count};
        ++journal.calls;
    }
    return __real_write(fd, bytes, count);
}

namespace zu_test
{

void start_write_log()
{
    journal.calls = 0;
    journal.on = true;
}

std::vector<WriteCall> stop_write_log()
{
    journal.on = false;
    std::vector<WriteCall> calls(
        journal.entries.begin(),
        journal.entries.begin() +
            static_cast<long>(journal.calls < max_logged ? journal.calls : max_logged));
    // A log that ran out of room would understate the calls; make that visible.
    if (journal.calls > max_logged)
        calls.push_back(WriteCall{-1, 0});
    return calls;
}

} // namespace zu_test
