/*
 * Passes typed text through the debouncer to setSearchText, the one place that stores it, while
 * activating and cancelling switch the active flag directly.
 */
#include "store/orders/orders_search_state.h"

OrdersSearchState::OrdersSearchState(std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent), m_debouncer(delay) {}

void OrdersSearchState::activateSearch() {
    if (m_isSearchActive)
        return;
    m_isSearchActive = true;
    emit isSearchActiveChanged();
}

void OrdersSearchState::updateQuery(const QString& text) {
    m_debouncer.run([this, text] { setSearchText(text); });
}

void OrdersSearchState::cancelSearch() {
    // Without this, a text still waiting could come back after the search was emptied.
    m_debouncer.cancel();
    if (m_isSearchActive) {
        m_isSearchActive = false;
        emit isSearchActiveChanged();
    }
    setSearchText({});
}

void OrdersSearchState::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}
