#pragma once

#include "models/order/order_post_dto.h"
#include "utils/decimal.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// One part of a split: its own copy of an order, the lines selected in it,
// its cooking time and client name. Lines are the same line when they differ
// at most in quantity, course and position; selection keys on that. A part
// whose order is on the server (or may be) is locked: nothing is selected in
// it, so no line moves out of it, and its name and cooking time stay as sent.
class SplitOrderItemState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the split store")
    Q_PROPERTY(qint64 partId READ partId CONSTANT)
    // Each row: index, name, quantity, priceText, isSelected.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QString totalPriceText READ totalPriceText NOTIFY changed)
    // The delivery fee the part carries, named on its own row; empty on a part without one.
    Q_PROPERTY(QString deliveryFeeText READ deliveryFeeText NOTIFY changed)
    Q_PROPERTY(bool isProductEmpty READ isProductEmpty NOTIFY changed)
    Q_PROPERTY(int hours READ hours NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientNameText NOTIFY changed)
    Q_PROPERTY(bool editableClientName READ editableClientName CONSTANT)
    Q_PROPERTY(bool isReadyMode READ isReadyMode CONSTANT)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY changed)
public:
    explicit SplitOrderItemState(OrderPostDto order, QObject* parent = nullptr);

    static bool sameLine(const OrderProductModel& a, const OrderProductModel& b);
    // The same option, whatever its quantity.
    static bool sameOptionKind(const ProductOptionDto& a, const ProductOptionDto& b);
    // Options count once per line, not per unit: lines are of one kind when they differ at most
    // in quantity, course and position, and each option comes to the same quantity per unit.
    static bool sameKind(const OrderProductModel& a, const OrderProductModel& b);
    // `more`'s units and options added to `into`, a line of the same kind.
    static void addUnits(OrderProductModel& into, const OrderProductModel& more);
    // One unit of `line` with its share of the options: an option whose quantity the line's
    // divides is shared out per unit, any other stays with the units left (a last unit takes all).
    static OrderProductModel oneUnit(const OrderProductModel& line);
    // `line` without what oneUnit() takes; its quantity must be above 1.
    static OrderProductModel withoutOneUnit(const OrderProductModel& line);
    // (manual price, else the product's end price) × quantity; options add nothing. A line with
    // neither counts 0 (and is logged).
    static Decimal itemPrice(const OrderProductModel& line);
    // What the part is worth: its lines with their options, and the delivery fee it carries.
    Decimal partValue() const;

    const OrderPostDto& orderModel() const { return m_orderModel; }
    void setOrderModel(OrderPostDto order);
    qint64 partId() const { return m_orderModel.id.value_or(OrderPostDto::kUnsavedId); }
    const std::vector<OrderProductModel>& selectedProducts() const { return m_selectedProducts; }
    void clearSelection();
    int minutes() const { return m_minutes; }
    int hours() const { return m_hours; }
    const std::optional<std::string>& clientName() const { return m_clientName; }
    bool isLocked() const { return m_isLocked; }
    void setLocked(bool locked);

    int coockingTime() const { return m_hours * 60 + m_minutes; }
    bool isProductEmpty() const { return m_orderModel.orderProducts.empty(); }
    // No customer attached (none, or the screens' -1 marker).
    bool editableClientName() const {
        return m_orderModel.customerId.value_or(OrderPostDto::kNoCustomerId) == OrderPostDto::kNoCustomerId;
    }
    bool isReadyMode() const { return m_orderModel.isReadyMode; }
    Decimal totalPrice() const;
    bool isSelected(const OrderProductModel& line) const;
    QVariantList lines() const;
    QString totalPriceText() const;
    QString deliveryFeeText() const;

    void onSelectProduct(const OrderProductModel& line, bool isSelected);
    // The QML doors of selection, by the line's row.
    Q_INVOKABLE void onSelectLine(int index, bool isSelected);
    Q_INVOKABLE void toggleLine(int index);
    Q_INVOKABLE void onChangedHours(const QString& text);
    Q_INVOKABLE void onChangedMinutes(const QString& text);
    Q_INVOKABLE void onTapHours(int step);
    Q_INVOKABLE void onTapMinutes(int step);
    Q_INVOKABLE void onChangeClientName(const QString& text);

signals:
    void changed();

private:
    QString clientNameText() const { return QString::fromStdString(m_clientName.value_or("")); }

    OrderPostDto m_orderModel;
    std::vector<OrderProductModel> m_selectedProducts;
    int m_minutes = 1;
    int m_hours = 0;
    std::optional<std::string> m_clientName;
    bool m_isLocked = false;
};
