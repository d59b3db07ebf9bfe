#include "store/split_order_item_state/split_order_item_state.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSplit, "quorvel.split")

SplitOrderItemState::SplitOrderItemState(OrderPostDto order, QObject* parent)
    : QObject(parent), m_orderModel(std::move(order)) {
    const auto minutes = m_orderModel.cookingTime;
    m_hours = static_cast<int>(minutes / 60);
    m_minutes = static_cast<int>(minutes % 60);
    m_clientName = m_orderModel.clientName;
}

bool SplitOrderItemState::sameLine(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId && a.options == b.options && a.manualPrice == b.manualPrice &&
           a.woltDiscountedPrice == b.woltDiscountedPrice;
}

void SplitOrderItemState::setOrderModel(OrderPostDto order) {
    m_orderModel = std::move(order);
    emit changed();
}

void SplitOrderItemState::clearSelection() {
    m_selectedProducts.clear();
    emit changed();
}

Decimal SplitOrderItemState::itemPrice(const OrderProductModel& line) {
    Decimal unit;
    if (line.manualPrice)
        unit = Decimal::fromDouble(*line.manualPrice);
    else if (line.product)
        unit = line.product->endPrice();
    else
        qCWarning(lcSplit) << "a line of product" << line.productId << "has no price; it counts 0";
    return unit * Decimal(static_cast<long long>(line.quantity));
}

Decimal SplitOrderItemState::totalPrice() const {
    Decimal sum;
    for (const auto& line : m_orderModel.orderProducts)
        sum += itemPrice(line);
    return sum;
}

bool SplitOrderItemState::isSelected(const OrderProductModel& line) const {
    return std::any_of(m_selectedProducts.begin(), m_selectedProducts.end(),
                       [&](const OrderProductModel& s) { return sameLine(s, line); });
}

void SplitOrderItemState::onSelectProduct(const OrderProductModel& line, bool isSelected) {
    auto one = line;
    one.quantity = 1;
    if (isSelected) {
        if (this->isSelected(line))
            return;
        m_selectedProducts.push_back(one);
    } else {
        const auto found = std::find_if(m_selectedProducts.begin(), m_selectedProducts.end(),
                                        [&](const OrderProductModel& s) { return sameLine(s, line); });
        if (found == m_selectedProducts.end())
            return;
        m_selectedProducts.erase(found);
    }
    emit changed();
}

void SplitOrderItemState::onChangedHours(const QString& text) {
    m_hours = text.toInt();
    emit changed();
}

void SplitOrderItemState::onChangedMinutes(const QString& text) {
    m_minutes = text.toInt();
    emit changed();
}

void SplitOrderItemState::onTapHours(int step) {
    m_hours += step;
    emit changed();
}

void SplitOrderItemState::onTapMinutes(int step) {
    m_minutes += step;
    emit changed();
}

void SplitOrderItemState::onChangeClientName(const QString& text) {
    m_clientName = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    emit changed();
}
