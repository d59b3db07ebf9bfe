#pragma once

#include "models/order_history/order_history_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// History entries keyed by id, with the table's cells as roles. Pages append
// rows and hub additions insert one at the top, so the table keeps its place.
class OrderHistoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the order history store")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        EntryId = Qt::UserRole + 1,
        DateText,
        NumberText,
        CustomerText,
        Type,
        TypeIcon,
        TypeTitleKey,
        Status,
        Platform,
        Mode,
        ModeIcon,
        ModeTitleKey,
        TotalText,
        EmployeeText
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_entries.size()); }
    const std::vector<OrderHistoryModel>& entries() const { return m_entries; }
    bool contains(std::int64_t id) const;

    void clear();
    void append(const std::vector<OrderHistoryModel>& entries);
    void insertTop(const OrderHistoryModel& entry);
    // Stable sort by creation time.
    void sortByCreated(bool oldestFirst);

signals:
    void countChanged();

private:
    std::vector<OrderHistoryModel> m_entries;
};
