// SPDX-License-Identifier: MIT
// Texts longer than 2^31 bytes: lengths, indexes and counts past the range of
// a signed 32-bit integer.
//
// Such a text costs one megabyte: a shared chunk of filler is mapped over
// and over to make up the bulk, and only the last page is private. On
// Windows the chunk is a section of the paging file, mapped as views.
#include "zu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define ZU_UNDER_VALGRIND() (RUNNING_ON_VALGRIND != 0)
#else
#define ZU_UNDER_VALGRIND() false
#endif

namespace
{

constexpr std::size_t chunk = std::size_t{1} << 20;
constexpr std::size_t bulk = (std::size_t{1} << 31); // filler bytes before the tail

class HugeText
{
  public:
    // `bulk` bytes of 'x', then the tail and a terminator.
    explicit HugeText(const std::string &tail)
    {
        const std::size_t page = zu_test::page_size();
        tail_room_ = (tail.size() + 1 + page - 1) / page * page;
        span_ = bulk + tail_room_;
#ifdef _WIN32
        ready_ = map_filler() && map_all(tail);
#else
        void *area =
            mmap(nullptr, span_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (area == MAP_FAILED)
            return;
        base_ = static_cast<char *>(area);
        ready_ = map_filler() && map_tail(tail);
#endif
    }
    HugeText(const HugeText &) = delete;
    HugeText &operator=(const HugeText &) = delete;
    ~HugeText()
    {
#ifdef _WIN32
        unmap_all();
        if (filler_ != nullptr)
            CloseHandle(filler_);
#else
        if (base_ != nullptr)
            munmap(base_, span_);
        if (filler_ >= 0)
            close(filler_);
#endif
    }

    bool ready() const
    {
        return ready_;
    }
    const char *text() const
    {
        return base_;
    }
    // The place `offset` bytes into the text. Past 2^31 bytes an offset does
    // not fit a 32-bit target's ptrdiff_t, and adding it to a pointer
    // overflows: the place is found from the addresses instead.
    char *at(std::size_t offset) const
    {
        return reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(base_) + offset);
    }

  private:
#ifdef _WIN32
    bool map_filler()
    {
        filler_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     static_cast<DWORD>(chunk), nullptr);
        if (filler_ == nullptr)
            return false;
        void *bytes = MapViewOfFile(filler_, FILE_MAP_WRITE, 0, 0, chunk);
        if (bytes == nullptr)
            return false;
        std::memset(bytes, 'x', chunk);
        UnmapViewOfFile(bytes);
        return true;
    }
    // Views go only at addresses that are free: a free range is found by
    // reserving it and given back just before the views take it. Something
    // else that takes part of it meanwhile spoils that try, not the next.
    bool map_all(const std::string &tail)
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            void *range = VirtualAlloc(nullptr, span_, MEM_RESERVE, PAGE_NOACCESS);
            if (range == nullptr)
                return false;
            VirtualFree(range, 0, MEM_RELEASE);
            base_ = static_cast<char *>(range);
            if (map_views() && map_tail(tail))
                return true;
            unmap_all();
        }
        return false;
    }
    bool map_views()
    {
        for (std::size_t offset = 0; offset < bulk; offset += chunk) {
            void *view = MapViewOfFileEx(filler_, FILE_MAP_READ, 0, 0, chunk, at(offset));
            if (view == nullptr)
                return false;
            views_.push_back(view);
        }
        return true;
    }
    bool map_tail(const std::string &tail)
    {
        tail_ = VirtualAlloc(at(bulk), tail_room_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (tail_ == nullptr)
            return false;
        std::memcpy(tail_, tail.c_str(), tail.size() + 1);
        return true;
    }
    void unmap_all()
    {
        for (void *view : views_)
            UnmapViewOfFile(view);
        views_.clear();
        if (tail_ != nullptr)
            VirtualFree(tail_, 0, MEM_RELEASE);
        tail_ = nullptr;
    }

    HANDLE filler_ = nullptr;
    std::vector<void *> views_;
    void *tail_ = nullptr;
#else
    bool map_filler()
    {
        filler_ = memfd_create("zu-filler", 0);
        if (filler_ < 0 || ftruncate(filler_, static_cast<off_t>(chunk)) != 0)
            return false;
        void *bytes = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_SHARED, filler_, 0);
        if (bytes == MAP_FAILED)
            return false;
        std::memset(bytes, 'x', chunk);
        munmap(bytes, chunk);
        for (std::size_t offset = 0; offset < bulk; offset += chunk)
            if (mmap(at(offset), chunk, PROT_READ, MAP_SHARED | MAP_FIXED, filler_, 0) ==
                MAP_FAILED)
                return false;
        return true;
    }
    bool map_tail(const std::string &tail)
    {
        void *room = mmap(at(bulk), tail_room_, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (room == MAP_FAILED)
            return false;
        std::memcpy(room, tail.c_str(), tail.size() + 1);
        return true;
    }

    int filler_ = -1;
#endif

    char *base_ = nullptr;
    std::size_t span_ = 0;
    std::size_t tail_room_ = 0;
    bool ready_ = false;
};

class LargeText : public testing::Test
{
  protected:
    void SetUp() override
    {
        // A walk over 2^31 bytes takes minutes under valgrind.
        if (ZU_UNDER_VALGRIND())
            GTEST_SKIP() << "too slow under valgrind";
    }
};

constexpr const char *unmappable = "cannot map a text of 2^31 bytes here";

TEST_F(LargeText, StrlenCountsPast2To31)
{
    HugeText huge("0123456789abcdef");
    if (!huge.ready())
        GTEST_SKIP() << unmappable;
    EXPECT_EQ(zu_strlen(huge.text()), bulk + 16);
}

TEST_F(LargeText, StrrchrFindsBytesPast2To31)
{
    HugeText huge("0123456789abcdef");
    if (!huge.ready())
        GTEST_SKIP() << unmappable;
    EXPECT_EQ(zu_strrchr(huge.text(), '5'), huge.at(bulk + 5));
    EXPECT_EQ(zu_strrchr(huge.text(), 0), huge.at(bulk + 16));
}

TEST_F(LargeText, StrcmpComparesPast2To31)
{
    HugeText first("0123456789abcdef");
    HugeText second("0123456789abcdeg");
    if (!first.ready())
        GTEST_SKIP() << unmappable;
    if (!second.ready())
        GTEST_SKIP() << unmappable;
    EXPECT_EQ(zu_strcmp(first.text(), second.text()), -1);
}

} // namespace
