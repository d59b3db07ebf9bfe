/*
 * Gives two read-only views of a delivery order's store: the payment methods that start at zero,
 * and a text dump of its values. The dump first joins the tabs and the entered amounts into lists,
 * then appends "name: value" entries in a fixed order, one per line. The TextForm helpers turn
 * orders, flags, optional values and lists into text.
 */
#include "store/delivery_order_state/delivery_order_state.h"

#include "models/menu/sub_menu_filter_model.h"
#include "store/order_store/text_form.h"

#include <QStringList>

using namespace TextForm;

std::vector<std::pair<PaymentMethodsModel, Decimal>> DeliveryOrderState::zeroEnteredAmounts() const {
    std::vector<std::pair<PaymentMethodsModel, Decimal>> amounts;
    // Keeps the order of paymentMethods() and leaves out the method named "Online": Cash, Online,
    // Card gives Cash 0, Card 0.
    for (const auto& method : paymentMethods())
        if (method.name != "Online")
            amounts.emplace_back(method, Decimal(0));
    return amounts;
}

QString DeliveryOrderState::toString() const {
    QStringList entries;
    // Both parts go through one arg call, so a "%1" or "%2" inside a value stays as it is; chained
    // calls would substitute into it.
    const auto add = [&entries](const char* name, const QString& value) {
        entries.append(QStringLiteral("%1: %2").arg(QLatin1String(name), value));
    };
    QStringList tabs;
    for (const auto& tab : m_tabs.tabs())
        tabs.append(QString::fromStdString(enumName(tab.type)) + QStringLiteral(": ") +
                    QString::fromStdString(enumName(tab.status)));
    QStringList entered;
    for (const auto& [method, amount] : m_enteredAmount)
        entered.append(text(method) + QStringLiteral(": ") + QString::fromStdString(amount.toString()));
    // A store without a customersList service counts as having no customers.
    const bool noCustomers = !m_services.customersList || m_services.customersList().empty();

    add("selectedTab", QString::fromStdString(enumName(m_tabs.selected())));
    add("order", text(order()));
    add("subMenuFilterModel", text(SubMenuFilterModel{}));
    add("tabs", QStringLiteral("{") + tabs.join(QStringLiteral(", ")) + QStringLiteral("}"));
    add("isCookPressed", flag(isCookPressed()));
    // Reads the same getter as the isEditingProducts entry below, so the two agree.
    add("_isEditingProducts", flag(isEditingProducts()));
    add("isCustom", flag(m_choice.isCustom()));
    add("selectedHour", QString::number(m_choice.selectedHour()));
    add("selectedCustomMinute", QString::number(m_choice.selectedCustomMinute()));
    add("selectedMinute", QString::number(m_choice.selectedMinute()));
    add("enteredAmount", QStringLiteral("{") + entered.join(QStringLiteral(", ")) + QStringLiteral("}"));
    add("selectedCourier", optionalText(m_selectedCourier));
    add("selectedZone", optionalText(m_selectedZone));
    add("isEditingProducts", flag(isEditingProducts()));
    add("canSetClientName", flag(canSetClientName()));
    add("minutes", QString::number(m_choice.minutes()));
    add("isEmptyCustomers", flag(noCustomers));
    add("paymentMethods", listText(paymentMethods()));
    add("time", QString::number(m_choice.time()));
    add("showEditButton", flag(showEditButton()));
    add("deliveryZones", listText(deliveryZones()));
    add("isOrderReadyAndDeliveryNotAttached", flag(isOrderReadyAndDeliveryNotAttached()));
    add("isEditedTable", flag(isEditedTable()));
    return entries.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}
