/*
 * Holds what order screens built on it share: making and owning the customer and order stores,
 * reading the order for QML, the menu actions and the way out. Subclasses supply makeStore() and
 * refusalToStart(), and may replace steps such as chooseSplit() and lineChangeWarning(). The
 * presence of m_services marks that the opening arguments are fixed. The page leaves through
 * leave() or through the store's closed signal, and m_left lets only the first of them emit left.
 * The closing steps run once at most.
 */
#include "pages/single_offline_order_page/order_page_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/toast_view.h"
#include "models/core/record_variant.h"
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"
#include "pages/single_offline_order_page/widgets/product_groups_view.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/menu/menu_state.h"
#include "store/order_store/reset_warning.h"

OrderPageState::OrderPageState(QObject* parent) : QObject(parent) {}

// Makes no stores, since the virtual makeStore() of a subclass cannot be reached from here; the
// subclass calls makeStores() in its own constructor. With the services set, componentComplete()
// and setOpeningOrder() do nothing.
OrderPageState::OrderPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                               QObject* parent)
    : QObject(parent), m_openingOrder(std::move(order)), m_services(std::move(services)) {}

// The steps may have run earlier; m_closed keeps them from running twice.
OrderPageState::~OrderPageState() {
    runClosingSteps();
}

void OrderPageState::componentComplete() {
    if (m_services)
        return;
    // Filled before makeStores(), which reads it, and from here on the setters ignore new values.
    m_services = OrderStoreServices::defaultServices();
    makeStores();
}

QVariant OrderPageState::openingOrder() const {
    return m_openingOrder ? QVariant::fromValue(*m_openingOrder) : QVariant();
}

void OrderPageState::setOpeningOrder(const QVariant& order) {
    // Taken once, before the stores are made.
    if (m_services)
        return;
    // A value that is not an OrderPostDto clears any earlier order, so the screen then opens a new
    // one.
    m_openingOrder =
        order.canConvert<OrderPostDto>() ? std::optional(order.value<OrderPostDto>()) : std::nullopt;
}

void OrderPageState::makeStores() {
    if (!m_openingOrder) {
        if (const auto refusal = refusalToStart(*m_services)) {
            // The key is kept as it is and translated only for the error shown.
            m_refusal = *refusal;
            if (m_services->showError)
                m_services->showError(translateKey(m_refusal));
            // Sent without a store as well, so handlers of storesChanged must check for null.
            emit storesChanged();
            return;
        }
    }
    const auto address = m_openingOrder && m_openingOrder->deliveryDetails
                             ? m_openingOrder->deliveryDetails->deliveryAddress
                             : std::nullopt;
    m_customerState =
        std::make_unique<CustomerState>(address, m_openingOrder ? m_openingOrder->customer : std::nullopt);
    // The services are lent by reference and stay in m_services, because leave() still needs
    // closeScreen from them.
    m_store = makeStore(m_customerState.get(), m_openingOrder, *m_services);
    connect(m_store.get(), &OrderStoreBase::orderChanged, this, &OrderPageState::orderChanged);
    // The store's road closed the screen itself: the page closes no second entry.
    connect(m_store.get(), &OrderStoreBase::closed, this, [this] {
        // Shares m_left with leave(), and the flag is set before the signal so that a handler
        // calling leave() is turned away.
        if (!m_left) {
            m_left = true;
            emit left();
        }
    });
    emit storesChanged();
    emit orderChanged();
}

// Without a store nothing was opened, so nothing is put back, and m_closed stays false.
void OrderPageState::runClosingSteps() {
    if (m_closed || !m_store)
        return;
    m_closed = true;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<MenuState>()) {
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(Meta{});
        ErrorReporter::guarded(menu.getCustomersRequest(std::string()));
    }
    m_store->dispose();
}

bool OrderPageState::isPaid() const {
    return m_store && m_store->order().paymentStatus == PaymentStatus::Paid;
}

// Counts deleted lines too, while shownLines() drops them, so this can be true with an empty list
// on screen.
bool OrderPageState::hasLines() const {
    return m_store && !m_store->order().orderProducts.empty();
}

bool OrderPageState::hasPayments() const {
    return m_store && !m_store->order().orderPaymentMethods.empty();
}

// The discount follows the lines' value in brackets and is not subtracted from it: lines worth 50
// with a discount of 5 read as the currency text of 50, then " (-", that of 5 and ")".
QString OrderPageState::totalText() const {
    if (!m_store)
        return {};
    const auto& o = m_store->order();
    QString text = DecimalHelper::toCurrency(OrderModelExtension::linesValue(o));
    if (o.discount != 0)
        text += QStringLiteral(" (-") + DecimalHelper::toCurrency(NumExtension::d(o.discount)) + u')';
    return text;
}

double OrderPageState::totalPrice() const {
    return m_store ? m_store->order().totalPrice : 0;
}

QString OrderPageState::clientName() const {
    return m_store ? OrderModelExtension::clientNameShown(m_store->order()) : QString();
}

QString OrderPageState::note() const {
    return m_store ? QString::fromStdString(m_store->order().note.value_or(std::string())) : QString();
}

bool OrderPageState::kitchenPrint() const {
    return m_store && m_store->order().shouldPrintKitchenReceipt;
}

QVariant OrderPageState::customerId() const {
    // No customer comes in two forms, an empty id and kNoCustomerId. value_or() folds them into
    // one test, so the id is known to be present when it is read below.
    if (!m_store ||
        m_store->order().customerId.value_or(OrderPostDto::kNoCustomerId) == OrderPostDto::kNoCustomerId)
        return {};
    return QVariant::fromValue(*m_store->order().customerId);
}

QVariant OrderPageState::shownLines() const {
    if (!m_store)
        return {};
    return ProductGroupsView::productsValue(
        ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(m_store->order())));
}

void OrderPageState::closeRequested() {
    // A refused start leaves no store, hence nothing to save or ask about.
    if (!m_store) {
        leave();
        return;
    }
    // Comes before the question about unsaved work, so a running save cannot be confirmed away.
    if (!m_store->canClose() || m_store->loadingState()->isLoading()) {
        // Closed now, the screen would take the save's outcome with it.
        showWarning(QStringLiteral("toastMessage.saveRunning"));
        return;
    }
    if (m_store->asksBeforeClose()) {
        emit closeConfirmRequested();
        return;
    }
    leave();
}

void OrderPageState::leave() {
    if (m_left)
        return;
    // Set before closeScreen runs, so that if closing makes the store emit closed, left is still
    // emitted only once.
    m_left = true;
    if (m_services && m_services->closeScreen)
        m_services->closeScreen();
    emit left();
}

QString OrderPageState::lineChangeWarning() const {
    // Money taken stays through a line change: only what it clears is said.
    return m_store ? ResetWarning::text(m_store->order()).value_or(QString()) : QString();
}

QString OrderPageState::attachWarning() const {
    return m_store ? ResetWarning::customerChangeKey(m_store->order()) : QString();
}

// Must be called before the store changes the order, since the text describes what is about to be
// cleared. lineChangeWarning() is virtual, so a subclass decides what counts.
void OrderPageState::warnBeforeLineChange() {
    const QString text = lineChangeWarning();
    if (!text.isEmpty())
        ToastView::instance().show(text, ToastMessageType::WARNING);
}

void OrderPageState::pickProduct(const QVariant& product) {
    // Accepts a ProductDto as well as a variant that recordFromVariant() can read as one; anything
    // else is ignored without a warning.
    const auto picked = product.canConvert<ProductDto>() ? std::optional(product.value<ProductDto>())
                                                         : recordFromVariant<ProductDto>(product);
    if (!m_store || !picked)
        return;
    warnBeforeLineChange();
    m_store->onMenuDishSelect(*picked);
}

void OrderPageState::selectCustomer(const QVariant& customer) {
    if (const auto record = recordFromVariant<CustomerUserModel>(customer); m_store && record)
        m_store->setSelectedCustomer(*record);
}

void OrderPageState::showWarning(const QString& key) const {
    ToastView::instance().show(translateKey(key), ToastMessageType::WARNING);
}

// Needs a store; chooseMenuEntry() checks for it before chooseSplit() is called. Deleted lines are
// taken out of a copy, so the order in the store keeps them.
void OrderPageState::requestSplit(bool isEditing) {
    OrderPostDto shown = m_store->order();
    shown.orderProducts = ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(shown));
    const bool sent = shown.orderStatus != OrderStatus::None;
    // The last two arguments matter only for a sent order. With status None the signal carries an
    // invalid QVariant and false, even if isEditing is true.
    emit splitRequested(QVariant::fromValue(shown),
                        sent && m_store->tmpOrder() ? QVariant::fromValue(*m_store->tmpOrder()) : QVariant(),
                        sent && isEditing);
}

void OrderPageState::chooseMenuEntry(int number) {
    if (!m_store)
        return;
    switch (number) {
    case EditMenuEntry::Print:
        m_store->printCustomerCheck();
        return;
    case EditMenuEntry::Split:
        chooseSplit();
        return;
    case EditMenuEntry::Reassign:
        // An order without an id has nothing to reassign, so no signal is sent.
        if (const auto id = reassignedOrderId())
            emit reassignRequested(*id);
        return;
    case EditMenuEntry::Cancel:
        emit cancelConfirmRequested();
        return;
    default:
        return;
    }
}

std::optional<std::int64_t> OrderPageState::reassignedOrderId() const {
    return m_store ? m_store->order().id : std::nullopt;
}
