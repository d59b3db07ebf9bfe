/*
 * Feeds an order's id and time texts to QML from a loosely typed variant. Each getter unpacks the
 * stored variant anew and passes the record to the shared order rules, so nothing is cached and
 * one change signal refreshes every property.
 */
#include "pages/online_order_page/order_id_and_time_texts.h"

#include "extensions/order_model_extension.h"
#include "pages/online_order_page/online_order_rules.h"
#include "store/orders/orders_list_model.h"

namespace {

// A variant that cannot become an order, such as an unset one, gives none; the getters then answer
// with empty text or false.
std::optional<OrderPostDto> recordOf(const QVariant& value) {
    return value.canConvert<OrderPostDto>() ? std::optional(value.value<OrderPostDto>()) : std::nullopt;
}

} // namespace

void OrderIdAndTimeTexts::setOrder(const QVariant& order) {
    m_order = order;
    emit changed();
}

QString OrderIdAndTimeTexts::idText() const {
    const auto o = recordOf(m_order);
    return o ? OnlineOrderRules::idText(*o) : QString();
}

QString OrderIdAndTimeTexts::inTime() const {
    const auto o = recordOf(m_order);
    return o ? OnlineOrderRules::shortTime(o->created) : QString();
}

bool OrderIdAndTimeTexts::hasDueTime() const {
    const auto o = recordOf(m_order);
    return o && OrderModelExtension::dueTime(*o).has_value();
}

bool OrderIdAndTimeTexts::hasGivenTime() const {
    const auto o = recordOf(m_order);
    return o && OrderModelExtension::hasGivenTime(*o);
}

QString OrderIdAndTimeTexts::forTime() const {
    const auto o = recordOf(m_order);
    return o ? OnlineOrderRules::shortTime(OrderModelExtension::dueTime(*o)) : QString();
}
