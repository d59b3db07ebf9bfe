#pragma once

#include <memory>

// An optional nested record held by pointer, for records that contain each
// other (a branch lists tables, a table names its branch). Compares deeply.
template <class T> class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(T value) : m_value(std::make_shared<const T>(std::move(value))) {}

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    const T* get() const { return m_value.get(); }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        if (a.m_value == b.m_value)
            return true;
        if (!a.m_value || !b.m_value)
            return false;
        return *a.m_value == *b.m_value;
    }

private:
    std::shared_ptr<const T> m_value;
};
