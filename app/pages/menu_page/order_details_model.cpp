/*
 * Turns one order into the bill, the summary lines and the note that the details dialog reads.
 * setOrder stores the order, recomputes, then subscribes to the registered OrdersState; from then
 * on both of that store's signals lead to adopt, which recomputes when something besides the
 * elapsed counter differs. recompute refreshes the check, lines and note together, and also runs
 * on a language change or a new branch.
 */
#include "pages/menu_page/order_details_model.h"

#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_details_rules.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "store/orders/orders_state.h"

OrderDetailsModel::OrderDetailsModel(QObject* parent) : QObject(parent), m_check(new OrderCheckModel(this)) {
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &OrderDetailsModel::recompute);
}

void OrderDetailsModel::setOrder(const QVariant& order) {
    if (!order.canConvert<OrderPostDto>())
        return;
    m_order = order.value<OrderPostDto>();
    m_hasOrder = true;
    recompute();
    follow();
}

void OrderDetailsModel::follow() {
    auto& locator = ServiceLocator::instance();
    // One subscription is enough: the handlers read m_order.id when a signal arrives, so a later
    // setOrder with another order needs no reconnect.
    if (m_followed || !m_order.id || !locator.isRegistered<OrdersState>())
        return;
    m_followed = &locator.get<OrdersState>();
    connect(m_followed, &OrdersState::ordersChanged, this, [this] {
        if (m_followed)
            adopt(m_followed->findOrder(*m_order.id));
    });
    connect(m_followed, &OrdersState::orderUpdates, this, [this](const OrderPostDto& order) {
        if (order.id == m_order.id)
            adopt(order);
    });
}

void OrderDetailsModel::adopt(std::optional<OrderPostDto> order) {
    if (!order || !m_followed)
        return;
    const auto narrowed = m_followed->mapWithStationFilter({*order});
    // When the station filter leaves nothing, the last shown order stays in place instead of the
    // dialog going blank.
    if (narrowed.empty())
        return;
    OrderPostDto next = narrowed.front();
    // The tick's counter is not shown here; ignoring it keeps an open dialog still.
    next.timeElapsedInSeconds = m_order.timeElapsedInSeconds;
    if (next == m_order)
        return;
    m_order = std::move(next);
    recompute();
}

void OrderDetailsModel::setBranch(std::optional<BranchModel> branch) {
    m_branch = std::move(branch);
    recompute();
}

void OrderDetailsModel::recompute() {
    if (!m_hasOrder)
        return;
    const OrderCardContext session = sessionCardContext();
    // Two levels of optional: an unset m_branch means the session's branch, while one set to an
    // empty value means no branch at all.
    const auto branch = m_branch ? *m_branch : session.branch;
    // Changes shown: deleted lines stay on the bill, struck through.
    m_check->setOrder(m_order, true, session.couriers,
                      TranslationService::instance().languageCode().toStdString());
    m_lines.clear();
    for (const auto& line : OrderDetailsRules::summary(m_order, branch))
        m_lines.append(line.toVariant());
    m_note = QString::fromStdString(m_order.note.value_or(""));
    emit changed();
}
