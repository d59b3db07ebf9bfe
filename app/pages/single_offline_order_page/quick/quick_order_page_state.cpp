#include "pages/single_offline_order_page/quick/quick_order_page_state.h"

#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"

#include <QVariantMap>

QuickOrderPageState::QuickOrderPageState(QObject* parent) : OrderPageState(parent) {}

QuickOrderPageState::QuickOrderPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                                         QObject* parent)
    : OrderPageState(std::move(order), std::move(services), parent) {
    makeStores();
}

std::unique_ptr<OrderStoreBase> QuickOrderPageState::makeStore(CustomerState* customers,
                                                               std::optional<OrderPostDto> order,
                                                               const OrderStoreServices& services) {
    return std::make_unique<QuickOrderState>(customers, std::move(order), services);
}

QVariantList QuickOrderPageState::menuEntries() const {
    QVariantList rows;
    if (!store())
        return rows;
    for (const auto& entry : quickEditMenuEntries(store()->order()))
        rows.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(entry.value)},
                                {QStringLiteral("label"), entry.label},
                                {QStringLiteral("icon"), entry.icon},
                                {QStringLiteral("isDanger"), entry.isDanger}});
    return rows;
}

void QuickOrderPageState::chooseMenuEntry(int number) {
    auto* quick = store();
    if (!quick)
        return;
    switch (number) {
    case EditMenuEntry::Print:
        quick->printCustomerCheck();
        return;
    case EditMenuEntry::Split:
        if (!hasLines()) {
            showWarning(QStringLiteral("errors.pleaseAddProducts"));
            return;
        }
        requestSplit(false);
        return;
    case EditMenuEntry::Reassign:
        // Like every other entry, for the order on screen.
        if (quick->order().id)
            emit reassignRequested(*quick->order().id);
        return;
    case EditMenuEntry::Cancel:
        emit cancelConfirmRequested();
        return;
    default:
        return;
    }
}

void QuickOrderPageState::cancelConfirmed() {
    if (store())
        store()->cancelShown();
}

void QuickOrderPageState::splitDone(const QVariant& order) {
    if (store() && order.canConvert<OrderPostDto>())
        store()->updateSplitOrderModel(order.value<OrderPostDto>());
}
