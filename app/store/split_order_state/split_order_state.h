#pragma once

#include "store/split_order_item_state/split_order_item_state.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

// The split dialog's store: the parts the order is divided into, the first
// being the order itself (its own id, -1 when never sent), every other one a
// new order of the same type with a temporary id (-2, -3, …). A move takes one
// unit of every selected line of the other parts into the target part.
class SplitOrderState : public QObject {
    Q_OBJECT
public:
    SplitOrderState(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
                    std::optional<OrderPostDto> tmpOrder, QObject* parent = nullptr);

    // The lines with identical lines merged into the first (quantities summed, course 0). Lines
    // that differ in options or price stay apart: merging them would lose the later ones.
    static std::vector<OrderProductModel> mapQueueToQuantity(const std::vector<OrderProductModel>& lines);

    const std::vector<SplitOrderItemState*>& splitOrders() const { return m_splitOrders; }
    const OrderPostDto& order() const { return m_order; }
    const std::optional<OrderPostDto>& tmpOrder() const { return m_tmpOrder; }
    bool isEditingProducts() const { return m_isEditingProducts; }
    bool isOrderChanged() const { return m_isOrderChanged; }
    bool isPlaceOrderEnabled() const;

    void onAddSplitItem();
    void onMove(std::int64_t targetId);

signals:
    void splitOrdersChanged();

private:
    OrderPostDto newPart(std::int64_t id) const;
    void append(OrderPostDto order);

    bool m_isEditingProducts;
    bool m_isOrderChanged;
    OrderPostDto m_order;
    std::optional<OrderPostDto> m_tmpOrder;
    std::vector<SplitOrderItemState*> m_splitOrders;
};
