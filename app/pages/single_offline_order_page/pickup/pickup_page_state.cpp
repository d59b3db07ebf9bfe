/*
 * Runs the pickup screen's actions: it builds the order store, picks the menu entries that fit the
 * order's state, and carries out cook, cooking-time confirm and cancel. The calls made from QML
 * start a coroutine and return at once; the coroutine holds the store's busy flag, awaits the
 * store and shows a failure as a toast. What is used after an await is held through QPointer and
 * tested again, because it may be destroyed meanwhile. A successful cancel or confirm ends in
 * leave(), while a failure keeps the screen open.
 */
#include "pages/single_offline_order_page/pickup/pickup_page_state.h"

#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"
#include "store/split_order_state/split_order_state.h"

#include <QPointer>

PickupPageState::PickupPageState(QObject* parent) : OrderPageState(parent) {}

PickupPageState::PickupPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                                 QObject* parent)
    : OrderPageState(std::move(order), std::move(services), parent) {
    // Called from this constructor's body because it needs the makeStore override below, which
    // cannot be reached while the base constructor is still running.
    makeStores();
}

std::unique_ptr<OrderStoreBase> PickupPageState::makeStore(CustomerState* customers,
                                                           std::optional<OrderPostDto> order,
                                                           const OrderStoreServices& services) {
    return std::make_unique<PickupOrderState>(customers, std::move(order), services);
}

bool PickupPageState::isTabBarEnabled() const {
    // A Ready order still short of its money keeps its tabs: Pay and Customers are its way on.
    return !(isPaid() && store()->order().orderStatus == OrderStatus::Ready && !store()->asksPayFirst());
}

QVariantList PickupPageState::menuEntries() const {
    if (!store())
        return {};
    const auto& o = store()->order();
    // Judged by the lines at opening, so a dish added since then brings neither Print nor Cancel.
    const bool openedWithLines = !store()->initialProducts().empty();
    std::vector<EditMenuEntry> entries;
    if (openedWithLines)
        entries.push_back({EditMenuEntry::Print, "keywords.print", "assets/icons/Print.png"});
    if (o.paymentStatus == PaymentStatus::UnPaid && o.orderStatus == OrderStatus::Ready)
        entries.push_back({EditMenuEntry::Split, "keywords.split", "assets/icons/2-User-two-tone.png"});
    // Reads the opening order, unlike Split above, which reads the current one: an order opened
    // with status None that has since become Ready and unpaid gets Split but not Reassign.
    if (m_openingOrder && m_openingOrder->orderStatus != OrderStatus::None)
        entries.push_back({EditMenuEntry::Reassign, "keywords.reassign", "assets/icons/reassign.png"});
    // The platform is taken from the opening order, while addCancelEntry looks at the current one,
    // so Cancel disappears if the order ends while the screen is open.
    if (openedWithLines && !OrderModelExtension::isPlatformBolt(*m_openingOrder))
        addCancelEntry(entries, o);
    return EditMenu::rows(entries);
}

void PickupPageState::chooseSplit() {
    const auto& o = store()->order();
    if (o.orderProducts.empty()) {
        showWarning(QStringLiteral("errors.pleaseAddProducts"));
        return;
    }
    // An order holding money taken is split before payment, not after: refused, saying why.
    if (const auto refusal = SplitOrderState::refusalOverMoneyTaken(o)) {
        ToastView::instance().show(*refusal, ToastMessageType::WARNING);
        return;
    }
    // Comes after both refusals, so a split that is turned down leaves the payment methods
    // untouched, and before the request, so the dialog is asked for with the payment already
    // reset.
    if (!o.orderPaymentMethods.empty())
        resetPaymentWithWarning();
    requestSplit(store()->isEditingProducts());
}

std::optional<std::int64_t> PickupPageState::reassignedOrderId() const {
    // Without an opening order there is no id to reassign.
    return m_openingOrder ? m_openingOrder->id : std::nullopt;
}

void PickupPageState::cancelConfirmed() {
    // The page is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement. The
    // task is not awaited here and runs on by itself.
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->cancelOrder(); }(this);
}

// Awaited under the busy flag, so that a refusal is shown and the screen stays
// (the board has the card back by then).
QCoro::Task<> PickupPageState::cancelOrder() {
    QPointer<PickupPageState> self(this);
    QPointer<PickupOrderState> store = this->store();
    if (!store)
        co_return;
    // Held until the coroutine ends, so the close button does nothing while the cancel is under
    // way.
    BusyScope busy(store->loadingState());
    try {
        co_await store->cancelOrder();
    } catch (...) {
        if (store)
            store->toastSendFailure(std::current_exception(), CookingTimeChoice::UnexpectedError);
        co_return;
    }
    // The page is tested apart from the store, since it too may have gone during the await.
    if (self)
        self->leave();
}

void PickupPageState::resetPaymentWithWarning() {
    if (!store())
        return;
    store()->resetPayment();
    showWarning(QStringLiteral("errors.paymentWasReset"));
}

void PickupPageState::cook() {
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->cookAction(); }(this);
}

QCoro::Task<> PickupPageState::cookAction() {
    QPointer<PickupOrderState> store = this->store();
    if (!store)
        co_return;
    // An order not yet sent, or one whose lines are being edited, is only marked as pressed;
    // sending it with a cooking time is left to confirm().
    if (store->order().orderStatus == OrderStatus::None || store->isEditingProducts()) {
        store->setCookPressed(true);
        co_return;
    }
    // Tested before anything is sent: an order that must be paid first only switches to the Pay
    // tab and keeps its status.
    if (store->asksPayFirst()) {
        store->setTabActiveIndex(OrderTabBarType::PAY);
        co_return;
    }
    BusyScope busy(store->loadingState());
    try {
        // What staff typed goes with the press that moves the order on; in Ready, where the amount is
        // settled, only the note and the client name.
        const bool ready = store->order().orderStatus == OrderStatus::Ready;
        if (ready ? store->isTypedTextChanged() : store->hasUnsentTypedFields()) {
            // This send carries the typed fields only; the status is moved by updateOrderStatus()
            // below, so one press does not move it twice.
            SendOptions withoutStatus;
            withoutStatus.updateStatus = false;
            co_await store->sendOrder(withoutStatus);
        }
        if (store) {
            // Read before the await, because the answer must describe the order as it was pressed,
            // not as it is after the update.
            const bool toReady = OrderModelExtension::buttonStatus(store->order()) == ButtonStatus::READY;
            co_await store->updateOrderStatus();
            // The board moved its copy on; Ready shows here at once, other steps come back through the hub.
            if (store && toReady) {
                // Copied after the await, so that changes which reached the store meanwhile are
                // kept and only the status differs.
                OrderPostDto next = store->order();
                next.orderStatus = OrderStatus::Ready;
                store->setOrder(std::move(next));
            }
        }
    } catch (...) {
        if (store)
            store->toastSendFailure(std::current_exception(), CookingTimeChoice::UnexpectedError);
    }
}

void PickupPageState::confirmCookingTime() {
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->confirm(); }(this);
}

QCoro::Task<> PickupPageState::confirm() {
    QPointer<PickupPageState> self(this);
    QPointer<PickupOrderState> store = this->store();
    if (!store)
        co_return;
    {
        // The inner block ends the busy flag before leave() is called.
        BusyScope busy(store->loadingState());
        try {
            // Must come before sendOrder, so that the order goes out with the updated line
            // statuses.
            store->updateOrderProductStatuses();
            SendOptions options;
            // The choice is added to the time the order already has: a cookingTime of 15 with 10
            // minutes chosen sends 25.
            options.minutes =
                static_cast<int>(store->order().cookingTime) + store->cookingTimeChoice()->minutes();
            co_await store->sendOrder(options);
        } catch (...) {
            if (store)
                store->toastSendFailure(std::current_exception(), CookingTimeChoice::UnexpectedError);
            co_return;
        }
    }
    if (self)
        self->leave();
}
