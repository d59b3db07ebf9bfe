#pragma once

#include "models/cashdesk/transaction_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The rows of the operations list. A page loaded at the end or an operation put at the top
// only inserts rows, so the list keeps its place while it grows.
class TransactionRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the operations page")
public:
    enum Role {
        TitleKey = Qt::UserRole + 1,
        Platform,
        Category,
        Amount,
        AmountColor,
        Created,
        FirstName,
        LastName,
        Note
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void sync(const std::vector<TransactionModel>& transactions);

private:
    std::vector<TransactionModel> m_rows;
};
