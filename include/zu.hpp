// SPDX-License-Identifier: MIT
/*
 * zu for C++: owners of the texts, tables and lists that the zu routines
 * return, and the routines that make them, returning owners. Header only,
 * C++17 and later, namespace zu.
 *
 * - zu::text owns one text and releases it with free;
 * - zu::pieces owns a table of pieces, a random-access range of
 *   std::string_view;
 * - zu::list owns a chain of zu_list nodes, a forward range of its nodes;
 *   it keeps track of its last node to append in constant time, and sorts
 *   the nodes with any callable through zu_mergesort.
 *
 * Every function is noexcept and nothing here throws. An absent result (an
 * absent argument, memory run out) is an empty owner. Text arguments are a
 * `const char *` (absent allowed), a `const std::string &` or a zu::text; a
 * std::string_view is refused because it need not be terminated and every
 * routine reads its texts up to their terminator.
 */
#ifndef ZU_HPP
#define ZU_HPP

#if !defined(__cplusplus) || __cplusplus < 201703L
#error "zu.hpp needs C++17 or later; C programs include zu.h"
#endif

#include "zu.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zu
{

// A text obtained with malloc, released with free when the owner goes.
class text
{
  public:
    text() noexcept = default;
    // Takes over a text obtained with malloc; absent gives an empty owner.
    explicit text(char *adopted) noexcept : text_(adopted) {}
    text(text &&other) noexcept : text_(other.release()) {}
    text &operator=(text &&other) noexcept
    {
        if (this != &other) {
            std::free(text_);
            text_ = other.release();
        }
        return *this;
    }
    text(const text &) = delete;
    text &operator=(const text &) = delete;
    ~text()
    {
        std::free(text_);
    }

    // The text itself: absent for an empty owner, for the C routines.
    const char *get() const noexcept
    {
        return text_;
    }
    // Never absent: an empty owner reads as the empty text.
    const char *c_str() const noexcept
    {
        return text_ != nullptr ? text_ : "";
    }
    std::size_t size() const noexcept
    {
        return zu_strlen(text_);
    }
    std::string_view view() const noexcept
    {
        return {c_str(), size()};
    }
    explicit operator bool() const noexcept
    {
        return text_ != nullptr;
    }
    // Hands the text over, to be released with free; the owner becomes empty.
    [[nodiscard]] char *release() noexcept
    {
        return std::exchange(text_, nullptr);
    }

  private:
    char *text_ = nullptr;
};

// A text argument, read up to its terminator. It only points into what it
// is made from, so it lives no longer than the call it is given to.
class text_arg
{
  public:
    text_arg(const char *s) noexcept : text_(s) {}
    text_arg(const std::string &s) noexcept : text_(s.c_str()) {}
    // An empty owner stays absent.
    text_arg(const text &s) noexcept : text_(s.get()) {}
    // A view need not be terminated: make a std::string of it first.
    text_arg(std::string_view) = delete;

    const char *get() const noexcept
    {
        return text_;
    }

  private:
    const char *text_;
};

// Reads the entries of a table of pieces as views.
class piece_iterator
{
  public:
    using iterator_category = std::random_access_iterator_tag;
#if __cplusplus >= 202002L
    using iterator_concept = std::random_access_iterator_tag;
#endif
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    piece_iterator() noexcept = default;
    explicit piece_iterator(char *const *entry) noexcept : entry_(entry) {}

    std::string_view operator*() const noexcept
    {
        return {*entry_, zu_strlen(*entry_)};
    }
    std::string_view operator[](difference_type n) const noexcept
    {
        return *(*this + n);
    }
    piece_iterator &operator++() noexcept
    {
        ++entry_;
        return *this;
    }
    // Returns a modifiable copy, as the iterator requirements ask.
    piece_iterator operator++(int) noexcept // NOLINT(cert-dcl21-cpp)
    {
        piece_iterator before = *this;
        ++entry_;
        return before;
    }
    piece_iterator &operator--() noexcept
    {
        --entry_;
        return *this;
    }
    piece_iterator operator--(int) noexcept // NOLINT(cert-dcl21-cpp)
    {
        piece_iterator before = *this;
        --entry_;
        return before;
    }
    piece_iterator &operator+=(difference_type n) noexcept
    {
        entry_ += n;
        return *this;
    }
    piece_iterator &operator-=(difference_type n) noexcept
    {
        entry_ -= n;
        return *this;
    }
    friend piece_iterator operator+(piece_iterator it, difference_type n) noexcept
    {
        return it += n;
    }
    friend piece_iterator operator+(difference_type n, piece_iterator it) noexcept
    {
        return it += n;
    }
    friend piece_iterator operator-(piece_iterator it, difference_type n) noexcept
    {
        return it -= n;
    }
    friend difference_type operator-(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ - b.entry_;
    }
    friend bool operator==(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ == b.entry_;
    }
    friend bool operator!=(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ != b.entry_;
    }
    friend bool operator<(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ < b.entry_;
    }
    friend bool operator>(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ > b.entry_;
    }
    friend bool operator<=(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ <= b.entry_;
    }
    friend bool operator>=(piece_iterator a, piece_iterator b) noexcept
    {
        return a.entry_ >= b.entry_;
    }

  private:
    char *const *entry_ = nullptr;
};

// The table of zu_strsplit: its pieces, then an absent end mark; each piece
// and the table are released with free when the owner goes.
class pieces
{
  public:
    using iterator = piece_iterator;
    using const_iterator = piece_iterator;

    pieces() noexcept = default;
    // Takes over a table ended by an absent entry; absent gives an empty owner.
    explicit pieces(char **adopted) noexcept : table_(adopted), count_(count(adopted)) {}
    pieces(pieces &&other) noexcept
        : table_(std::exchange(other.table_, nullptr)),
          count_(std::exchange(other.count_, std::size_t{0}))
    {
    }
    pieces &operator=(pieces &&other) noexcept
    {
        if (this != &other) {
            release_table(table_);
            table_ = std::exchange(other.table_, nullptr);
            count_ = std::exchange(other.count_, std::size_t{0});
        }
        return *this;
    }
    pieces(const pieces &) = delete;
    pieces &operator=(const pieces &) = delete;
    ~pieces()
    {
        release_table(table_);
    }

    // The table itself: absent for an empty owner.
    char *const *get() const noexcept
    {
        return table_;
    }
    std::size_t size() const noexcept
    {
        return count_;
    }
    bool empty() const noexcept
    {
        return count_ == 0;
    }
    // False when no table is held, as when memory ran out.
    explicit operator bool() const noexcept
    {
        return table_ != nullptr;
    }
    // i must be below size().
    std::string_view operator[](std::size_t i) const noexcept
    {
        return {table_[i], zu_strlen(table_[i])};
    }
    piece_iterator begin() const noexcept
    {
        return piece_iterator(table_);
    }
    piece_iterator end() const noexcept
    {
        return table_ != nullptr ? piece_iterator(table_ + count_) : piece_iterator();
    }
    // Hands the table over, to be released piece by piece and then itself
    // with free; the owner becomes empty.
    [[nodiscard]] char **release() noexcept
    {
        count_ = 0;
        return std::exchange(table_, nullptr);
    }

  private:
    static std::size_t count(char *const *table) noexcept
    {
        std::size_t n = 0;
        while (table != nullptr && table[n] != nullptr)
            ++n;
        return n;
    }
    static void release_table(char **table) noexcept
    {
        if (table == nullptr)
            return;
        for (char **piece = table; *piece != nullptr; ++piece)
            std::free(*piece);
        std::free(table);
    }

    char **table_ = nullptr;
    std::size_t count_ = 0;
};

// Walks the nodes of a chain, as zu_list or as const zu_list.
template <class Node> class node_iterator
{
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = zu_list;
    using difference_type = std::ptrdiff_t;
    using pointer = Node *;
    using reference = Node &;

    node_iterator() noexcept = default;
    explicit node_iterator(Node *node) noexcept : node_(node) {}
    // A walk over modifiable nodes may go on as a walk over const ones.
    template <class Other,
              class = std::enable_if_t<std::is_const_v<Node> && std::is_same_v<Other, zu_list>>>
    node_iterator(const node_iterator<Other> &other) noexcept : node_(other.operator->())
    {
    }

    Node &operator*() const noexcept
    {
        return *node_;
    }
    Node *operator->() const noexcept
    {
        return node_;
    }
    node_iterator &operator++() noexcept
    {
        node_ = node_->next;
        return *this;
    }
    // Returns a modifiable copy, as the iterator requirements ask.
    node_iterator operator++(int) noexcept // NOLINT(cert-dcl21-cpp)
    {
        node_iterator before = *this;
        node_ = node_->next;
        return before;
    }
    friend bool operator==(node_iterator a, node_iterator b) noexcept
    {
        return a.node_ == b.node_;
    }
    friend bool operator!=(node_iterator a, node_iterator b) noexcept
    {
        return a.node_ != b.node_;
    }

  private:
    Node *node_ = nullptr;
};

namespace detail
{

inline void free_data(void *data, std::size_t /*size*/) noexcept
{
    std::free(data);
}

// zu_mergesort's comparison takes no context: the callable of the sort
// running on this thread waits here. Each sort saves and restores it, so a
// sort inside a comparison, or on another thread, keeps its own.
template <class Compare> struct sort_by {
    static inline thread_local Compare *current = nullptr;

    static unsigned char placed_first(zu_list *sorted, zu_list *placed) noexcept
    {
        const zu_list &first = *placed;
        const zu_list &second = *sorted;
        return static_cast<unsigned char>(static_cast<bool>((*current)(first, second)));
    }
};

} // namespace detail

// A chain of zu_list nodes. When the owner goes, every node is released
// through zu_lstdel with the release callback it was given, or with one
// that frees each node's data.
//
// The list knows its last node, so that appending takes constant time,
// unless it has lost track of it: after adopting a chain, after a sort and
// after relinked(), the next append walks the chain once to find it again.
// The links (each node's next) belong to the list: data and size may be
// changed through get() and the iterators, but whoever changes a next there,
// or releases or links in a node by hand, calls relinked() before any other
// member, or the list would append after a node that is no longer last, or
// no longer there.
class list
{
  public:
    using iterator = node_iterator<zu_list>;
    using const_iterator = node_iterator<const zu_list>;

    list() noexcept = default;
    // Takes over a chain of nodes obtained with malloc; on_release receives
    // each node's data when the list goes (absent: the data is freed). The
    // chain is not walked here: the first append finds its last node.
    explicit list(zu_list *adopted, zu_release_fn on_release = nullptr) noexcept
        : head_(adopted), on_release_(on_release != nullptr ? on_release : detail::free_data)
    {
    }
    list(list &&other) noexcept
        : head_(std::exchange(other.head_, nullptr)), last_(std::exchange(other.last_, nullptr)),
          on_release_(other.on_release_)
    {
    }
    list &operator=(list &&other) noexcept
    {
        if (this != &other) {
            clear();
            on_release_ = other.on_release_;
            head_ = std::exchange(other.head_, nullptr);
            last_ = std::exchange(other.last_, nullptr);
        }
        return *this;
    }
    list(const list &) = delete;
    list &operator=(const list &) = delete;
    ~list()
    {
        clear();
    }

    // The first node: absent for an empty list. A next changed through it
    // calls for relinked().
    zu_list *get() noexcept
    {
        return head_;
    }
    const zu_list *get() const noexcept
    {
        return head_;
    }
    iterator begin() noexcept
    {
        return iterator(head_);
    }
    iterator end() noexcept
    {
        return {};
    }
    const_iterator begin() const noexcept
    {
        return const_iterator(head_);
    }
    const_iterator end() const noexcept
    {
        return {};
    }
    // Counts the nodes: a walk of the whole chain.
    std::size_t size() const noexcept
    {
        return zu_lstlen(head_);
    }
    bool empty() const noexcept
    {
        return head_ == nullptr;
    }

    // Appends a node holding its own copy of the size bytes at data (absent
    // data: a node with absent data). False, with the list unchanged, when
    // memory runs out. Constant time, but for the walk to the last node when
    // the list has lost track of it.
    bool push_back(const void *data, std::size_t size) noexcept
    {
        zu_list *node = zu_lstnew(data, size);
        if (node == nullptr)
            return false;
        link_after_last(node, node);
        return true;
    }
    // Appends a node holding a copy of the text with its terminator.
    bool push_back(text_arg s) noexcept
    {
        return push_back(s.get(), stored_size(s));
    }
    // Puts a node first, as push_back makes it; constant time.
    bool push_front(const void *data, std::size_t size) noexcept
    {
        zu_list *node = zu_lstnew(data, size);
        if (node == nullptr)
            return false;
        if (head_ == nullptr)
            last_ = node;
        node->next = head_;
        head_ = node;
        return true;
    }
    bool push_front(text_arg s) noexcept
    {
        return push_front(s.get(), stored_size(s));
    }
    // Releases the first node; nothing for an empty list. Constant time.
    void pop_front() noexcept
    {
        zu_list *first = head_;
        if (first == nullptr)
            return;
        head_ = first->next;
        if (head_ == nullptr)
            last_ = nullptr;
        zu_lstdelone(&first, on_release_);
    }

    // Moves every node of other, in order, to the end of this list, without
    // copying any; other becomes empty. Constant time, but for the walk of
    // either list when it has lost track of its last node. Refused, false
    // with both lists unchanged, when other is this list, or holds nodes and
    // releases them with another callback: this list would release them with
    // its own.
    bool append(list &&other) noexcept
    {
        if (&other == this || (other.head_ != nullptr && other.on_release_ != on_release_))
            return false;
        if (other.head_ != nullptr) {
            // Walking other now costs no more than making its nodes did;
            // leaving its last node unknown would make the next append walk
            // this whole list, and appending lists one by one quadratic.
            link_after_last(other.head_, other.find_last());
            other.head_ = nullptr;
            other.last_ = nullptr;
        }
        return true;
    }

    // Releases the node after the one at pos, a node of this list, and gives
    // the node that followed it; at the last node, or at end(), releases
    // nothing and gives end(). Constant time.
    iterator erase_after(iterator pos) noexcept
    {
        zu_list *before = pos.operator->();
        if (before == nullptr || before->next == nullptr)
            return end();
        zu_list *gone = before->next;
        before->next = gone->next;
        if (gone == last_)
            last_ = before;
        zu_lstdelone(&gone, on_release_);
        return iterator(before->next);
    }
    // Releases every node for which doomed(const zu_list &) answers true,
    // asked once per node from the first on, and gives how many went. One
    // walk of the chain, after which the last node is known. doomed must not
    // touch this list; a throw ends the program.
    template <class Predicate> std::size_t remove_if(Predicate &&doomed) noexcept
    {
        std::size_t removed = 0;
        zu_list *kept = nullptr;
        zu_list **link = &head_;
        while (*link != nullptr) {
            zu_list *node = *link;
            if (static_cast<bool>(doomed(static_cast<const zu_list &>(*node)))) {
                *link = node->next;
                zu_lstdelone(&node, on_release_);
                ++removed;
            } else {
                kept = node;
                link = &node->next;
            }
        }
        last_ = kept;
        return removed;
    }
    // Turns the chain round by relinking it; one walk.
    void reverse() noexcept
    {
        zu_list *reversed = nullptr;
        last_ = head_;
        while (head_ != nullptr) {
            zu_list *node = head_;
            head_ = node->next;
            node->next = reversed;
            reversed = node;
        }
        head_ = reversed;
    }

    // Writes each node's data as a text to fd, sep between two nodes.
    void print(text_arg sep, int fd = 1) const noexcept
    {
        zu_putlststr_fd(head_, fd, sep.get());
    }

    // Sorts the nodes stably by relinking them: before(a, b) answers true
    // when node a must come before node b, so a less-than test sorts in
    // ascending order. It is called as before(const zu_list &, const zu_list &),
    // may capture and may sort other lists itself; a throw ends the program.
    // zu_mergesort gives only the new first node: the next append walks the
    // chain to find the last one.
    template <class Compare> void sort(Compare &&before) noexcept
    {
        using by = detail::sort_by<std::remove_reference_t<Compare>>;
        auto *const outer = by::current;
        by::current = std::addressof(before);
        head_ = zu_mergesort(head_, by::placed_first);
        by::current = outer;
        last_ = nullptr;
    }

    // Tells the list that links were changed by hand, through get() or the
    // iterators: it forgets its last node, and the next append walks the
    // chain to find it. Constant time.
    void relinked() noexcept
    {
        last_ = nullptr;
    }

    // Releases every node; the list becomes empty and keeps its callback.
    void clear() noexcept
    {
        zu_lstdel(&head_, on_release_);
        last_ = nullptr;
    }
    // Hands the chain over, to be released with zu_lstdel; the owner becomes
    // empty.
    [[nodiscard]] zu_list *release() noexcept
    {
        last_ = nullptr;
        return std::exchange(head_, nullptr);
    }

  private:
    static std::size_t stored_size(text_arg s) noexcept
    {
        const char *bytes = s.get();
        return bytes != nullptr ? zu_strlen(bytes) + 1 : 0;
    }
    // The last node, found again by a walk when the list has lost track.
    zu_list *find_last() noexcept
    {
        if (last_ == nullptr)
            last_ = zu_lst_last(head_);
        return last_;
    }
    // Links the chain from first to last after the last node.
    void link_after_last(zu_list *first, zu_list *last) noexcept
    {
        if (head_ == nullptr)
            head_ = first;
        else
            find_last()->next = first;
        last_ = last;
    }

    zu_list *head_ = nullptr;
    // The last node, or absent when not known; always absent for an empty
    // list.
    zu_list *last_ = nullptr;
    zu_release_fn on_release_ = detail::free_data;
};

// A node's data read as a text: its bytes up to the first NUL byte, never
// more than its size; empty for absent data.
inline std::string_view view(const zu_list &node) noexcept
{
    if (node.data == nullptr)
        return {};
    const auto *bytes = static_cast<const char *>(node.data);
    const void *end = zu_memchr(bytes, 0, node.size);
    if (end == nullptr)
        return {bytes, node.size};
    return {bytes, static_cast<std::size_t>(static_cast<const char *>(end) - bytes)};
}

[[nodiscard]] inline text strdup(text_arg s) noexcept
{
    return text(zu_strdup(s.get()));
}

// The len bytes of s from index start; the range must lie within s.
[[nodiscard]] inline text strsub(text_arg s, std::uint32_t start, std::size_t len) noexcept
{
    return text(zu_strsub(s.get(), start, len));
}

[[nodiscard]] inline text strtrim(text_arg s) noexcept
{
    return text(zu_strtrim(s.get()));
}

[[nodiscard]] inline text strjoin(text_arg s1, text_arg s2) noexcept
{
    return text(zu_strjoin(s1.get(), s2.get()));
}

[[nodiscard]] inline text itoa(int n) noexcept
{
    return text(zu_itoa(n));
}

[[nodiscard]] inline pieces strsplit(text_arg s, char c) noexcept
{
    return pieces(zu_strsplit(s.get(), c));
}

[[nodiscard]] inline list strsplit_lst(text_arg s, char c) noexcept
{
    return list(zu_strsplit_lst(s.get(), c));
}

} // namespace zu

#endif /* ZU_HPP */
