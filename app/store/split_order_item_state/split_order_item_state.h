#pragma once

#include "models/order/order_post_dto.h"
#include "utils/decimal.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// One part of a split: its own copy of an order, the lines selected in it,
// its cooking time and client name. Lines are the same line when they differ
// at most in quantity, course and position; selection keys on that.
class SplitOrderItemState : public QObject {
    Q_OBJECT
public:
    explicit SplitOrderItemState(OrderPostDto order, QObject* parent = nullptr);

    static bool sameLine(const OrderProductModel& a, const OrderProductModel& b);

    const OrderPostDto& orderModel() const { return m_orderModel; }
    void setOrderModel(OrderPostDto order);
    const std::vector<OrderProductModel>& selectedProducts() const { return m_selectedProducts; }
    void clearSelection();
    int minutes() const { return m_minutes; }
    int hours() const { return m_hours; }
    const std::optional<std::string>& clientName() const { return m_clientName; }

    int coockingTime() const { return m_hours * 60 + m_minutes; }
    bool isProductEmpty() const { return m_orderModel.orderProducts.empty(); }
    bool editableClientName() const { return m_orderModel.customerId.value_or(-1) == -1; }
    Decimal totalPrice() const;
    // (manual price, else the product's end price) × quantity; options add nothing. A line with
    // neither counts 0.
    static Decimal itemPrice(const OrderProductModel& line);
    bool isSelected(const OrderProductModel& line) const;

    void onSelectProduct(const OrderProductModel& line, bool isSelected);
    void onChangedHours(const QString& text);
    void onChangedMinutes(const QString& text);
    void onTapHours(int step);
    void onTapMinutes(int step);
    void onChangeClientName(const QString& text);

signals:
    void changed();

private:
    OrderPostDto m_orderModel;
    std::vector<OrderProductModel> m_selectedProducts;
    int m_minutes = 1;
    int m_hours = 0;
    std::optional<std::string> m_clientName;
};
