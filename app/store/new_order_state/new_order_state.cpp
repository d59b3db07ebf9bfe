/*
 * Holds one order while it is composed, edited, sent and printed, on top of the shared order
 * store. Edits copy the current order, change the copy and hand it back through setOrder(), while
 * tmpOrder() and initialProducts() keep reference copies for going back and comparing. The sending
 * hooks turn the order into the record for a create or an update, then take over the result and
 * print receipts. The selected table, customer, address, courier and zone live beside the order
 * and enter it at separate steps, and the tab labels report progress.
 */
#include "store/new_order_state/new_order_state.h"

#include "extensions/order_model_extension.h"
#include "http/repositories/customer_repository.h"
#include "http/repositories/orders_repository.h"
#include "store/order_store/delivery_rules.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/order_tabs.h"
#include "store/order_store/payment_lines.h"
#include "store/order_store/ready_mode.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace {

// A missing id counts as not sent, just like the unsaved marker that newOrderModel() sets.
bool isSent(const OrderPostDto& order) {
    return order.id && *order.id != OrderPostDto::kUnsavedId;
}

} // namespace

NewOrderState::NewOrderState(std::optional<OrderPostDto> order, OrderType orderType, bool isReadyMode,
                             OrderStoreServices services, QObject* parent)
    : PayableOrderState(std::move(services), order.value_or(OrderPostDto{}), parent), m_orderType(orderType),
      m_isReadyMode(isReadyMode) {
    // The view's selection properties depend on the editing flags too.
    connect(this, &OrderStoreBase::editingChanged, this, &NewOrderState::selectionChanged);
    if (order) {
        setEditableOrder(*order);
    } else {
        // The first offered table is selected before the draft is made, because newOrderModel()
        // reads the selection. It enters the draft for dine-in orders only.
        const auto tablesOffered = tables();
        if (!tablesOffered.empty())
            m_selectedTable = tablesOffered.front();
        setOrder(newOrderModel());
    }
    m_selectedGuestNumber = this->order().table ? static_cast<int>(this->order().table->busyGuestNumber) : 1;
    // The board hands over its latest copy at once: it wins over the order as given.
    listen();
    m_tabBarLabels = OrderTabs::tabBarTypes(m_orderType);
    // Comes after listen(), so the labels describe the order the board may have just replaced.
    m_labels = OrderTabs::labelsFor(m_tabBarLabels, this->order());
    // Works from the order as given to the constructor, not from order().
    initSelections(order);
    initOrderPaymentsOnline();
}

// Makes the empty draft: unsaved id, no status, offline and unpaid. The ready mode is copied into
// the order, so the order's flag and the store's agree at the start.
OrderPostDto NewOrderState::newOrderModel() const {
    OrderPostDto o;
    o.id = OrderPostDto::kUnsavedId;
    o.type = m_orderType;
    if (const auto current = branch())
        o.branchId = current->id;
    o.businessEntityId =
        m_services.sessionBusinessEntityId ? m_services.sessionBusinessEntityId() : std::nullopt;
    o.orderStatus = OrderStatus::None;
    o.mode = OrderMode::Offline;
    o.paymentStatus = PaymentStatus::UnPaid;
    o.platformType = "Pos";
    o.isReadyMode = m_isReadyMode;
    o.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    // A dine-in draft starts with one guest at the selected table. Without a selected table the
    // draft has none.
    if (m_orderType == OrderType::DineIn && m_selectedTable)
        o.table = TablePostModel{m_selectedTable->id, 1, m_selectedTable};
    return o;
}

// Keeps the given order twice, as the current order and as the copy toggleEditProducts() goes back
// to. Its lines are kept a third time for checkEqualityBetweenLists().
void NewOrderState::setEditableOrder(const OrderPostDto& order) {
    setTmpOrder(order);
    setOrder(order);
    setInitialProducts(order.orderProducts.toVector());
    if (order.type == OrderType::DineIn) {
        const auto offered = tables();
        const auto match = std::find_if(offered.begin(), offered.end(), [&](const TableModel& t) {
            return order.table && t.id == order.table->tableId;
        });
        // A table the branch no longer offers leaves nothing selected, while the order itself
        // keeps its table.
        m_selectedTable = match == offered.end() ? std::nullopt : std::optional(*match);
    }
}

// Fills the selections from the given order without changing the order. The customer comes before
// the address, because the address is looked up among that customer's own.
void NewOrderState::initSelections(const std::optional<OrderPostDto>& given) {
    const auto details = given ? given->deliveryDetails : std::nullopt;
    if (details && details->deliveryZoneId)
        m_selectedZone =
            DeliveryRules::onlyMatch(deliveryZones().toVector(), [&](const DeliveryZoneModel& z) {
                return z.id == *details->deliveryZoneId;
            });
    if (details && details->courierId && m_services.couriers)
        m_selectedCourier = DeliveryRules::onlyMatch(
            m_services.couriers(), [&](const EmployeeModel& c) { return c.id == details->courierId; });
    if (given && given->customer) {
        m_selectedCustomer = given->customer;
    } else if (m_services.customersList) {
        // With no customer on the order, the first of the shared customers list is preselected.
        // This is a selection only: the order gets a customer through attachCustomer().
        const auto customers = m_services.customersList();
        if (!customers.empty())
            m_selectedCustomer = customers.front();
    }
    // The order holds its address as text, so the customer's address is found by comparing that
    // text.
    if (m_selectedCustomer && details && details->deliveryAddress)
        m_selectedAddress = DeliveryRules::onlyMatch(
            m_selectedCustomer->customerAddresses.toVector(),
            [&](const CustomerAddressModel& a) { return a.address == details->deliveryAddress; });
}

// Spreads the payments of an online order that is still unpaid over its fiscal price lists. Other
// orders keep the payments they have.
void NewOrderState::initOrderPaymentsOnline() {
    const auto& o = order();
    if (o.mode != OrderMode::Online || o.paymentStatus != PaymentStatus::UnPaid)
        return;
    const auto prices = priceListByFiscals();
    auto due = [this](std::int64_t key) { return toPay(key); };
    // The payments go into a copy, so the calculation reads the unchanged order until setOrder()
    // replaces it.
    OrderPostDto next = o;
    next.orderPaymentMethods = PaymentLines::onlinePaymentsByFiscals(o, prices, due, bonusAmount());
    setOrder(std::move(next));
}

// ---- tabs ----

void NewOrderState::setLabels(ImmList<TabLabelModel> labels) {
    m_labels = std::move(labels);
    emit labelsChanged();
}

// Selecting the active tab again changes nothing and emits nothing.
void NewOrderState::setTabActiveIndex(int index) {
    if (index == m_tabActiveIndex)
        return;
    m_tabActiveIndex = index;
    setLabels(OrderTabs::withActive(m_labels, index));
}

QVariantList NewOrderState::labelsForView() const {
    QVariantList out;
    // The type and status enums go to the view as their names, so QML compares texts, not numbers.
    for (const auto& label : m_labels)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(label.label)},
                               {QStringLiteral("type"), QString::fromStdString(enumName(label.type))},
                               {QStringLiteral("status"), QString::fromStdString(enumName(label.status))}});
    return out;
}

void NewOrderState::changePaymentTabStatus(bool done) {
    setLabels(OrderTabs::withStatus(m_labels, OrderTabBarType::PAY,
                                    done ? OrderTabStatus::Done : OrderTabStatus::Pending));
}

void NewOrderState::changeCustomerTabStatus(bool attached) {
    setLabels(OrderTabs::withStatus(m_labels, OrderTabBarType::CUSTOMERS,
                                    attached ? OrderTabStatus::Done : OrderTabStatus::Pending));
}

// ---- lines ----

bool NewOrderState::hasProductCategory() const {
    // The menu is asked on first use and the answer is kept. Without the service the answer is no,
    // and onMenuDishSelect() then adds nothing.
    if (!m_hasProductCategory)
        m_hasProductCategory = m_services.hasMenuCategories && m_services.hasMenuCategories();
    return *m_hasProductCategory;
}

bool NewOrderState::showEditButton() const {
    const auto& o = order();
    return (o.orderStatus == OrderStatus::InPreparation || o.orderStatus == OrderStatus::Ready) &&
           o.paymentStatus == PaymentStatus::UnPaid;
}

// The common end of the line changes: it stores the new lines, refreshes the total and resets the
// payment, which was made out for the former lines. Callers pass the complete list, not just the
// changed line.
void NewOrderState::finishLineEdit(std::vector<OrderProductModel> lines) {
    OrderPostDto next = order();
    next.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    setOrder(std::move(next));
    getTotalPrice();
    // For an order in preparation or ready, the editing flag follows the comparison with the
    // initial lines. Raising a quantity from 2 to 3 and lowering it again can thus clear the flag.
    // The lines must already be stored, since the comparison reads order().
    if (order().orderStatus == OrderStatus::InPreparation || order().orderStatus == OrderStatus::Ready)
        checkEqualityBetweenLists();
    resetPayment();
}

// Adds one piece of the product, on its existing line if there is one. Lines are matched by
// product id alone, and a product without an id is ignored.
void NewOrderState::onMenuDishSelect(const ProductDto& product) {
    if (refuseLineChange() || !hasProductCategory() || !product.id)
        return;
    // A draft keeps this flag, while for an order in preparation or ready finishLineEdit() works
    // it out again.
    setEditingProducts(true);
    auto lines = order().orderProducts.toVector();
    const auto same = std::find_if(lines.begin(), lines.end(),
                                   [&](const OrderProductModel& l) { return l.productId == *product.id; });
    if (same == lines.end()) {
        OrderProductModel line;
        line.productId = *product.id;
        line.quantity = 1;
        line.product = product;
        lines.push_back(line);
    } else {
        // A line marked deleted comes back with a quantity of 1, whatever it held before. A live
        // line of 3 becomes 4, a deleted line of 3 becomes 1.
        same->quantity = same->isDeleted ? 1 : same->quantity + 1;
        same->isDeleted = false;
    }
    finishLineEdit(std::move(lines));
}

// The change is relative and the position is the line's index in the order's list. A position
// outside the list is ignored.
void NewOrderState::onDishCountChange(int countChange, int position) {
    auto lines = order().orderProducts.toVector();
    if (refuseLineChange() || position < 0 || position >= static_cast<int>(lines.size()))
        return;
    auto& line = lines[static_cast<std::size_t>(position)];
    line.quantity += countChange;
    // A line that reaches zero leaves the list: 2 pieces with a change of -2. The reference above
    // is not used after the erase, which invalidates it.
    if (line.quantity == 0)
        lines.erase(lines.begin() + position);
    finishLineEdit(std::move(lines));
}

void NewOrderState::updateProductPrice(int position, double price) {
    auto lines = order().orderProducts.toVector();
    if (refuseLineChange() || position < 0 || position >= static_cast<int>(lines.size()))
        return;
    auto& line = lines[static_cast<std::size_t>(position)];
    line.manualPrice = price;
    // Marks the line as changed by hand along with its price, before the total is refreshed.
    line.isEdited = true;
    finishLineEdit(std::move(lines));
}

void NewOrderState::updateOrderProductStatuses() {
    // An order still without a status keeps its lines as they are.
    if (order().orderStatus == OrderStatus::None)
        return;
    OrderPostDto next = order();
    next.orderProducts = markedLines(next);
    setOrder(std::move(next));
}

void NewOrderState::checkEqualityBetweenLists() {
    setEditingProducts(initialProducts() != order().orderProducts.items());
}

// Goes back to the reference copy in both directions: entering starts from it, and leaving throws
// away the changes made since. The whole order is replaced, not only its lines. Without a
// reference copy just the flag flips.
void NewOrderState::toggleEditProducts() {
    if (refuseWhileLocked())
        return;
    if (tmpOrder())
        setOrder(*tmpOrder());
    setEditingProducts(!isEditingProducts());
}

// ---- sending ----

void NewOrderState::validateBeforeSend() const {
    // The zone is judged by the selection, not by the order, since the two are stored separately.
    DeliveryRules::checkZoneAndAddress(order(), m_selectedZone.has_value());
}

// Any recorded payment on an offline order counts as paid, except for delivery. This exception
// keeps the placeholder from withDeliveryEntry() from reading as money received.
bool NewOrderState::paidAtCounter(const OrderPostDto& order) {
    return !order.orderPaymentMethods.empty() && order.mode == OrderMode::Offline &&
           order.type != OrderType::Delivery;
}

// Gives a delivery order without payments one placeholder entry. If none can be made, or payments
// exist, the list stays as it is.
ImmList<OrderPaymentModel> NewOrderState::withDeliveryEntry(const OrderPostDto& order) const {
    if (order.type != OrderType::Delivery || !order.orderPaymentMethods.empty())
        return order.orderPaymentMethods;
    const auto entry = DeliveryRules::placeholderPayment(order, paymentMethods());
    if (!entry)
        return order.orderPaymentMethods;
    return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{*entry});
}

// Prepares a record for creation from a copy. The session's business entity replaces the order's
// own even when the session has none, while the branch is replaced only if there is a current one.
OrderPostDto NewOrderState::setMinutesOrder(const OrderPostDto& order, int minutes, bool readyMode) const {
    OrderPostDto r = order;
    if (const auto current = branch())
        r.branchId = current->id;
    r.businessEntityId =
        m_services.sessionBusinessEntityId ? m_services.sessionBusinessEntityId() : std::nullopt;
    r.cookingTime = minutes;
    r.orderStatus = readyMode ? OrderStatus::Ready : OrderStatus::InPreparation;
    // Judged on the order as passed in. An offline dine-in order with one payment is sent as paid,
    // the same order without payments as unpaid, and a delivery order as unpaid in both cases.
    r.paymentStatus = paidAtCounter(order) ? PaymentStatus::Paid : PaymentStatus::UnPaid;
    r.useBonuses = usesBonus(order);
    r.orderPaymentMethods = withDeliveryEntry(order);
    return r;
}

OrderPostDto NewOrderState::recordToCreate(int minutes) const {
    const auto& o = order();
    // The order's own flag decides here, not the store's. A ready-mode order goes out as ready
    // with 0 minutes, whatever was asked for; for another order the store's flag picks the status.
    if (!o.isReadyMode)
        return setMinutesOrder(o, minutes, m_isReadyMode);
    return ReadyMode::toCreate(setMinutesOrder(o, 0, true));
}

std::optional<OrderStatus> NewOrderState::statusAfterCreate(const OrderPostDto&) const {
    return m_isReadyMode ? OrderStatus::Ready : OrderStatus::InPreparation;
}

std::optional<PaymentStatus> NewOrderState::paymentStatusAfterCreate(const OrderPostDto& sent) const {
    // Delivery orders report no payment status. For the others the rule is the one
    // setMinutesOrder() applied to the record, so both give the same answer.
    if (sent.type == OrderType::Delivery)
        return std::nullopt;
    return paidAtCounter(sent) ? PaymentStatus::Paid : PaymentStatus::UnPaid;
}

// Tells whether an unpaid offline order gets a customer receipt: it needs the kitchen receipt
// switched on or ready mode, and delivery orders are excluded. The order's own customer receipt
// flag is not looked at.
static bool shouldPrintCustomerReceiptOffline(const OrderPostDto& order, bool readyMode) {
    return order.type != OrderType::Delivery && order.mode == OrderMode::Offline &&
           order.paymentStatus == PaymentStatus::UnPaid && (order.shouldPrintKitchenReceipt || readyMode);
}

void NewOrderState::afterCreate(const OrderPostDto& created, const OrderPostDto& sent) {
    // In ready mode the created record is merged in first, so the receipt is printed from the
    // updated order. The customer receipt then depends on whether payments were sent.
    if (sent.isReadyMode) {
        updateOrderModel(created);
        printReceipt(order(), !sent.orderPaymentMethods.empty());
        return;
    }
    OrderPostDto receipt = created;
    // The receipt takes its lines from the record that was sent and the rest from the server's
    // reply.
    receipt.orderProducts = sent.orderProducts;
    // Either rule is enough: the first covers the unpaid order on screen, the second a created
    // order that came back paid with its customer receipt switched on.
    const bool customer =
        shouldPrintCustomerReceiptOffline(order(), m_isReadyMode) ||
        (created.shouldPrintCustomerReceipt && created.paymentStatus == PaymentStatus::Paid);
    printReceipt(receipt, customer, false, order().shouldPrintKitchenReceipt);
}

// Merges the server's state into the order and makes the result the new reference copy too, so a
// later toggle goes back to this state. The order is set by copy first, because the second call
// moves the record away.
void NewOrderState::updateOrderModel(const OrderPostDto& fromServer) {
    OrderPostDto next = ReadyMode::withServerState(order(), fromServer);
    setOrder(next);
    setTmpOrder(std::move(next));
    setEditingProducts(false);
}

// Prepares an update from a draft. Unlike setMinutesOrder(), it fills in the branch and business
// entity only where the draft has none, and it leaves the order status alone.
OrderPostDto NewOrderState::updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const {
    OrderPostDto c = draft;
    if (!c.branchId)
        if (const auto current = branch())
            c.branchId = current->id;
    if (!c.businessEntityId && m_services.sessionBusinessEntityId)
        c.businessEntityId = m_services.sessionBusinessEntityId();
    if (minutes)
        c.cookingTime = *minutes;
    c.useBonuses = usesBonus(draft);
    c.orderPaymentMethods = withDeliveryEntry(draft);
    // For offline orders other than delivery, the payment status follows from the payments. Online
    // and delivery orders keep the status of the draft.
    if (c.mode == OrderMode::Offline && c.type != OrderType::Delivery)
        c.paymentStatus = c.orderPaymentMethods.empty() ? PaymentStatus::UnPaid : PaymentStatus::Paid;
    if (c.deliveryDetails) {
        const auto& saved = tmpOrder();
        // The id comes from the reference copy, because the draft's details may have been built
        // anew. The courier comes from the selection, so with none selected the courier is
        // cleared.
        c.deliveryDetails->id = saved && saved->deliveryDetails ? saved->deliveryDetails->id : std::nullopt;
        c.deliveryDetails->courierId = m_selectedCourier ? m_selectedCourier->id : std::nullopt;
    }
    const bool platform = OrderModelExtension::isPlatformWolt(c) || OrderModelExtension::isPlatformBolt(c);
    // The deadline moves only when minutes are given. A platform order without a deadline gets
    // one, and an ASAP Bolt order gets a new one even if it has one already: 20 minutes put it
    // 1200 seconds from now.
    if (minutes && ((platform && !c.deadline) ||
                    (OrderModelExtension::isAsap(c) && OrderModelExtension::isPlatformBolt(c))))
        c.deadline = DateTime::now().addSeconds(static_cast<std::int64_t>(*minutes) * 60);
    return c;
}

void NewOrderState::afterUpdate(const OrderPostDto& before, const SendOptions& options) {
    const auto& o = order();
    // A ready-mode order is merged with itself: the current order becomes the reference copy and
    // editing ends. Nothing is printed on this path.
    if (o.isReadyMode) {
        updateOrderModel(o);
        return;
    }
    if (options.shouldPrint)
        printSaved(o, before, options.printKitchen);
}

// Two ways lead to a customer receipt: the rule for unpaid offline orders, or the order's own flag
// on a printable order that is paid or completed unpaid.
bool NewOrderState::printsCustomerReceiptOnSave(const OrderPostDto& o) const {
    return shouldPrintCustomerReceiptOffline(o, m_isReadyMode) ||
           (o.shouldPrintCustomerReceipt && OrderModelExtension::canPrintCustomerReceipt(o) &&
            (o.paymentStatus == PaymentStatus::Paid || o.orderStatus == OrderStatus::CompletedUnpaid));
}

void NewOrderState::printSaved(const OrderPostDto& o, const OrderPostDto& before, bool printKitchen) {
    // A save that changed nothing in the order prints nothing, whatever the flags say.
    if (!OrderModelExtension::isOrderChanged(o, before))
        return;
    printUpdateReceipts(o, before, printsCustomerReceiptOnSave(o),
                        printKitchen && o.shouldPrintKitchenReceipt);
}

KitchenStep::Receipts NewOrderState::acceptedReceipts(const OrderPostDto& accepted, bool printKitchen) const {
    // An order not accepted before was never in the kitchen: every line is new to it.
    OrderPostDto printed = orderToPrint(accepted);
    printed.orderProducts = ImmList<OrderProductModel>(LineMarks::asSaved(accepted.orderProducts.toVector()));
    // The customer receipt needs the order's flag as well, since the offline rule alone ignores
    // it. An unpaid dine-in order with only the kitchen flag on can print a customer receipt on
    // saving, but not on acceptance.
    return {std::move(printed), accepted.shouldPrintCustomerReceipt && printsCustomerReceiptOnSave(accepted),
            printKitchen && accepted.shouldPrintKitchenReceipt};
}

// A ready-mode order stays open after a status step; for the others the base class decides.
bool NewOrderState::closesAfterStatusStep(ButtonStatus primary) const {
    return !order().isReadyMode && OrderStoreBase::closesAfterStatusStep(primary);
}

// ---- customers, delivery, table ----

void NewOrderState::setAddNewCustomer(bool value) {
    if (m_isAddNewCustomer == value)
        return;
    m_isAddNewCustomer = value;
    emit selectionChanged();
}

void NewOrderState::setEditCustomer(bool value) {
    if (m_isEditCustomer == value)
        return;
    m_isEditCustomer = value;
    emit selectionChanged();
}

ImmList<DeliveryZoneModel> NewOrderState::deliveryZones() const {
    const auto current = branch();
    return current ? current->deliveryZones : ImmList<DeliveryZoneModel>{};
}

ImmList<TableModel> NewOrderState::tables() const {
    const auto current = branch();
    return current ? current->tables : ImmList<TableModel>{};
}

bool NewOrderState::isEditedTable() const {
    return ReadyMode::isEditedTable(order(), tmpOrder());
}

// Selects a customer together with the first of their addresses, as the former address belonged to
// the former customer. Both customer forms are closed. The order changes only when
// attachCustomer() runs.
void NewOrderState::setSelectedCustomer(std::optional<CustomerUserModel> customer) {
    m_selectedCustomer = std::move(customer);
    m_selectedAddress = m_selectedCustomer && !m_selectedCustomer->customerAddresses.empty()
                            ? std::optional(m_selectedCustomer->customerAddresses.front())
                            : std::nullopt;
    m_isEditCustomer = false;
    m_isAddNewCustomer = false;
    emit selectionChanged();
}

void NewOrderState::setSelectedCustomerAddress(const CustomerAddressModel& address,
                                               std::optional<std::int64_t> customerId) {
    m_selectedAddress = address;
    emit selectionChanged();
    const auto& o = order();
    // The address goes straight into the order only if the order already has this customer.
    // Otherwise it remains a selection, which attachCustomer() picks up.
    if (!o.customer || o.customer->id != customerId)
        return;
    OrderPostDto next = o;
    next.deliveryDetails =
        DeliveryRules::addressDetails(o.deliveryDetails, m_selectedCourier, m_selectedZone, address);
    setOrder(std::move(next));
}

void NewOrderState::setSelectedCourier(std::optional<EmployeeModel> courier) {
    m_selectedCourier = std::move(courier);
    emit selectionChanged();
}

void NewOrderState::setSelectedZone(std::optional<DeliveryZoneModel> zone) {
    m_selectedZone = std::move(zone);
    emit selectionChanged();
}

void NewOrderState::setSelectedTable(std::optional<TableModel> table) {
    m_selectedTable = std::move(table);
    emit selectionChanged();
}

QCoro::Task<> NewOrderState::getCustomer() {
    // The store may be destroyed while the request runs, so the guarded pointer is checked before
    // any member is touched again.
    QPointer<NewOrderState> self(this);
    if (!m_selectedCustomer || !m_selectedCustomer->id)
        co_return;
    auto customer = co_await CustomerRepository::getCustomer(*m_selectedCustomer->id);
    if (!self)
        co_return;
    // Only the customer record is replaced; the selected address stays. If the request throws,
    // this line is not reached and the selection is kept.
    m_selectedCustomer = std::move(customer);
    emit selectionChanged();
}

QCoro::Task<> NewOrderState::changeCustomer(OrderPostDto changed, bool attached) {
    // The follow-up goes to the base class as a callback: it updates the customer tab, resets the
    // payment and clears the courier and zone.
    co_await OrderStoreBase::changeCustomer(std::move(changed), [this, attached] {
        changeCustomerTabStatus(attached);
        resetPayment();
        resetDeliveryTab();
    });
}

QCoro::Task<> NewOrderState::attachCustomer() {
    ensureEditable();
    // A sent order starts from its reference copy, so unsaved line changes do not travel with the
    // change of customer. A draft starts from what is on screen.
    OrderPostDto base = isSent(order()) && tmpOrder() ? *tmpOrder() : order();
    std::optional<DeliveryDetails> details;
    if (m_selectedAddress) {
        // Keeps the other delivery details of the current order and replaces the address and its
        // details. Without a selected address the record gets no delivery details.
        details = order().deliveryDetails.value_or(DeliveryDetails{});
        details->deliveryAddress = m_selectedAddress->address;
        details->addressDetails = m_selectedAddress->details.value_or("");
    }
    base.customerId = m_selectedCustomer ? m_selectedCustomer->id : std::nullopt;
    base.customer = m_selectedCustomer;
    base.deliveryDetails = details;
    co_await changeCustomer(std::move(base), true);
}

QCoro::Task<> NewOrderState::detachCustomer() {
    ensureEditable();
    OrderPostDto base = isSent(order()) && tmpOrder() ? *tmpOrder() : order();
    // Detaching is expressed by a marker id, where attachCustomer() would leave the id empty.
    base.customerId = OrderPostDto::kNoCustomerId;
    base.customer = std::nullopt;
    // A blank record, not an absent one: updateCandidate() sets the saved id only where delivery
    // details are present.
    base.deliveryDetails = DeliveryDetails{};
    co_await changeCustomer(std::move(base), false);
}

// Clears the selections and the tab status. The delivery details already in the order are not
// touched here.
void NewOrderState::resetDeliveryTab() {
    m_selectedCourier.reset();
    m_selectedZone.reset();
    emit selectionChanged();
    setLabels(OrderTabs::withStatus(m_labels, OrderTabBarType::DELIVERY, OrderTabStatus::Pending));
}

// Writes the delivery form into the order along with the selected courier and zone, so these have
// to be selected before the call.
void NewOrderState::onAddDelivery(const QString& entrance, const QString& note, const QString& street) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.deliveryDetails =
        DeliveryRules::formDetails(next.deliveryDetails, m_selectedCourier, m_selectedZone,
                                   entrance.toStdString(), note.toStdString(), street.toStdString());
    setOrder(std::move(next));
    // The form is judged by its street, zone and courier, and saving one that is not done marks
    // the tab as in progress.
    const bool done = DeliveryRules::isFormDone(street.toStdString(), m_selectedZone.has_value(),
                                                m_selectedCourier.has_value());
    setLabels(OrderTabs::withStatus(m_labels, OrderTabBarType::DELIVERY,
                                    done ? OrderTabStatus::Done : OrderTabStatus::InProgress));
}

void NewOrderState::updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber) {
    if (refuseWhileLocked())
        return;
    // The guest number is remembered even when there is no table to store it with, and it serves
    // later calls that give none.
    if (busyGuestNumber) {
        m_selectedGuestNumber = *busyGuestNumber;
        emit selectionChanged();
    }
    // Without a table id the order's own table is kept, so the guests can change alone: 4 guests
    // for an order at table 7 give table 7 with 4. A later call with just table 9 gives table 9
    // with 4.
    const auto id =
        tableId ? tableId : (order().table ? std::optional(order().table->tableId) : std::nullopt);
    if (!id)
        return;
    // The selected table is handed along as it stands; this method does not change the selection.
    setOrder(
        ReadyMode::withTable(order(), *id, busyGuestNumber.value_or(m_selectedGuestNumber), m_selectedTable));
}

void NewOrderState::removeTable() {
    if (refuseWhileLocked())
        return;
    // Clears both the selection and the order's table, while the selected guest number stays for
    // the next updateTable().
    m_selectedTable.reset();
    emit selectionChanged();
    setOrder(ReadyMode::withoutTable(order()));
}
