#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The keys of the payment blocks on screen, changed row by row: a key that
// comes or goes adds or removes its own block and leaves the others alone.
class FiscalKeyList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the pay tab's block keys")
public:
    enum Role { KeyRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<qint64>& keys() const { return m_keys; }
    void setKeys(const std::vector<qint64>& keys);

private:
    std::vector<qint64> m_keys;
};
