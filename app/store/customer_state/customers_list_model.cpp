/*
 * Mirrors a customer vector as a flat, read-only Qt list and turns each new vector into the
 * smallest change it recognises: nothing, appended rows or a full reset. Views read the rows back
 * through roles.
 */
#include "store/customer_state/customers_list_model.h"

#include "models/core/record_variant.h"

#include <algorithm>

void CustomersListModel::setCustomers(const std::vector<CustomerUserModel>& customers) {
    const int before = count();
    // The size test must come first, because std::equal reads as many customers as there are rows.
    // With 20 rows and 40 customers whose first 20 are equal, rows 20 to 39 are inserted; one
    // edited customer among the first 20 resets the list.
    const bool extends =
        customers.size() >= m_rows.size() && std::equal(m_rows.begin(), m_rows.end(), customers.begin());
    if (extends && customers.size() == m_rows.size())
        return;
    if (extends) {
        beginInsertRows({}, before, static_cast<int>(customers.size()) - 1);
        m_rows.insert(m_rows.end(), customers.begin() + before, customers.end());
        endInsertRows();
    } else {
        beginResetModel();
        m_rows = customers;
        endResetModel();
    }
    emit countChanged();
}

int CustomersListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant CustomersListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const auto& c = customerAt(index.row());
    switch (role) {
    case CustomerIdRole:
        return c.id ? QVariant(static_cast<qint64>(*c.id)) : QVariant();
    case FullNameRole:
        return QString::fromStdString(c.fullName());
    case PhoneNumberRole:
        return QString::fromStdString(c.phoneNumber.value_or(""));
    case EmailAddressRole:
        return QString::fromStdString(c.emailAddress.value_or(""));
    case CustomerRole:
        return recordToVariant(c);
    default:
        return {};
    }
}

QHash<int, QByteArray> CustomersListModel::roleNames() const {
    return {{CustomerIdRole, "customerId"},
            {FullNameRole, "fullName"},
            {PhoneNumberRole, "phoneNumber"},
            {EmailAddressRole, "emailAddress"},
            {CustomerRole, "customer"}};
}
