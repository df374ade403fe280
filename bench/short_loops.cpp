// SPDX-License-Identifier: MIT
// The timed loops of the short rows, one pair (throughput, latency) per
// routine, and what the checks ask of each call. Both sides of a row run
// through the same machine code, handed the routine as a pointer, so neither
// is inlined and both pay the same indirect call. Where these loops lie in
// their 64-byte lines changes a short call by a cycle: the placement
// variants link unused bytes before this object (bench/CMakeLists.txt).
#include "short_rows.h"
#include "zu.h"

#include <cstdlib>

// The references, with the C signatures (the C++ declarations of some are
// const-correct overloads), taken straight from the C library or libbsd.
extern "C" {
size_t ref_strlen(const char *) __asm__("strlen");
char *ref_strchr(const char *, int) __asm__("strchr");
char *ref_strrchr(const char *, int) __asm__("strrchr");
int ref_strcmp(const char *, const char *) __asm__("strcmp");
int ref_strncmp(const char *, const char *, size_t) __asm__("strncmp");
char *ref_strcpy(char *, const char *) __asm__("strcpy");
char *ref_strncpy(char *, const char *, size_t) __asm__("strncpy");
char *ref_strcat(char *, const char *) __asm__("strcat");
char *ref_strncat(char *, const char *, size_t) __asm__("strncat");
size_t ref_strlcat(char *, const char *, size_t) __asm__("strlcat");
char *ref_strdup(const char *) __asm__("strdup");
char *ref_strstr(const char *, const char *) __asm__("strstr");
void *ref_memset(void *, int, size_t) __asm__("memset");
void *ref_memcpy(void *, const void *, size_t) __asm__("memcpy");
void *ref_memmove(void *, const void *, size_t) __asm__("memmove");
void *ref_memccpy(void *, const void *, int, size_t) __asm__("memccpy");
void *ref_memchr(const void *, int, size_t) __asm__("memchr");
int ref_memcmp(const void *, const void *, size_t) __asm__("memcmp");
}

namespace zu_short
{
namespace
{

template <class T> void keep(T value)
{
    asm volatile("" : : "r"(value));
}

unsigned byte_at(const char *p)
{
    return static_cast<unsigned char>(*p);
}

intptr_t as_int(std::size_t value)
{
    return static_cast<intptr_t>(value);
}

intptr_t as_int(const void *value)
{
    return reinterpret_cast<intptr_t>(value);
}

// Throughput: independent calls, back to back.
template <class R>
__attribute__((noinline)) uint64_t throughput(void *fn, const call_arg *args, std::size_t calls)
{
    const auto f = reinterpret_cast<typename R::fn>(fn);
    const uint64_t start = ticks();
    for (std::size_t i = 0; i < calls; ++i)
        keep(R::call(f, args[i], args[i].p, args[i].q));
    return ticks() - start;
}

// Latency: the next call's pointers are moved by the deviation of this
// call's result (for a writer, of a byte it wrote, read back) from the
// expected one, which is zero, so each call waits for the one before. Only
// the pointers are carried from one call to the next; the rest is read from
// the case where the call needs it, so that the loop's values fit in the
// registers a call keeps, and the routine's pointer is not reloaded from
// the stack before every call.
template <class R>
__attribute__((noinline)) uint64_t latency(void *fn, const call_arg *args, std::size_t calls)
{
    const auto f = reinterpret_cast<typename R::fn>(fn);
    const uint64_t start = ticks();
    char *p = args[0].p, *q = args[0].q;
    for (std::size_t i = 0; i < calls; ++i) {
        const intptr_t moved = R::deviation(f, args[i], p, q);
        p = args[i + 1].p + moved;
        q = args[i + 1].q + moved;
    }
    keep(p);
    return ticks() - start;
}

template <class R> intptr_t deviation(void *fn, const call_arg &arg)
{
    return R::deviation(reinterpret_cast<typename R::fn>(fn), arg, arg.p, arg.q);
}

// What the checks compare of a call's result: a length as it is, a
// comparison's sign, a pointer as its distance from the first argument.
intptr_t as_number(const call_arg &, std::size_t value)
{
    return static_cast<intptr_t>(value);
}

intptr_t as_number(const call_arg &, int value)
{
    return (value > 0) - (value < 0);
}

intptr_t as_number(const call_arg &arg, const void *value)
{
    return value ? static_cast<const char *>(value) - arg.p : INTPTR_MIN;
}

template <class R> intptr_t outcome(void *fn, const call_arg &arg)
{
    const auto f = reinterpret_cast<typename R::fn>(fn);
    if constexpr (requires { R::outcome(f, arg); })
        return R::outcome(f, arg);
    else
        return as_number(arg, R::call(f, arg, arg.p, arg.q));
}

// A row whose latency chain runs on its result.
template <class Fn, class Result, Result (*Call)(Fn, const call_arg &, char *, char *)>
struct by_result {
    using fn = Fn;
    static Result call(fn f, const call_arg &a, char *p, char *q)
    {
        return Call(f, a, p, q);
    }
    static intptr_t deviation(fn f, const call_arg &a, char *p, char *q)
    {
        return as_int(Call(f, a, p, q)) - a.expected;
    }
};

// A comparison: texts that differ at their last byte, the first lower, so
// the sign bit of the result is set and (result >> 31) + 1 is zero.
template <class Fn, int (*Call)(Fn, const call_arg &, char *, char *)> struct by_sign {
    using fn = Fn;
    static int call(fn f, const call_arg &a, char *p, char *q)
    {
        return Call(f, a, p, q);
    }
    static intptr_t deviation(fn f, const call_arg &a, char *p, char *q)
    {
        return intptr_t(Call(f, a, p, q) >> 31) + 1;
    }
};

// A writer whose chain runs on a byte it wrote, at Last(a) from p.
template <class Fn, class Result, Result (*Call)(Fn, const call_arg &, char *, char *),
          std::size_t (*Last)(const call_arg &)>
struct by_byte {
    using fn = Fn;
    static Result call(fn f, const call_arg &a, char *p, char *q)
    {
        return Call(f, a, p, q);
    }
    static intptr_t deviation(fn f, const call_arg &a, char *p, char *q)
    {
        // Where to read is known before the call, so that the read waits
        // for the routine's stores only.
        const std::size_t last = Last(a);
        Call(f, a, p, q);
        return intptr_t(byte_at(p + last)) - a.expected;
    }
};

std::size_t last_of_block(const call_arg &a)
{
    return a.n - 1;
}
std::size_t terminator(const call_arg &a)
{
    return a.len;
}
std::size_t appended_terminator(const call_arg &a)
{
    return a.head + a.len;
}

// The routines' types, zu's (glibc's strncmp takes a size_t; the bound is
// passed in full either way).
using length_fn = size_t (*)(const char *);
using find_char_fn = char *(*)(const char *, int);
using compare_fn = int (*)(const char *, const char *);
using ncompare_fn = int (*)(const char *, const char *, uint32_t);
using copy_fn = char *(*)(char *, const char *);
using bounded_copy_fn = char *(*)(char *, const char *, size_t);
using append_size_fn = size_t (*)(char *, const char *, size_t);
using duplicate_fn = char *(*)(const char *);
using search_fn = char *(*)(const char *, const char *);
using fill_fn = void *(*)(void *, int, size_t);
using block_copy_fn = void *(*)(void *, const void *, size_t);
using stop_copy_fn = void *(*)(void *, const void *, int, size_t);
using find_byte_fn = void *(*)(const void *, int, size_t);
using block_compare_fn = int (*)(const void *, const void *, size_t);

size_t call_strlen(length_fn f, const call_arg &, char *p, char *)
{
    return f(p);
}
char *call_find_char(find_char_fn f, const call_arg &, char *p, char *)
{
    return f(p, searched_byte);
}
int call_strcmp(compare_fn f, const call_arg &, char *p, char *q)
{
    return f(p, q);
}
int call_strncmp(ncompare_fn f, const call_arg &a, char *p, char *q)
{
    return f(p, q, static_cast<uint32_t>(a.n));
}
char *call_strcpy(copy_fn f, const call_arg &, char *p, char *q)
{
    return f(p, q);
}
char *call_bounded_copy(bounded_copy_fn f, const call_arg &a, char *p, char *q)
{
    return f(p, q, a.n);
}
// An append first cuts the destination back to its own short text: one
// store, the same on both sides.
char *call_strcat(copy_fn f, const call_arg &a, char *p, char *q)
{
    p[a.head] = '\0';
    return f(p, q);
}
char *call_strncat(bounded_copy_fn f, const call_arg &a, char *p, char *q)
{
    p[a.head] = '\0';
    return f(p, q, a.n);
}
size_t call_strlcat(append_size_fn f, const call_arg &a, char *p, char *q)
{
    p[a.head] = '\0';
    return f(p, q, a.n);
}
char *call_strstr(search_fn f, const call_arg &, char *p, char *q)
{
    return f(p, q);
}
void *call_memset(fill_fn f, const call_arg &a, char *p, char *)
{
    return f(p, fill_byte, a.n);
}
void *call_block_copy(block_copy_fn f, const call_arg &a, char *p, char *q)
{
    return f(p, q, a.n);
}
void *call_find_byte(find_byte_fn f, const call_arg &a, char *p, char *)
{
    return f(p, searched_byte, a.n);
}
int call_memcmp(block_compare_fn f, const call_arg &a, char *p, char *q)
{
    return f(p, q, a.n);
}

using strlen_row = by_result<length_fn, size_t, call_strlen>;
using find_char_row = by_result<find_char_fn, char *, call_find_char>;
using strcmp_row = by_sign<compare_fn, call_strcmp>;
using strncmp_row = by_sign<ncompare_fn, call_strncmp>;
using strcpy_row = by_byte<copy_fn, char *, call_strcpy, terminator>;
using strncpy_row = by_byte<bounded_copy_fn, char *, call_bounded_copy, last_of_block>;
using strcat_row = by_byte<copy_fn, char *, call_strcat, appended_terminator>;
using strncat_row = by_byte<bounded_copy_fn, char *, call_strncat, appended_terminator>;
using strlcat_row = by_result<append_size_fn, size_t, call_strlcat>;
using strstr_row = by_result<search_fn, char *, call_strstr>;
using memset_row = by_byte<fill_fn, void *, call_memset, last_of_block>;
using memcpy_row = by_byte<block_copy_fn, void *, call_block_copy, last_of_block>;
using memchr_row = by_result<find_byte_fn, void *, call_find_byte>;
using memcmp_row = by_sign<block_compare_fn, call_memcmp>;

// The copy is freed at once, so the pair's calls reuse the same block.
struct strdup_row {
    using fn = duplicate_fn;
    static char *call(fn f, const call_arg &, char *p, char *)
    {
        char *copy = f(p);
        std::free(copy);
        return copy;
    }
    static intptr_t deviation(fn f, const call_arg &a, char *p, char *)
    {
        char *copy = f(p);
        const intptr_t off = intptr_t(byte_at(copy + a.len)) - a.expected;
        std::free(copy);
        return off;
    }
    static intptr_t outcome(fn f, const call_arg &a)
    {
        char *copy = f(a.p);
        const bool same = copy && ref_strcmp(copy, a.p) == 0;
        std::free(copy);
        return same ? intptr_t(a.len) : -1;
    }
};

// memccpy finds its byte at the end of the text; the chain reads back the
// last byte copied, just before the pointer returned.
struct memccpy_row {
    using fn = stop_copy_fn;
    static void *call(fn f, const call_arg &a, char *p, char *q)
    {
        return f(p, q, searched_byte, a.n);
    }
    static intptr_t deviation(fn f, const call_arg &a, char *p, char *q)
    {
        const char *end = static_cast<const char *>(call(f, a, p, q));
        return intptr_t(byte_at(end - 1)) - a.expected;
    }
};

template <class R>
row make_row(const char *name, const char *reference, typename R::fn zu, typename R::fn other,
             shape layout, std::size_t extra, bool writes)
{
    return {name,
            reference,
            reinterpret_cast<void *>(zu),
            reinterpret_cast<void *>(other),
            layout,
            extra,
            writes,
            throughput<R>,
            latency<R>,
            deviation<R>,
            outcome<R>};
}

#if defined(ZU_BSD_STRING_H)
constexpr const char *strlcat_reference = "libbsd";
#elif defined(ZU_REFERENCE_STRING_H)
constexpr const char *strlcat_reference = "tests' own";
#else
constexpr const char *strlcat_reference = "libc";
#endif

// The bound of the bounded routines runs 8 bytes past the text, so that the
// text, not the bound, ends the call.
constexpr std::size_t past = 8;

std::vector<row> make_rows()
{
    // strncmp's reference takes its bound as a size_t; the loops pass it in
    // a full register.
    const auto ref_strncmp32 = reinterpret_cast<ncompare_fn>(reinterpret_cast<void *>(ref_strncmp));
    return {
        make_row<strlen_row>("strlen", "glibc", zu_strlen, ref_strlen, shape::read, 0, false),
        make_row<find_char_row>("strchr", "glibc", zu_strchr, ref_strchr, shape::read, 0, false),
        make_row<find_char_row>("strrchr", "glibc", zu_strrchr, ref_strrchr, shape::read_back, 0,
                                false),
        make_row<strcmp_row>("strcmp", "glibc", zu_strcmp, ref_strcmp, shape::compare, 0, false),
        make_row<strncmp_row>("strncmp", "glibc", zu_strncmp, ref_strncmp32, shape::compare, past,
                              false),
        make_row<strcpy_row>("strcpy", "glibc", zu_strcpy, ref_strcpy, shape::copy, 0, true),
        make_row<strncpy_row>("strncpy", "glibc", zu_strncpy, ref_strncpy, shape::copy, past, true),
        make_row<strcat_row>("strcat", "glibc", zu_strcat, ref_strcat, shape::append, 0, true),
        make_row<strncat_row>("strncat", "glibc", zu_strncat, ref_strncat, shape::append, past,
                              true),
        make_row<strlcat_row>("strlcat", strlcat_reference, zu_strlcat, ref_strlcat,
                              shape::append_size, past, true),
        make_row<strdup_row>("strdup", "glibc", zu_strdup, ref_strdup, shape::read, 0, false),
        make_row<strstr_row>("strstr", "glibc", zu_strstr, ref_strstr, shape::search, 0, false),
        make_row<memset_row>("memset", "glibc", zu_memset, ref_memset, shape::fill, 0, true),
        make_row<memcpy_row>("memcpy", "glibc", zu_memcpy, ref_memcpy, shape::copy, 0, true),
        make_row<memcpy_row>("memmove", "glibc", zu_memmove, ref_memmove, shape::move, 0, true),
        make_row<memccpy_row>("memccpy", "glibc", zu_memccpy, ref_memccpy, shape::copy, past, true),
        make_row<memchr_row>("memchr", "glibc", zu_memchr, ref_memchr, shape::read, 0, false),
        make_row<memcmp_row>("memcmp", "glibc", zu_memcmp, ref_memcmp, shape::compare, 0, false),
    };
}

} // namespace

const std::vector<row> &rows()
{
    static const std::vector<row> all = make_rows();
    return all;
}

} // namespace zu_short
