#include "store/pickup_order_state/pickup_order_state.h"

#include "extensions/order_model_extension.h"
#include "store/order_store/order_tabs.h"

#include <QVariantMap>

namespace {

const std::vector<OrderTabBarType> kPickupTabs{OrderTabBarType::RECEIPT, OrderTabBarType::CUSTOMERS,
                                               OrderTabBarType::PAY};

bool isSaved(const OrderPostDto& order) {
    return order.id && *order.id != OrderPostDto::kUnsavedId;
}

bool isInKitchen(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::InPreparation || order.orderStatus == OrderStatus::Ready;
}

} // namespace

PickupOrderState::PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                   OrderStoreServices services, QObject* parent)
    : PayableOrderState(std::move(services), order.value_or(OrderPostDto{}), parent),
      m_customerState(customerState),
      m_courses(order ? order->orderProducts : ImmList<OrderProductModel>{}, this) {
    if (order)
        setEditableOrder(*order);
    else
        setOrder(newOrderModel());
    if (m_services.subscribeDeletedProducts)
        m_deletedProducts = m_services.subscribeDeletedProducts(
            this, [this](std::int64_t productId) { onMenuDishDeleted(productId); });
    // The board hands over its latest copy at once: it wins over the order as given.
    listen();
    setTabStatuses();
}

void PickupOrderState::dispose() {
    disconnect(m_deletedProducts);
    PayableOrderState::dispose();
}

OrderPostDto PickupOrderState::newOrderModel() const {
    OrderPostDto o;
    o.id = OrderPostDto::kUnsavedId;
    o.type = OrderType::PickUp;
    if (const auto current = branch())
        o.branchId = current->id;
    o.businessEntityId =
        m_services.sessionBusinessEntityId ? m_services.sessionBusinessEntityId() : std::nullopt;
    o.cookingTime = 0;
    o.totalPrice = 0;
    o.discount = 0;
    o.change = 0;
    o.orderStatus = OrderStatus::None;
    o.mode = OrderMode::Offline;
    o.paymentStatus = PaymentStatus::UnPaid;
    o.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{});
    o.dailyNumber = 0;
    o.useBonuses = false;
    o.shouldPrintKitchenReceipt = true;
    o.shouldPrintCustomerReceipt = true;
    o.finalized = true;
    o.timeElapsedInSeconds = 0;
    o.platformType = "Pos";
    o.isReadyMode = false;
    return o;
}

void PickupOrderState::setEditableOrder(const OrderPostDto& order) {
    setTmpOrder(order);
    setOrder(order);
    setInitialProducts(order.orderProducts.toVector());
}

void PickupOrderState::applyOrderUpdate(const OrderPostDto& incoming) {
    PayableOrderState::applyOrderUpdate(incoming);
    m_courses.rebuild(incoming.orderProducts);
}

// ---- tabs ----

void PickupOrderState::setTabs(ImmList<TabLabelModel> tabs) {
    m_tabs = std::move(tabs);
    emit tabsChanged();
}

void PickupOrderState::setTabStatuses() {
    setTabs(OrderTabs::tabStatuses(kPickupTabs, order()));
}

void PickupOrderState::setTabActiveIndex(OrderTabBarType tab) {
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    emit tabsChanged();
}

void PickupOrderState::setTabActiveIndex(const QString& tab) {
    if (const auto type = enumFromName<OrderTabBarType>(tab.toStdString()))
        setTabActiveIndex(*type);
}

void PickupOrderState::changePaymentTabStatus(bool done) {
    setTabs(OrderTabs::withStatus(m_tabs, OrderTabBarType::PAY,
                                  done ? OrderTabStatus::Done : OrderTabStatus::InProgress));
}

void PickupOrderState::changeCustomerTabStatus(bool attached) {
    setTabs(OrderTabs::withStatus(m_tabs, OrderTabBarType::CUSTOMERS,
                                  attached ? OrderTabStatus::Done : OrderTabStatus::InProgress));
}

QVariantList PickupOrderState::tabsForView() const {
    QVariantList out;
    for (const auto& tab : m_tabs)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(tab.label)},
                               {QStringLiteral("type"), QString::fromStdString(enumName(tab.type))},
                               {QStringLiteral("status"), QString::fromStdString(enumName(tab.status))}});
    return out;
}

QString PickupOrderState::selectedTabName() const {
    return QString::fromStdString(enumName(m_selectedTab));
}

// ---- cooking time ----

void PickupOrderState::setCookPressed(bool pressed) {
    if (m_isCookPressed == pressed)
        return;
    m_isCookPressed = pressed;
    emit editingChanged();
}

// ---- sending ----

void PickupOrderState::updateOrderProductStatuses() {
    if (order().orderStatus == OrderStatus::None)
        return;
    OrderPostDto next = m_courses.withCourseLines(order());
    next.orderProducts = markedLines(next);
    m_courses.rebuild(next.orderProducts);
    setOrder(std::move(next));
}

OrderPostDto PickupOrderState::setMinutesOrder(int minutes) const {
    if (const auto refusal = refusalToStart(m_services, OrderType::PickUp))
        throw OrderStepRefused("errors.unexpectedError");
    OrderPostDto r = order();
    r.branchId = branch()->id;
    r.businessEntityId = m_services.sessionBusinessEntityId();
    r.cookingTime = minutes;
    r.orderStatus = OrderStatus::InPreparation;
    r.paymentStatus = r.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
    r.orderProducts = m_courses.state()->orderProducts();
    r.useBonuses = usesBonus(r);
    return r;
}

std::optional<OrderStatus> PickupOrderState::statusAfterCreate(const OrderPostDto&) const {
    return OrderStatus::InPreparation;
}

std::optional<PaymentStatus> PickupOrderState::paymentStatusAfterCreate(const OrderPostDto& sent) const {
    return sent.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
}

bool PickupOrderState::shouldPrintCustomerReceiptOffline(const OrderPostDto& order) {
    return order.type != OrderType::Delivery && order.mode == OrderMode::Offline &&
           order.shouldPrintKitchenReceipt && order.paymentStatus == PaymentStatus::Paid;
}

void PickupOrderState::afterCreate(const OrderPostDto& created, const OrderPostDto& sent) {
    OrderPostDto receipt = created;
    receipt.orderProducts = sent.orderProducts;
    receipt.customer = sent.customer;
    receipt.clientName = sent.clientName;
    const bool customer =
        shouldPrintCustomerReceiptOffline(sent) ||
        (created.shouldPrintCustomerReceipt && created.paymentStatus == PaymentStatus::Paid);
    printReceipt(receipt, customer, false, sent.shouldPrintKitchenReceipt);
}

OrderPostDto PickupOrderState::updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const {
    OrderPostDto c = draft;
    if (!c.branchId)
        if (const auto current = branch())
            c.branchId = current->id;
    if (!c.businessEntityId && m_services.sessionBusinessEntityId)
        c.businessEntityId = m_services.sessionBusinessEntityId();
    if (minutes)
        c.cookingTime = *minutes;
    c.paymentStatus = c.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
    c.useBonuses = usesBonus(c);
    return c;
}

void PickupOrderState::afterUpdate(const OrderPostDto& before, const SendOptions& options) {
    const auto& o = order();
    if (!options.shouldPrint || !OrderModelExtension::isOrderChanged(o, before))
        return;
    const bool customer =
        shouldPrintCustomerReceiptOffline(o) ||
        (o.shouldPrintCustomerReceipt && OrderModelExtension::canPrintCustomerReceipt(o) &&
         (o.paymentStatus == PaymentStatus::Paid || o.orderStatus == OrderStatus::CompletedUnpaid));
    printReceipt(o, customer, false, o.shouldPrintKitchenReceipt);
}

// ---- lines ----

void PickupOrderState::setEditingProducts(bool editing) {
    if (m_isEditingProducts == editing)
        return;
    m_isEditingProducts = editing;
    emit editingChanged();
}

bool PickupOrderState::showEditButton() const {
    return isInKitchen(order()) && order().paymentStatus == PaymentStatus::UnPaid;
}

void PickupOrderState::checkEqualityBetweenLists() {
    if (tmpOrder())
        setEditingProducts(!OrderCourses::sameCourses(order(), *tmpOrder()));
}

void PickupOrderState::takeOverLines() {
    setOrder(m_courses.withCourseLines(order()));
}

void PickupOrderState::afterLinesChanged() {
    takeOverLines();
    getTotalPrice();
    if (isInKitchen(order()))
        checkEqualityBetweenLists();
    resetPayment();
}

void PickupOrderState::onMenuDishSelect(const ProductDto& product) {
    const bool hasCategory = m_services.hasMenuCategories && m_services.hasMenuCategories();
    if (refuseWhileLocked() || !hasCategory || !product.id)
        return;
    m_courses.state()->addProduct(product);
    setEditingProducts(true);
    afterLinesChanged();
}

void PickupOrderState::addGroup(int lineIndex) {
    if (refuseWhileLocked())
        return;
    m_courses.state()->addGroup(lineIndex);
    takeOverLines();
}

void PickupOrderState::deleteGroup() {
    if (refuseWhileLocked())
        return;
    m_courses.state()->deleteGroup();
    takeOverLines();
}

void PickupOrderState::onDishCountChange(int delta, int lineIndex, int courseIndex) {
    if (refuseWhileLocked())
        return;
    m_courses.state()->changeDishCount(delta, lineIndex, courseIndex);
    afterLinesChanged();
}

void PickupOrderState::updateProductPrice(int lineIndex, int courseIndex, double price) {
    if (refuseWhileLocked())
        return;
    m_courses.state()->updateProductPrice(lineIndex, courseIndex, price);
    afterLinesChanged();
}

void PickupOrderState::onMenuDishDeleted(std::int64_t productId) {
    if (!m_courses.removeProduct(productId))
        return;
    setEditingProducts(true);
    takeOverLines();
    getTotalPrice();
    if (isInKitchen(order()))
        checkEqualityBetweenLists();
    resetPayment();
}

void PickupOrderState::setNote(const QString& note) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.note = note.toStdString();
    setOrder(std::move(next));
}

void PickupOrderState::setClientName(const QString& name) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.clientName = name.toStdString();
    setOrder(std::move(next));
}

void PickupOrderState::onCancelEditing() {
    if (refuseWhileLocked())
        return;
    if (tmpOrder())
        setOrder(*tmpOrder());
    m_courses.rebuild(order().orderProducts);
    setEditingProducts(!m_isEditingProducts);
}

void PickupOrderState::onChangedKitchenPrint(bool value) {
    OrderPostDto next = order();
    next.shouldPrintKitchenReceipt = value;
    setOrder(std::move(next));
    if (order().id && m_services.updateOrderKitchenPrintStatus)
        m_services.updateOrderKitchenPrintStatus(*order().id, value);
}

// ---- customer ----

void PickupOrderState::setSelectedCustomer(const CustomerUserModel& customer) {
    if (order().paymentStatus == PaymentStatus::Paid || !m_customerState)
        return;
    m_customerState->setSelectedCustomer(customer);
}

OrderPostDto PickupOrderState::customerChangeBase() const {
    if (!isSaved(order()) || !tmpOrder())
        return order();
    // The saved copy with the lines on screen (an unsent line change goes
    // along) and the payment reset.
    OrderPostDto base = m_courses.withCourseLines(*tmpOrder());
    base.totalPrice = OrderPricing::linesTotal(base).toDouble();
    base.discount = 0;
    base.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{});
    return base;
}

QCoro::Task<> PickupOrderState::attachCustomer() {
    ensureEditable();
    const auto customer = m_customerState ? m_customerState->selectedCustomerUserModel() : std::nullopt;
    if (!customer)
        throw OrderStepRefused("errors.unexpectedError");
    OrderPostDto changed = customerChangeBase();
    changed.customerId = customer->id;
    changed.customer = customer;
    changed.clientName = customer->fullName();
    co_await changeCustomer(std::move(changed), [this] {
        changeCustomerTabStatus(true);
        resetPayment();
    });
}

QCoro::Task<> PickupOrderState::detachCustomer() {
    ensureEditable();
    OrderPostDto changed = customerChangeBase();
    changed.customerId = OrderPostDto::kNoCustomerId;
    changed.customer = std::nullopt;
    changed.clientName = "";
    co_await changeCustomer(std::move(changed), [this] {
        resetPayment();
        changeCustomerTabStatus(false);
    });
}

void PickupOrderState::attach() {
    [](QPointer<PickupOrderState> self) -> QCoro::Task<> {
        try {
            co_await self->attachCustomer();
        } catch (...) {
            if (self)
                self->toastFailure(std::current_exception());
        }
    }(this);
}

void PickupOrderState::detach() {
    [](QPointer<PickupOrderState> self) -> QCoro::Task<> {
        try {
            co_await self->detachCustomer();
        } catch (...) {
            if (self)
                self->toastFailure(std::current_exception());
        }
    }(this);
}
