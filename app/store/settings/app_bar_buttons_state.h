#pragma once

#include "constants/filter_enums.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <utility>
#include <vector>

// The buttons of the orders board's app bar, in display order, each on or off.
class AppBarButtonsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by SettingsState")
    // [{ name, active }] in display order
    Q_PROPERTY(QVariantList orderTypes READ orderTypesForQml NOTIFY orderTypesChanged)
    Q_PROPERTY(QStringList activeOrderTypesList READ activeOrderTypeNames NOTIFY orderTypesChanged)
    Q_PROPERTY(QStringList allOrderTypesList READ allOrderTypeNames NOTIFY orderTypesChanged)
public:
    using OrderTypes = std::vector<std::pair<AppBarMenuEnum, bool>>;

    explicit AppBarButtonsState(QObject* parent = nullptr);

    static OrderTypes defaultOrderTypes();

    const OrderTypes& orderTypes() const { return m_orderTypes; }
    std::vector<AppBarMenuEnum> activeOrderTypesList() const;
    std::vector<AppBarMenuEnum> allOrderTypesList() const;

    // Loads the stored map and migrates maps stored before Filter, Cashbox,
    // SwitchUser and Search existed. An unreadable stored value keeps the
    // default map; an entry with an unknown name or a non-boolean flag is
    // dropped, the others keep their order.
    void init();

    // Indexes of a drag between list slots: the new index still counts the
    // dragged button's old slot.
    Q_INVOKABLE void reorder(int oldIndex, int newIndex);
    void changeTypeStatus(AppBarMenuEnum button);
    Q_INVOKABLE void changeTypeStatus(const QString& buttonName);

    QString toString() const;

signals:
    void orderTypesChanged();

private:
    void setOrderTypes(OrderTypes value);
    void set(AppBarMenuEnum button, bool on);
    int indexOf(AppBarMenuEnum button) const;
    void _saveChanges() const;
    QVariantList orderTypesForQml() const;
    QStringList activeOrderTypeNames() const;
    QStringList allOrderTypeNames() const;

    OrderTypes m_orderTypes;
};
