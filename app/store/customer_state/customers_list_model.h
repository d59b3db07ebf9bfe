#pragma once

#include "models/customer/customer_user_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The catalogue's customers as list rows. A next page arrives as inserted
// rows, so the list keeps its scroll position; any other change resets.
class CustomersListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CustomersListState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        CustomerIdRole = Qt::UserRole + 1,
        FullNameRole,
        PhoneNumberRole,
        EmailAddressRole,
        CustomerRole
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(m_rows.size()); }
    const CustomerUserModel& customerAt(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    void setCustomers(const std::vector<CustomerUserModel>& customers);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<CustomerUserModel> m_rows;
};
