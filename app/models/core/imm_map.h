#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A shared, immutable map from text keys that keeps the order its entries came
// in (the first entry of a localised name is its fallback), while equality
// ignores that order.
template <class V> class ImmMap {
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    ImmMap() : m_entries(std::make_shared<const std::vector<Entry>>()) {}
    // Later duplicates of a key replace the earlier value in its first position.
    ImmMap(std::vector<Entry> entries) {
        std::vector<Entry> unique;
        for (auto& e : entries) {
            auto it = std::find_if(unique.begin(), unique.end(), [&](const Entry& u) { return u.first == e.first; });
            if (it == unique.end())
                unique.push_back(std::move(e));
            else
                it->second = std::move(e.second);
        }
        m_entries = std::make_shared<const std::vector<Entry>>(std::move(unique));
    }
    ImmMap(std::initializer_list<Entry> entries) : ImmMap(std::vector<Entry>(entries)) {}

    const std::vector<Entry>& entries() const { return *m_entries; }
    std::size_t size() const { return m_entries->size(); }
    bool empty() const { return m_entries->empty(); }
    const_iterator begin() const { return m_entries->begin(); }
    const_iterator end() const { return m_entries->end(); }

    const V* find(const std::string& key) const {
        for (const auto& e : *m_entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    bool isSameMap(const ImmMap& other) const { return m_entries == other.m_entries; }
    friend bool operator==(const ImmMap& a, const ImmMap& b) {
        if (a.m_entries == b.m_entries)
            return true;
        if (a.size() != b.size())
            return false;
        for (const auto& e : *a.m_entries) {
            const V* other = b.find(e.first);
            if (!other || !(*other == e.second))
                return false;
        }
        return true;
    }

private:
    std::shared_ptr<const std::vector<Entry>> m_entries;
};
