#pragma once

#include "models/order/order_post_dto.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class OrderStoreBase;

// One entry of an order page's actions menu.
struct EditMenuEntry {
    enum Value { Print = 0, Split = 1, Reassign = 2, Cancel = 3 };
    Value value;
    QString label;
    QString icon;
    bool isDanger = false;
};

// Cancel, where the order on screen (as it last followed the server) has not ended: an ended order
// offers no step that ends it.
void addCancelEntry(std::vector<EditMenuEntry>& entries, const OrderPostDto& shown);

// The entries offered for `order`, given the lines it had when the page opened it: print and
// cancel only for an order that had lines then (and never cancel for a Bolt order), reassign
// only once it was sent.
std::vector<EditMenuEntry> editMenuEntries(const OrderPostDto& order,
                                           const std::vector<OrderProductModel>& initialProducts);

// The quick screen's entries, all for the order on screen: print, reassign
// and cancel once it was sent, split while it is Ready and unpaid.
std::vector<EditMenuEntry> quickEditMenuEntries(const OrderPostDto& order);

// QML's access to the actions menu entries.
class EditMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Each entry as { value, label, icon, isDanger }; none without a store.
    Q_INVOKABLE QVariantList entries(OrderStoreBase* store) const;
    // The entries as QML takes them.
    static QVariantList rows(const std::vector<EditMenuEntry>& entries);
};
