#pragma once

#include "models/order/order_filter_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The board filter: the applied filter that every board fetch sends, and the
// copy that the filter popup edits until it is applied or discarded. The owner
// part is switched from the app bar and remembered on the device; the other
// three parts are applied together and start at "all" with every store.
class OrdersFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by OrdersState")
    // Value names: "ALL_ORDERS" / "MY_ORDERS", "ALL" / "BOLT" …, "ALL" / "PAID" …, "ALL" / "ONLINE" ….
    Q_PROPERTY(QString boardFilterType READ boardFilterTypeName NOTIFY filterModelChanged)
    Q_PROPERTY(QString platformFilterType READ platformFilterTypeName NOTIFY filterModelChanged)
    Q_PROPERTY(QString paymentStatusFilterType READ paymentStatusFilterTypeName NOTIFY filterModelChanged)
    Q_PROPERTY(QString modeFilterType READ modeFilterTypeName NOTIFY filterModelChanged)
    Q_PROPERTY(
        QString editedPlatformFilterType READ editedPlatformFilterTypeName NOTIFY editedFilterModelChanged)
    Q_PROPERTY(QString editedPaymentStatusFilterType READ editedPaymentStatusFilterTypeName NOTIFY
                   editedFilterModelChanged)
    Q_PROPERTY(QString editedModeFilterType READ editedModeFilterTypeName NOTIFY editedFilterModelChanged)
    Q_PROPERTY(bool isEdited READ isEdited NOTIFY isEditedChanged)
    // The filter button's dot: the applied platform, payment or mode part is not "all" (the owner
    // part never counts).
    Q_PROPERTY(bool hasAppliedChoice READ hasAppliedChoice NOTIFY filterModelChanged)
public:
    explicit OrdersFilterState(QObject* parent = nullptr);

    const OrderFilterModel& filterModel() const { return m_filterModel; }
    const OrderFilterModel& editedFilterModel() const { return m_editedFilterModel; }
    bool isEdited() const;
    bool hasAppliedChoice() const;

    // Run after applyChanges has set the applied filter (the owner's refetch).
    void setOnApplied(std::function<void()> onApplied) { m_onApplied = std::move(onApplied); }

    // Reads the stored owner part; a stored text that names no value is ignored.
    void getBoardFilterType();
    // Only OrdersState.changeBoardFilter calls it; the owner part is stored too.
    void setBoardFilterType(BoardOrderType value);
    void setPlatformFilterType(PlatformFilterType value);
    void setPaymentStatusFilterType(PaymentStatusFilterType value);
    void setModeFilterType(ModeFilterType value);

    // The popup passes value names; an unknown name changes nothing.
    Q_INVOKABLE void setPlatformFilterType(const QString& name);
    Q_INVOKABLE void setPaymentStatusFilterType(const QString& name);
    Q_INVOKABLE void setModeFilterType(const QString& name);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void applyChanges();

    QString toString() const;

signals:
    void filterModelChanged();
    void editedFilterModelChanged();
    void isEditedChanged();

private:
    void setFilterModel(const OrderFilterModel& model);
    void setEditedFilterModel(const OrderFilterModel& model);
    QString boardFilterTypeName() const;
    QString platformFilterTypeName() const;
    QString paymentStatusFilterTypeName() const;
    QString modeFilterTypeName() const;
    QString editedPlatformFilterTypeName() const;
    QString editedPaymentStatusFilterTypeName() const;
    QString editedModeFilterTypeName() const;

    OrderFilterModel m_filterModel;
    OrderFilterModel m_editedFilterModel;
    std::function<void()> m_onApplied;
};
