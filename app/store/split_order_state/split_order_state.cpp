#include "store/split_order_state/split_order_state.h"

#include <algorithm>

namespace {

constexpr std::int64_t kDefaultCookingMinutes = 15;

} // namespace

std::vector<OrderProductModel>
SplitOrderState::mapQueueToQuantity(const std::vector<OrderProductModel>& lines) {
    std::vector<OrderProductModel> merged;
    for (const auto& line : lines) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const OrderProductModel& m) {
            return SplitOrderItemState::sameLine(m, line);
        });
        if (same != merged.end()) {
            same->quantity += line.quantity;
        } else {
            merged.push_back(line);
            merged.back().groupIndex = 0;
        }
    }
    return merged;
}

SplitOrderState::SplitOrderState(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
                                 std::optional<OrderPostDto> tmpOrder, QObject* parent)
    : QObject(parent), m_isEditingProducts(isEditingProducts), m_isOrderChanged(isOrderChanged),
      m_order(order), m_tmpOrder(std::move(tmpOrder)) {
    m_order.orderProducts = ImmList<OrderProductModel>(mapQueueToQuantity(order.orderProducts.toVector()));
    OrderPostDto first = m_order;
    first.cookingTime = m_order.isReadyMode        ? 1
                        : m_order.cookingTime == 0 ? kDefaultCookingMinutes
                                                   : m_order.cookingTime;
    first.discount = 0;
    append(std::move(first));
    append(newPart(OrderPostDto::kSplitUnsavedId));
}

OrderPostDto SplitOrderState::newPart(std::int64_t id) const {
    OrderPostDto part = m_order;
    part.id = id;
    part.cookingTime = m_order.isReadyMode ? 1 : kDefaultCookingMinutes;
    part.discount = 0;
    part.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    if (m_order.type != OrderType::Delivery) {
        part.customerId.reset();
        part.clientName.reset();
    }
    return part;
}

void SplitOrderState::append(OrderPostDto order) {
    auto* part = new SplitOrderItemState(std::move(order), this);
    m_splitOrders.push_back(part);
}

void SplitOrderState::onAddSplitItem() {
    const auto lastId = m_splitOrders.back()->orderModel().id.value_or(OrderPostDto::kUnsavedId);
    append(newPart(lastId - 1));
    emit splitOrdersChanged();
}

void SplitOrderState::onMove(std::int64_t targetId) {
    const auto target = std::find_if(m_splitOrders.begin(), m_splitOrders.end(),
                                     [&](SplitOrderItemState* p) { return p->orderModel().id == targetId; });
    if (target == m_splitOrders.end())
        return;
    for (auto* source : m_splitOrders) {
        if (source->orderModel().id == targetId)
            continue;
        const auto selected = source->selectedProducts();
        if (selected.empty())
            continue;
        auto targetLines = (*target)->orderModel().orderProducts.toVector();
        for (const auto& entry : selected) {
            const auto same =
                std::find_if(targetLines.begin(), targetLines.end(), [&](const OrderProductModel& l) {
                    return SplitOrderItemState::sameLine(l, entry);
                });
            if (same != targetLines.end()) {
                ++same->quantity;
            } else {
                auto added = entry;
                added.quantity = 1;
                added.isNew = added.isEdited = added.isDeleted = false;
                targetLines.push_back(added);
            }
        }
        auto targetOrder = (*target)->orderModel();
        targetOrder.orderProducts = ImmList<OrderProductModel>(std::move(targetLines));
        (*target)->setOrderModel(std::move(targetOrder));

        std::vector<OrderProductModel> remaining;
        for (const auto& line : source->orderModel().orderProducts) {
            if (!source->isSelected(line)) {
                remaining.push_back(line);
            } else if (line.quantity > 1) {
                remaining.push_back(line);
                --remaining.back().quantity;
            }
        }
        auto sourceOrder = source->orderModel();
        sourceOrder.orderProducts = ImmList<OrderProductModel>(std::move(remaining));
        source->setOrderModel(std::move(sourceOrder));
    }
    for (auto* part : m_splitOrders)
        part->clearSelection();
    emit splitOrdersChanged();
}

bool SplitOrderState::isPlaceOrderEnabled() const {
    if (m_splitOrders.front()->isProductEmpty())
        return false;
    return std::any_of(m_splitOrders.begin(), m_splitOrders.end(), [&](SplitOrderItemState* p) {
        return p->orderModel().id != m_order.id && !p->isProductEmpty();
    });
}
