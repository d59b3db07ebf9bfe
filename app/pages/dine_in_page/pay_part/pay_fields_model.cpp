#include "pages/dine_in_page/pay_part/pay_fields_model.h"

#include "extensions/num_extension.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_money.h"

void PayFieldsModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &OrderStoreBase::orderChanged, this, &PayFieldsModel::changed);
    // The tab selection belongs to one store.
    setCurrentTab(0);
    emit storeChanged();
    emit changed();
}

void PayFieldsModel::setHost(const QString& host) {
    if (m_host == host)
        return;
    m_host = host;
    emit storeChanged();
    emit changed();
}

void PayFieldsModel::setCurrentTab(int tab) {
    if (m_currentTab == tab)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
}

bool PayFieldsModel::showsHeadingOnly() const {
    return !m_store || PayPanelRules::showsHeadingOnly(m_store->panelKind(), m_store->order());
}

bool PayFieldsModel::showsPaidView() const {
    const auto host = PayPanelRules::hostFromName(m_host);
    if (!m_store || !host)
        return false;
    // A discount typed here that waives the rest keeps the pay tab: its Pay books the order paid
    // on the money taken, and the field stays under the fingers typing it.
    OrderPostDto shown = m_store->order();
    if (m_store->isDiscountChanged())
        shown.discount = m_store->tmpOrder()->discount;
    return PayPanelRules::showsPaidView(*host, shown);
}

QString PayFieldsModel::restText() const {
    const auto rest = m_store ? OrderMoney::rest(m_store->order()) : std::nullopt;
    return rest ? translateKey(QStringLiteral("orderInfo.unpaidRest"), {DecimalHelper::toCurrency(*rest)})
                : QString();
}
