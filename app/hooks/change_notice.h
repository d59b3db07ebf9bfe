#pragma once

// Makes one action of a store one change for its observers: the store's
// `changed` signal is emitted once when the action ends, also when it throws.
template <class Store> class ChangeNotice {
public:
    explicit ChangeNotice(Store& store) : m_store(store) {}
    ~ChangeNotice() { emit m_store.changed(); }
    ChangeNotice(const ChangeNotice&) = delete;
    ChangeNotice& operator=(const ChangeNotice&) = delete;

private:
    Store& m_store;
};
