// SPDX-License-Identifier: MIT
// zu.hpp needs nothing before it (built here as C++17 and as C++20) and
// guards itself; its templates are instantiated here so that their bodies
// meet the warnings too.
#include "zu.hpp"

// Included a second time: the guard makes it a no-op.
#include "zu.hpp" // NOLINT(readability-duplicate-include)

#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#if __cplusplus >= 202002L
#include <ranges>
#endif

template <class Owner>
constexpr bool move_only =
    std::is_nothrow_move_constructible_v<Owner> &&std::is_nothrow_move_assignable_v<Owner> &&
    !std::is_copy_constructible_v<Owner> && !std::is_copy_assignable_v<Owner>;
static_assert(move_only<zu::text> && move_only<zu::pieces> && move_only<zu::list>);

// Texts come in terminated; a view need not be.
static_assert(std::is_convertible_v<const char *, zu::text_arg> &&
              std::is_convertible_v<const std::string &, zu::text_arg> &&
              std::is_convertible_v<const zu::text &, zu::text_arg>);
static_assert(!std::is_convertible_v<std::string_view, zu::text_arg> &&
              !std::is_constructible_v<zu::text_arg, std::string_view>);

static_assert(noexcept(zu::strjoin(std::declval<const char *>(),
                                   std::declval<const std::string &>())));
static_assert(noexcept(zu::strsplit(std::declval<const std::string &>(), ' ')));
// The sort is noexcept even over a comparison that is not.
struct may_throw {
    bool operator()(const zu_list &, const zu_list &) const;
};
static_assert(noexcept(std::declval<zu::list &>().sort(may_throw{})));
struct may_throw_on_one {
    bool operator()(const zu_list &) const;
};
static_assert(noexcept(std::declval<zu::list &>().remove_if(may_throw_on_one{})));

static_assert(std::is_same_v<std::iterator_traits<zu::piece_iterator>::iterator_category,
                             std::random_access_iterator_tag>);
static_assert(std::is_same_v<std::iterator_traits<zu::list::iterator>::iterator_category,
                             std::forward_iterator_tag>);
static_assert(std::is_same_v<decltype(*std::declval<zu::list::const_iterator>()), const zu_list &>);
static_assert(std::is_convertible_v<zu::list::iterator, zu::list::const_iterator> &&
              !std::is_convertible_v<zu::list::const_iterator, zu::list::iterator>);

#if __cplusplus >= 202002L
static_assert(std::random_access_iterator<zu::piece_iterator>);
static_assert(std::ranges::random_access_range<const zu::pieces> &&
              std::ranges::sized_range<const zu::pieces>);
static_assert(std::forward_iterator<zu::list::iterator> &&
              std::forward_iterator<zu::list::const_iterator>);
static_assert(std::ranges::forward_range<zu::list> && std::ranges::forward_range<const zu::list>);
#endif

std::size_t ZU_HEADER_CHECK(zu::list &words, const std::string &separator);
std::size_t ZU_HEADER_CHECK(zu::list &words, const std::string &separator)
{
    std::size_t calls = 0;
    words.sort([&calls](const zu_list &a, const zu_list &b) {
        ++calls;
        return zu::view(a) < zu::view(b);
    });
    const std::size_t removed = words.remove_if([](const zu_list &word) { return word.size == 0; });
    std::size_t bytes = 0;
    for (const zu_list &word : words)
        bytes += zu::view(word).size();
    for (std::string_view piece : zu::strsplit(separator, ','))
        bytes += piece.size();
    return calls + removed + bytes + zu::strjoin(zu::itoa(1), separator).size();
}
