#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A list model whose row count the views can bind to.
class CountedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    virtual int count() const = 0;

signals:
    void countChanged();
};

// Rows keyed by an id: a new list reaches the views as removals, moves,
// insertions and dataChanged of the rows whose value changed, never as a
// reset, so one changed record changes one delegate and a list keeps its
// scroll position. Row is compared with ==; keyOf gives a row's id.
template <class Row> class KeyedListModel : public CountedListModel {
public:
    using CountedListModel::CountedListModel;

    int count() const override { return static_cast<int>(m_rows.size()); }
    const std::vector<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }

    // Brings the rows to `next`, in its order.
    void setRows(const std::vector<Row>& next) {
        if (syncRows(next))
            emit countChanged();
    }

protected:
    virtual std::int64_t keyOf(const Row& row) const = 0;

    const Row* rowAt(const QModelIndex& index) const {
        if (!index.isValid() || index.row() < 0 || index.row() >= count())
            return nullptr;
        return &m_rows[static_cast<std::size_t>(index.row())];
    }

    // True when the count changed.
    bool syncRows(const std::vector<Row>& next) {
        const int before = count();
        std::unordered_set<std::int64_t> wanted;
        for (const auto& row : next)
            wanted.insert(keyOf(row));
        for (int i = count() - 1; i >= 0; --i)
            if (!wanted.count(keyOf(m_rows[static_cast<std::size_t>(i)]))) {
                beginRemoveRows({}, i, i);
                m_rows.erase(m_rows.begin() + i);
                endRemoveRows();
            }
        for (std::size_t i = 0; i < next.size(); ++i) {
            const auto key = keyOf(next[i]);
            const int at = static_cast<int>(i);
            auto found = std::find_if(m_rows.begin() + static_cast<std::ptrdiff_t>(i), m_rows.end(),
                                      [&](const Row& r) { return keyOf(r) == key; });
            if (found == m_rows.end()) {
                beginInsertRows({}, at, at);
                m_rows.insert(m_rows.begin() + at, next[i]);
                endInsertRows();
                continue;
            }
            const int from = static_cast<int>(found - m_rows.begin());
            if (from != at) {
                beginMoveRows({}, from, from, {}, at);
                Row moved = std::move(*found);
                m_rows.erase(found);
                m_rows.insert(m_rows.begin() + at, std::move(moved));
                endMoveRows();
            }
            if (!(m_rows[i] == next[i])) {
                m_rows[i] = next[i];
                emit dataChanged(index(at), index(at));
            }
        }
        // Rows left past the end are extra copies of an id that `next` lists fewer times.
        if (m_rows.size() > next.size()) {
            beginRemoveRows({}, static_cast<int>(next.size()), count() - 1);
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next.size()), m_rows.end());
            endRemoveRows();
        }
        return count() != before;
    }

private:
    std::vector<Row> m_rows;
};
