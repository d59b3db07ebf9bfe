/*
 * Runs the dine-in page from opening to closing: it builds the customer and order stores once,
 * answers the page's bindings from the live order and turns menu and close actions into store
 * calls or signals. Building starts either from componentComplete(), after QML has set order and
 * isPay, or from the constructor that is given the services. A new order may be refused, which
 * leaves both stores null, so the getters and actions check for that. Changes in the store are
 * relayed as orderChanged, and the destructor runs the closing steps.
 */
#include "pages/single_offline_order_page/dinein/dinein_page_state.h"

#include "extensions/order_model_extension.h"
#include "models/core/record_variant.h"
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/menu/menu_state.h"
#include "store/order_store/reset_warning.h"
#include "store/split_order_state/split_order_state.h"

#include <QQmlEngine>

DineinPageState::DineinPageState(QObject* parent) : QObject(parent) {}

// Starting with m_complete true shuts the setters, since the arguments are already final. The
// signals makeStores() emits here reach no outside listener, as nobody can connect before the
// constructor returns; callers read the state afterwards.
DineinPageState::DineinPageState(std::optional<OrderPostDto> order, bool isPay, OrderStoreServices services,
                                 QObject* parent)
    : QObject(parent), m_order(order ? QVariant::fromValue(*order) : QVariant()), m_isPay(isPay),
      m_complete(true) {
    makeStores(std::move(services));
}

// The body runs while the members still exist, so the store can be disposed of. Afterwards m_store
// is destroyed before m_customerState, being declared after it, and its pointer to the customer
// state never outlives the target. Keep that declaration order.
DineinPageState::~DineinPageState() {
    runClosingSteps();
}

void DineinPageState::setOrder(const QVariant& order) {
    // The stores are made once, from the arguments the page was opened with.
    if (m_complete)
        return;
    m_order = order;
    emit storeChanged();
}

void DineinPageState::setIsPay(bool isPay) {
    if (m_complete)
        return;
    m_isPay = isPay;
    emit storeChanged();
}

// Anything that does not convert to an OrderPostDto, an unset variant included, counts as opening
// a new order.
std::optional<OrderPostDto> DineinPageState::openedOrder() const {
    if (m_order.canConvert<OrderPostDto>())
        return m_order.value<OrderPostDto>();
    return std::nullopt;
}

void DineinPageState::componentComplete() {
    // Set first, so that a handler of the signals below cannot change the arguments once the
    // stores are being made.
    m_complete = true;
    makeStores(OrderStoreServices::defaultServices());
}

void DineinPageState::makeStores(OrderStoreServices services) {
    const auto opened = openedOrder();
    // Only a new order can be refused; an existing one opens without this question.
    if (!opened) {
        if (const auto refusal = DineinOrderState::refusalToStart(services, OrderType::DineIn)) {
            m_refusal = translateKey(*refusal);
            if (services.showError)
                services.showError(m_refusal);
            // Both stores stay null on this road, and the page learns the reason from refusal.
            emit storeChanged();
            return;
        }
    }
    std::optional<std::string> address;
    if (opened && opened->deliveryDetails)
        address = opened->deliveryDetails->deliveryAddress;
    m_customerState = std::make_unique<CustomerState>(address, opened ? opened->customer : std::nullopt);
    // The unique_ptr deletes this object, so the QML engine is told not to. The same goes for the
    // order store below.
    QQmlEngine::setObjectOwnership(m_customerState.get(), QQmlEngine::CppOwnership);
    // The services are moved away here, so nothing after this line may use them.
    m_store = std::make_unique<DineinOrderState>(m_customerState.get(), opened, std::move(services));
    QQmlEngine::setObjectOwnership(m_store.get(), QQmlEngine::CppOwnership);
    // Chosen before storeChanged is emitted, so the page finds the pay tab active the first time
    // it reads the store.
    if (m_isPay)
        m_store->setTabActiveIndex(OrderTabBarType::PAY);
    // All three signals end in orderChanged because isBusy and isTabBarEnabled are notified by it
    // too, not just the values taken from the order itself.
    connect(m_store.get(), &OrderStoreBase::orderChanged, this, &DineinPageState::orderChanged);
    connect(m_store.get(), &OrderStoreBase::busyChanged, this, &DineinPageState::orderChanged);
    connect(m_store.get(), &OrderStoreBase::editingChanged, this, &DineinPageState::orderChanged);
    emit storeChanged();
    emit orderChanged();
}

bool DineinPageState::isPaid() const {
    return m_store && m_store->order().paymentStatus == PaymentStatus::Paid;
}

QString DineinPageState::attachWarning() const {
    return m_store ? ResetWarning::customerChangeKey(m_store->order()) : QString();
}

bool DineinPageState::isTabBarEnabled() const {
    return m_store && !m_store->isCookPressed();
}

bool DineinPageState::isBusy() const {
    return m_store && m_store->loadingState()->isLoading();
}

// An order without a customer gives an invalid QVariant, which QML sees as undefined.
QVariant DineinPageState::customerId() const {
    if (!m_store || !m_store->order().customerId)
        return {};
    return QVariant::fromValue<qint64>(*m_store->order().customerId);
}

// Two orders decide the rows: the live one and the one the page was opened with. For example, an
// order opened as Ready, still Ready and unpaid, and with initial products gets Print, Split and
// Reassign in that order, before the cancel check. A new order has no opened one, so it gets no
// Reassign.
QVariantList DineinPageState::menuEntries() const {
    if (!m_store)
        return {};
    const auto& o = m_store->order();
    const auto argument = openedOrder();
    const bool hadLines = m_store->hasInitialProducts();
    std::vector<EditMenuEntry> entries;
    if (hadLines)
        entries.push_back({EditMenuEntry::Print, "keywords.print", "assets/icons/Print.png"});
    if (o.paymentStatus == PaymentStatus::UnPaid && o.orderStatus == OrderStatus::Ready)
        entries.push_back({EditMenuEntry::Split, "keywords.split", "assets/icons/2-User-two-tone.png"});
    // Reassign goes by the order as the page was opened with it.
    if (argument && argument->orderStatus != OrderStatus::None)
        entries.push_back({EditMenuEntry::Reassign, "keywords.reassign", "assets/icons/reassign.png"});
    if (hadLines && !(argument && OrderModelExtension::isPlatformBolt(*argument)))
        addCancelEntry(entries, o);
    return EditMenu::rows(entries);
}

void DineinPageState::chooseMenuEntry(int value) {
    if (!m_store)
        return;
    switch (value) {
    case EditMenuEntry::Print:
        m_store->printCustomerReceipt();
        return;
    case EditMenuEntry::Split:
        // The split checks run from refusals to changes: nothing is reset until the order is known
        // to have lines and no money taken that forbids the split.
        if (m_store->order().orderProducts.empty()) {
            emit toastRequested(translateKey(QStringLiteral("errors.pleaseAddProducts")),
                                QStringLiteral("WARNING"));
            return;
        }
        // An order holding money taken is split before payment, not after: refused, saying why.
        if (const auto refusal = SplitOrderState::refusalOverMoneyTaken(m_store->order())) {
            emit toastRequested(*refusal, QStringLiteral("WARNING"));
            return;
        }
        // The entries left at this point did not cause a refusal. They are cleared before
        // splitRequested, so the dialog starts from an order without payment entries.
        if (!m_store->order().orderPaymentMethods.empty()) {
            m_store->resetPayment();
            emit toastRequested(translateKey(QStringLiteral("errors.paymentWasReset")),
                                QStringLiteral("WARNING"));
        }
        emit splitRequested();
        return;
    case EditMenuEntry::Reassign:
        // Uses the id of the order the page was opened with, matching the condition that put this
        // entry in the menu.
        if (const auto argument = openedOrder(); argument && argument->id)
            emit reassignRequested(*argument->id);
        return;
    case EditMenuEntry::Cancel:
        emit cancelConfirmRequested();
        return;
    default:
        return;
    }
}

void DineinPageState::cancelConfirmed() {
    if (m_store)
        m_store->cancelAndClose();
}

// The running save is checked first, so the confirmation question cannot offer a way out in the
// middle of it. A page whose start was refused has no store, passes both checks and leaves at
// once.
void DineinPageState::closeRequested() {
    if (isBusy() || (m_store && !m_store->canClose())) {
        // Closed now, the screen would take the save's outcome with it.
        emit toastRequested(translateKey(QStringLiteral("toastMessage.saveRunning")),
                            QStringLiteral("WARNING"));
        return;
    }
    if (m_store && m_store->asksBeforeClose()) {
        emit closeConfirmRequested();
        return;
    }
    emit leaveRequested();
}

void DineinPageState::selectCustomer(const QVariant& customer) {
    // The customers list hands its choice over as a map of the record's fields.
    if (const auto record = recordFromVariant<CustomerUserModel>(customer); m_store && record)
        m_store->setSelectedCustomer(*record);
}

// Does nothing for a refused page, which made no store. The menu state comes from the shared
// locator and is not this page's own, so its customer paging is put back to the default before the
// list is requested again.
void DineinPageState::runClosingSteps() {
    if (!m_store)
        return;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<MenuState>()) {
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(Meta{});
        ErrorReporter::guarded(menu.getCustomersRequest(std::string()));
    }
    m_store->dispose();
}
