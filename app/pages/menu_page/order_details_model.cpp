#include "pages/menu_page/order_details_model.h"

#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_details_rules.h"
#include "providers/translation/translation_service.h"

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
}

void OrderDetailsModel::setBranch(std::optional<BranchModel> branch) {
    m_branch = std::move(branch);
    recompute();
}

void OrderDetailsModel::recompute() {
    if (!m_hasOrder)
        return;
    const OrderCardContext session = sessionCardContext();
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
