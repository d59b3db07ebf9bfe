/*
 * Connects the quick order store to its screen, where one page can show several orders in turn.
 * Changes of the store and of its loading flag are merged into viewChanged, on which QML reads the
 * table button, guest numbers and spinner again. The menu is therefore worked out from the order
 * now on screen, not from the opening one. A split goes out as a request to the page and its
 * result comes back through splitDone.
 */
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
    auto quick = std::make_unique<QuickOrderState>(customers, std::move(order), services);
    // Connected while the concrete type is still at hand; the caller receives only the base
    // pointer.
    connect(quick.get(), &QuickOrderState::viewChanged, this, &QuickOrderPageState::viewChanged);
    connect(quick->loadingState(), &LoadingState::isLoadingChanged, this, &QuickOrderPageState::viewChanged);
    return quick;
}

bool QuickOrderPageState::showsTableButton() const {
    return store() && store()->order().paymentStatus == PaymentStatus::UnPaid && !store()->tables().empty();
}

QVariantList QuickOrderPageState::guestNumbers() const {
    QVariantList numbers;
    const auto* quick = store();
    if (!quick || !quick->selectedTable())
        return numbers;
    // A table without a guest number counts as one seat. A guest number of 4 gives 1, 2, 3, 4, and
    // 0 gives an empty list.
    const auto seats = quick->selectedTable()->guestNumber.value_or(1);
    for (std::int64_t guests = 1; guests <= seats; ++guests)
        numbers.append(static_cast<int>(guests));
    return numbers;
}

bool QuickOrderPageState::readyShowsSpinner() const {
    auto* quick = store();
    if (!quick || !quick->loadingState()->isLoading())
        return false;
    switch (quick->order().orderStatus) {
    case OrderStatus::PickedUp:
    case OrderStatus::Completed:
    case OrderStatus::CompletedUnpaid:
    case OrderStatus::Ready:
        return false;
    // Any status not listed above, None included, shows the spinner while loading.
    default:
        return true;
    }
}

void QuickOrderPageState::chooseOrder(qint64 id) {
    auto* quick = store();
    if (!quick)
        return;
    const auto choices = quick->orderChoices();
    // The store chooses by position, so the id is first looked up in the list. A choice without an
    // id matches kUnsavedId, and an id that is not found changes nothing.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id.value_or(OrderPostDto::kUnsavedId) == id) {
            quick->chooseOrder(static_cast<int>(i));
            return;
        }
}

void QuickOrderPageState::toggleTable() {
    auto* quick = store();
    if (!quick)
        return;
    if (quick->isTableAttached()) {
        quick->removeTable();
        return;
    }
    // With no table attached and none offered, the press does nothing.
    const auto offered = quick->tables();
    if (!offered.empty())
        quick->chooseTable(offered.front().id);
}

QVariantList QuickOrderPageState::menuEntries() const {
    return store() ? EditMenu::rows(quickEditMenuEntries(store()->order())) : QVariantList();
}

void QuickOrderPageState::chooseSplit() {
    if (!hasLines()) {
        showWarning(QStringLiteral("errors.pleaseAddProducts"));
        return;
    }
    requestSplit(false);
}

void QuickOrderPageState::cancelConfirmed() {
    if (store())
        store()->cancelShown();
}

void QuickOrderPageState::splitDone(const QVariant& order) {
    // A value that does not hold an order is ignored, so the order on screen stays as it is.
    if (store() && order.canConvert<OrderPostDto>())
        store()->updateSplitOrderModel(order.value<OrderPostDto>());
}
