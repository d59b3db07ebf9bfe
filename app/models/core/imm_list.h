#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// A shared, immutable list. Copies share the stored vector, so code can tell
// "the same list" (isSameList) from "an equal list" (operator==). Order rules
// rely on that to know whether an edit replaced the lines or payments of an order.
template <class T> class ImmList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ImmList() : m_items(sharedEmpty()) {}
    ImmList(std::vector<T> items) : m_items(std::make_shared<const std::vector<T>>(std::move(items))) {}
    ImmList(std::initializer_list<T> items) : ImmList(std::vector<T>(items)) {}

    const std::vector<T>& items() const { return *m_items; }
    std::size_t size() const { return m_items->size(); }
    bool empty() const { return m_items->empty(); }
    const T& operator[](std::size_t i) const { return (*m_items)[i]; }
    const T& at(std::size_t i) const { return m_items->at(i); }
    const T& front() const { return m_items->front(); }
    const T& back() const { return m_items->back(); }
    const_iterator begin() const { return m_items->begin(); }
    const_iterator end() const { return m_items->end(); }

    // A new list with the change; this list stays as it was.
    ImmList appended(T item) const {
        std::vector<T> v = *m_items;
        v.push_back(std::move(item));
        return ImmList(std::move(v));
    }
    std::vector<T> toVector() const { return *m_items; }

    bool isSameList(const ImmList& other) const { return m_items == other.m_items; }
    friend bool operator==(const ImmList& a, const ImmList& b) {
        return a.m_items == b.m_items || *a.m_items == *b.m_items;
    }

private:
    // Every default-built list of one type shares one empty vector; a list
    // "replaced by an empty one" therefore needs ImmList(std::vector<T>{}).
    static const std::shared_ptr<const std::vector<T>>& sharedEmpty() {
        static const auto e = std::make_shared<const std::vector<T>>();
        return e;
    }
    std::shared_ptr<const std::vector<T>> m_items;
};
