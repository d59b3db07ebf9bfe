#pragma once

#include "hooks/debouncer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The board search: whether the search field shows, and the text in force,
// taken from the field once it has rested for the delay. searchText notifies
// only when the text changes; hiding the search empties it at once.
class OrdersSearchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by OrdersState")
    Q_PROPERTY(bool isSearchActive READ isSearchActive NOTIFY isSearchActiveChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
public:
    static constexpr std::chrono::milliseconds defaultDelay{250};

    explicit OrdersSearchState(QObject* parent = nullptr) : OrdersSearchState(defaultDelay, parent) {}
    explicit OrdersSearchState(std::chrono::milliseconds delay, QObject* parent = nullptr);

    bool isSearchActive() const { return m_isSearchActive; }
    QString searchText() const { return m_searchText; }

    Q_INVOKABLE void activateSearch();
    // Restarts the delay; the text is taken as typed (readers lower-case it).
    Q_INVOKABLE void updateQuery(const QString& text);
    // Drops a text still waiting, hides the search and empties the text now.
    Q_INVOKABLE void cancelSearch();

signals:
    void isSearchActiveChanged();
    void searchTextChanged();

private:
    void setSearchText(const QString& text);

    Debouncer m_debouncer;
    bool m_isSearchActive = false;
    QString m_searchText;
};
