/*
 * Carries an order composed in courses from opening to sending. init loads the order together with
 * a saved copy, line edits are compared with that copy, and confirmCooking marks the lines, sends
 * the order and closes the screen. The sending hooks build the record to create or update and
 * choose the receipts afterwards. The constructor prepares only the courses, so init must follow
 * it; dispose ends the watch on deleted menu dishes.
 */
#include "store/order_store/course_order_state.h"

#include "extensions/order_model_extension.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_tabs.h"

#include <QVariantMap>

namespace {

// An id alone is not enough: kUnsavedId marks an order that has an id but still counts as unsaved.
bool isSaved(const OrderPostDto& order) {
    return order.id && *order.id != OrderPostDto::kUnsavedId;
}

bool isInKitchen(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::InPreparation || order.orderStatus == OrderStatus::Ready;
}

} // namespace

// init is left to the derived constructor because it calls the virtuals newOrderModel and
// setEditableOrder. Called from here, they would not reach a derived store's overrides.
CourseOrderState::CourseOrderState(CustomerState* customerState, OrderType orderType,
                                   const std::optional<OrderPostDto>& order, OrderStoreServices services,
                                   QObject* parent)
    : PayableOrderState(std::move(services), order.value_or(OrderPostDto{}), parent), m_orderType(orderType),
      m_cookingTime(std::make_unique<CookingTimeChoice>(*this)) {
    useCustomerState(customerState);
    composeInCourses(order ? order->orderProducts : ImmList<OrderProductModel>{});
}

void CourseOrderState::init(const std::optional<OrderPostDto>& order) {
    if (order)
        setEditableOrder(*order);
    else
        setOrder(newOrderModel());
    // The service is optional. Without it the connection stays empty, and disconnecting it in
    // dispose has no effect.
    if (m_services.subscribeDeletedProducts)
        m_deletedProducts = m_services.subscribeDeletedProducts(
            this, [this](std::int64_t productId) { onMenuDishDeleted(productId); });
    // The board hands over its latest copy at once: it wins over the order as given.
    listen();
    // Comes after listen so that the tabs reflect the board's copy if that replaced the order.
    setTabStatuses();
}

void CourseOrderState::dispose() {
    disconnect(m_deletedProducts);
    PayableOrderState::dispose();
}

OrderPostDto CourseOrderState::newOrderModel() const {
    return blankOrder(m_orderType, false);
}

// The order is stored twice: the saved copy stays as opened while order() takes the edits, which
// gives checkEqualityBetweenLists its two sides. The new-order branch of init sets no such copy.
void CourseOrderState::setEditableOrder(const OrderPostDto& order) {
    setTmpOrder(order);
    setOrder(order);
    setInitialProducts(order.orderProducts.toVector());
}

void CourseOrderState::applyOrderUpdate(const OrderPostDto& incoming) {
    PayableOrderState::applyOrderUpdate(incoming);
    // The incoming order may match the edits by now, which clears the editing flag. Outside
    // editing, an update does not raise the flag here.
    if (isEditingProducts())
        checkEqualityBetweenLists();
}

std::optional<Decimal> CourseOrderState::bonusAmount() const {
    const auto current = branch();
    return current ? OrderPricing::firstBonusPayment(order(), *current) : std::nullopt;
}

// ---- tabs ----

void CourseOrderState::setTabs(ImmList<TabLabelModel> tabs) {
    m_tabs = std::move(tabs);
    emit tabsChanged();
}

// Recomputes the whole list from the order, replacing statuses set singly by
// changePaymentTabStatus or changeCustomerTabStatus.
void CourseOrderState::setTabStatuses() {
    setTabs(OrderTabs::tabStatuses(OrderTabs::tabBarTypes(m_orderType), order()));
}

void CourseOrderState::setTabActiveIndex(OrderTabBarType tab) {
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    emit tabsChanged();
}

// A name that matches no tab type leaves the selection as it is.
void CourseOrderState::setTabActiveIndex(const QString& tab) {
    if (const auto type = enumFromName<OrderTabBarType>(tab.toStdString()))
        setTabActiveIndex(*type);
}

void CourseOrderState::changePaymentTabStatus(bool done) {
    setTabs(OrderTabs::withStatus(m_tabs, OrderTabBarType::PAY,
                                  done ? OrderTabStatus::Done : OrderTabStatus::InProgress));
}

void CourseOrderState::changeCustomerTabStatus(bool attached) {
    setTabs(OrderTabs::withStatus(m_tabs, OrderTabBarType::CUSTOMERS,
                                  attached ? OrderTabStatus::Done : OrderTabStatus::InProgress));
}

// QML gets plain maps with the enums as names; the type name is the form that setTabActiveIndex
// accepts back.
QVariantList CourseOrderState::tabsForView() const {
    QVariantList out;
    for (const auto& tab : m_tabs)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(tab.label)},
                               {QStringLiteral("type"), QString::fromStdString(enumName(tab.type))},
                               {QStringLiteral("status"), QString::fromStdString(enumName(tab.status))}});
    return out;
}

QString CourseOrderState::selectedTabName() const {
    return QString::fromStdString(enumName(m_selectedTab));
}

// ---- cooking ----

QCoro::Task<> CourseOrderState::confirmCooking(CookingTimeChoice::FailureText failureText) {
    // The store can be destroyed while the send is awaited, so members may be touched after it
    // only once this guard has been checked.
    QPointer<CourseOrderState> self(this);
    try {
        updateOrderProductStatuses();
        // The choice is added to the time the order already has: 20 minutes on the order and a
        // choice of 15 send 35.
        const int minutes = static_cast<int>(order().cookingTime) + m_cookingTime->minutes();
        co_await sendOrder(SendOptions{minutes});
    } catch (...) {
        // A refusal is told by its reason: staff must know why the order stays as it was.
        if (self)
            toastSendFailure(std::current_exception(), failureText);
        co_return;
    }
    if (self)
        closeScreen();
}

void CourseOrderState::runConfirm(int failureText) {
    confirmCooking(static_cast<CookingTimeChoice::FailureText>(failureText));
}

// ---- sending ----

void CourseOrderState::updateOrderProductStatuses() {
    // An order still at status None keeps its lines unmarked.
    if (order().orderStatus == OrderStatus::None)
        return;
    // The courses' lines go into the copy first, then the marks are computed and written back to
    // both the courses and the order. Without the rebuild, the next withCourseLines would bring
    // back the unmarked lines.
    OrderPostDto next = courses()->withCourseLines(order());
    next.orderProducts = markedLines(next);
    courses()->rebuild(next.orderProducts);
    setOrder(std::move(next));
}

OrderPostDto CourseOrderState::setMinutesOrder(int minutes) const {
    // Has to come first: branch() is dereferenced below without a further check.
    if (const auto refusal = refusalToStart(m_services, m_orderType))
        throw OrderStepRefused("errors.unexpectedError");
    OrderPostDto r = order();
    r.branchId = branch()->id;
    r.businessEntityId = m_services.sessionBusinessEntityId();
    r.cookingTime = minutes;
    r.orderStatus = OrderStatus::InPreparation;
    // One or more payment lines mean Paid, none means UnPaid. paymentStatusAfterCreate applies the
    // same rule, so change both together.
    r.paymentStatus = r.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
    r.orderProducts = courses()->state()->orderProducts();
    r.useBonuses = usesBonus(r);
    return r;
}

std::optional<OrderStatus> CourseOrderState::statusAfterCreate(const OrderPostDto&) const {
    return OrderStatus::InPreparation;
}

std::optional<PaymentStatus> CourseOrderState::paymentStatusAfterCreate(const OrderPostDto& sent) const {
    return sent.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
}

bool CourseOrderState::shouldPrintCustomerReceiptOffline(const OrderPostDto& order) {
    return order.type != OrderType::Delivery && order.mode == OrderMode::Offline &&
           order.shouldPrintKitchenReceipt && order.paymentStatus == PaymentStatus::Paid;
}

// The receipt joins two records: lines, customer and client name come from what was sent, the rest
// from the created order. The offline rule and the kitchen flag are also read from the sent
// record.
void CourseOrderState::afterCreate(const OrderPostDto& created, const OrderPostDto& sent) {
    OrderPostDto receipt = created;
    receipt.orderProducts = sent.orderProducts;
    receipt.customer = sent.customer;
    receipt.clientName = sent.clientName;
    const bool customer =
        shouldPrintCustomerReceiptOffline(sent) ||
        (created.shouldPrintCustomerReceipt && created.paymentStatus == PaymentStatus::Paid);
    printReceipt(receipt, customer, false, sent.shouldPrintKitchenReceipt);
}

// Fills the branch and business entity only where they are missing, whereas setMinutesOrder
// overwrites them. Without minutes the draft keeps its cooking time.
OrderPostDto CourseOrderState::updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const {
    OrderPostDto c = draft;
    if (!c.branchId)
        if (const auto current = branch())
            c.branchId = current->id;
    if (!c.businessEntityId && m_services.sessionBusinessEntityId)
        c.businessEntityId = m_services.sessionBusinessEntityId();
    if (minutes)
        c.cookingTime = *minutes;
    // A save books no payment: the status stays as the order has it (a Pay sets its own).
    c.useBonuses = usesBonus(c);
    return c;
}

void CourseOrderState::afterUpdate(const OrderPostDto& before, const SendOptions& options) {
    // order() is the state after the update, so comparing it with `before` keeps a save without
    // changes from printing.
    const auto& o = order();
    if (!options.shouldPrint || !OrderModelExtension::isOrderChanged(o, before))
        return;
    // Besides a paid order, one at CompletedUnpaid can get a customer receipt. One that is
    // InPreparation and UnPaid gets none.
    const bool customer =
        shouldPrintCustomerReceiptOffline(o) ||
        (o.shouldPrintCustomerReceipt && OrderModelExtension::canPrintCustomerReceipt(o) &&
         (o.paymentStatus == PaymentStatus::Paid || o.orderStatus == OrderStatus::CompletedUnpaid));
    printUpdateReceipts(o, before, customer, o.shouldPrintKitchenReceipt);
}

// ---- lines ----

bool CourseOrderState::showEditButton() const {
    return isInKitchen(order()) && order().paymentStatus == PaymentStatus::UnPaid;
}

// The flag is computed afresh each time, so an edit that is taken back clears it. Without a saved
// copy it stays as it was.
void CourseOrderState::checkEqualityBetweenLists() {
    if (tmpOrder())
        setEditingProducts(!OrderCourses::sameCourses(order(), *tmpOrder()));
}

void CourseOrderState::afterLinesChanged() {
    OrderStoreBase::afterLinesChanged();
    if (isInKitchen(order()))
        checkEqualityBetweenLists();
    // Runs for every status, since changed lines can change the amount to pay.
    resetPayment();
}

void CourseOrderState::onMenuDishDeleted(std::int64_t productId) {
    if (!courses()->removeProduct(productId))
        return;
    // Set directly because afterLinesChanged compares only orders in the kitchen; for those, its
    // comparison then has the last word.
    setEditingProducts(true);
    afterLinesChanged();
}

void CourseOrderState::onChangedKitchenPrint(bool value) {
    OrderPostDto next = order();
    next.shouldPrintKitchenReceipt = value;
    setOrder(std::move(next));
    // An order without an id has no key to pass on, so the switch then changes only this store's
    // order.
    if (order().id && m_services.updateOrderKitchenPrintStatus)
        m_services.updateOrderKitchenPrintStatus(*order().id, value);
}

// ---- customer ----

OrderPostDto CourseOrderState::customerChangeBase() const {
    if (!isSaved(order()) || !tmpOrder())
        return order();
    // The saved copy with the lines on screen (an unsent line change goes
    // along) and the payment reset; money taken stays.
    OrderPostDto base = courses()->withCourseLines(*tmpOrder());
    // The saved total belongs to the saved lines, so it is recomputed from the lines just put in.
    base.totalPrice = OrderPricing::linesTotal(base).toDouble();
    base.discount = 0;
    base.orderPaymentMethods = OrderMoney::takenLines(base);
    return base;
}

// The changed record is built apart from the order on screen. The tab status and payment reset sit
// in the callback handed to changeCustomer, not in this method.
QCoro::Task<> CourseOrderState::attachCustomer() {
    ensureEditable();
    OrderPostDto changed = withSelectedCustomer(customerChangeBase());
    co_await changeCustomer(std::move(changed), [this] {
        changeCustomerTabStatus(true);
        resetPayment();
    });
}

QCoro::Task<> CourseOrderState::detachCustomer() {
    ensureEditable();
    OrderPostDto changed = withoutCustomer(customerChangeBase());
    co_await changeCustomer(std::move(changed), [this] {
        resetPayment();
        changeCustomerTabStatus(false);
    });
}
