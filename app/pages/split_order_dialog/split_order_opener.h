#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class OrderStoreBase;

// What an order page gives the split dialog when it opens it.
class SplitOrderOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // { order (its lines not deleted), tmpOrder (none for an order never sent), isEditingProducts
    // (false for an order never sent) }; empty without a store.
    Q_INVOKABLE QVariantMap arguments(OrderStoreBase* store, bool isEditingProducts) const;
};
