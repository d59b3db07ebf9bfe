#pragma once

#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"
#include "widget/order_check_widget/order_check_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OrdersState;

// What the list layout's order details dialog shows: the bill with every line (deleted ones
// included), the money summary under it and the note. It only reads, and follows the order on
// the board (and in the hub's updates) while it is open, narrowed to the chosen station as the
// row was.
class OrderDetailsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(OrderCheckModel* check READ check CONSTANT)
    // TotalsLines rows.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
public:
    explicit OrderDetailsModel(QObject* parent = nullptr);

    QVariant order() const { return QVariant::fromValue(m_order); }
    void setOrder(const QVariant& order);
    // The branch whose zones, methods and currency the summary uses; the session's unless set.
    void setBranch(std::optional<BranchModel> branch);

    OrderCheckModel* check() const { return m_check; }
    QVariantList lines() const { return m_lines; }
    QString note() const { return m_note; }

signals:
    void changed();

private:
    void recompute();
    void follow();
    void adopt(std::optional<OrderPostDto> order);

    OrderPostDto m_order;
    bool m_hasOrder = false;
    QPointer<OrdersState> m_followed;
    std::optional<std::optional<BranchModel>> m_branch;
    OrderCheckModel* m_check;
    QVariantList m_lines;
    QString m_note;
};
