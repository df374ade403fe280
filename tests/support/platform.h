// SPDX-License-Identifier: MIT
// The few system calls the tests make, the same on POSIX systems and on
// Windows: pages that fault on any access, pipes, and descriptor copies. On
// Windows the descriptors are the C runtime's (io.h), in binary mode, so that
// what a test reads back is exactly the bytes that were written.
#ifndef ZU_TESTS_PLATFORM_H
#define ZU_TESTS_PLATFORM_H

#include <cstddef>
#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zu_test
{

#ifdef _WIN32

using io_count = int;

inline std::size_t page_size()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

// `bytes` of address space, every page of which faults until opened; null
// when there is no room.
inline char *map_inaccessible(std::size_t bytes)
{
    return static_cast<char *>(
        VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
}

inline bool set_pages_open(void *at, std::size_t bytes, bool open)
{
    DWORD before = 0;
    return VirtualProtect(at, bytes, open ? PAGE_READWRITE : PAGE_NOACCESS, &before) != 0;
}

inline void unmap(void *at, std::size_t)
{
    VirtualFree(at, 0, MEM_RELEASE);
}

// Both ends of a fresh pipe, binary, with room enough for any test's output;
// a child process gets only the copies a test hands it on purpose.
inline bool open_pipe(int ends[2])
{
    return _pipe(ends, 1 << 16, _O_BINARY | _O_NOINHERIT) == 0;
}

inline int read_fd(int fd, void *bytes, std::size_t count)
{
    return _read(fd, bytes, static_cast<unsigned>(count));
}

inline int copy_fd(int fd)
{
    return _dup(fd);
}

inline int move_fd(int from, int to)
{
    return _dup2(from, to);
}

inline int close_fd(int fd)
{
    return _close(fd);
}

// A binary scratch file, gone when closed. The C runtime's tmpfile makes its
// files in the root of the drive, under names that another process starting
// at the same time picks too; this one is in the user's temporary directory,
// under a name the system makes unique.
inline std::FILE *scratch_file()
{
    char dir[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    if (GetTempPathA(sizeof dir, dir) == 0 || GetTempFileNameA(dir, "zu", 0, name) == 0)
        return nullptr;
    const int fd = _open(name, _O_RDWR | _O_BINARY | _O_TEMPORARY);
    if (fd < 0)
        return nullptr;
    std::FILE *file = _fdopen(fd, "w+b");
    if (file == nullptr)
        _close(fd);
    return file;
}

#else

using io_count = ssize_t;

inline std::size_t page_size()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

inline char *map_inaccessible(std::size_t bytes)
{
    void *area = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return area == MAP_FAILED ? nullptr : static_cast<char *>(area);
}

inline bool set_pages_open(void *at, std::size_t bytes, bool open)
{
    return mprotect(at, bytes, open ? PROT_READ | PROT_WRITE : PROT_NONE) == 0;
}

inline void unmap(void *at, std::size_t bytes)
{
    munmap(at, bytes);
}

inline bool open_pipe(int ends[2])
{
    return pipe(ends) == 0;
}

inline ssize_t read_fd(int fd, void *bytes, std::size_t count)
{
    return read(fd, bytes, count);
}

inline int copy_fd(int fd)
{
    return dup(fd);
}

inline int move_fd(int from, int to)
{
    return dup2(from, to);
}

inline int close_fd(int fd)
{
    return close(fd);
}

inline std::FILE *scratch_file()
{
    return std::tmpfile();
}

#endif

} // namespace zu_test

#endif
