#include "store/delivery_order_state/delivery_order_state.h"

#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "pages/menu_page/order_card_rules.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/delivery_rules.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/payment_lines.h"
#include "store/order_store/ready_mode.h"

#include <QPointer>
#include <QVariantMap>

namespace {

bool isSaved(const OrderPostDto& order) {
    return order.id && *order.id != OrderPostDto::kUnsavedId;
}

bool isInKitchen(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::InPreparation || order.orderStatus == OrderStatus::Ready;
}

const ImmList<OrderProductModel> kNoLines(std::vector<OrderProductModel>{});

} // namespace

DeliveryOrderState::DeliveryOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                       OrderStoreServices services, QObject* parent)
    : OrderStoreBase(std::move(services), order.value_or(OrderPostDto{}), parent),
      m_tabs({OrderTabBarType::CUSTOMERS, OrderTabBarType::DELIVERY, OrderTabBarType::RECEIPT},
             OrderTabBarType::CUSTOMERS),
      m_choice(*this) {
    useCustomerState(customerState);
    composeInCourses(order ? order->orderProducts : kNoLines);
    if (order) {
        setTmpOrder(*order);
        setOrder(*order);
        setInitialProducts(order->orderProducts.toVector());
        // Before the board's latest copy comes in, so that the pickers follow it.
        m_selectedZone = zoneOf(*order);
        m_selectedCourier = courierOf(*order);
    } else {
        setOrder(newOrderModel());
        setInitialProducts({});
    }
    if (m_services.subscribeDeletedProducts)
        m_deletedProducts = m_services.subscribeDeletedProducts(
            this, [this](std::int64_t productId) { onMenuDishDeleted(productId); });
    // The board hands over its latest copy at once: it wins over the order as given.
    listen();
    setTabStatuses();
    connect(this, &OrderStoreBase::orderChanged, this, &DeliveryOrderState::viewChanged);
    connect(this, &OrderStoreBase::editingChanged, this, &DeliveryOrderState::viewChanged);
}

void DeliveryOrderState::dispose() {
    disconnect(m_deletedProducts);
    OrderStoreBase::dispose();
}

OrderPostDto DeliveryOrderState::newOrderModel() const {
    return blankOrder(OrderType::Delivery, false);
}

ImmList<PaymentMethodsModel> DeliveryOrderState::paymentMethods() const {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    return branch ? OrderPricing::paymentMethods(*branch, OrderMode::Offline)
                  : ImmList<PaymentMethodsModel>{};
}

// ---- tabs ----

void DeliveryOrderState::setTabActiveIndex(OrderTabBarType tab) {
    if (m_tabs.select(tab))
        emit tabsChanged();
}

void DeliveryOrderState::setTabActiveIndex(const QString& tab) {
    if (m_tabs.select(tab))
        emit tabsChanged();
}

OrderTabBarType DeliveryOrderState::openingTab(bool isEdit) const {
    return !isEdit && isOrderReadyAndDeliveryNotAttached() ? OrderTabBarType::DELIVERY
                                                           : OrderTabBarType::CUSTOMERS;
}

void DeliveryOrderState::setTabStatuses() {
    m_tabs.setStatuses(order());
    emit tabsChanged();
}

// ---- delivery ----

ImmList<DeliveryZoneModel> DeliveryOrderState::deliveryZones() const {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    return branch ? branch->deliveryZones : ImmList<DeliveryZoneModel>{};
}

std::vector<EmployeeModel> DeliveryOrderState::couriers() const {
    return m_services.couriers ? m_services.couriers() : std::vector<EmployeeModel>{};
}

std::optional<DeliveryZoneModel> DeliveryOrderState::zoneOf(const OrderPostDto& o) const {
    const auto& details = o.deliveryDetails;
    if (!details || !details->deliveryZoneId)
        return std::nullopt;
    return DeliveryRules::onlyMatch(deliveryZones().toVector(), [&](const DeliveryZoneModel& z) {
        return z.id == *details->deliveryZoneId;
    });
}

std::optional<EmployeeModel> DeliveryOrderState::courierOf(const OrderPostDto& o) const {
    const auto& details = o.deliveryDetails;
    if (!details || !details->courierId)
        return std::nullopt;
    return DeliveryRules::onlyMatch(couriers(),
                                    [&](const EmployeeModel& c) { return c.id == details->courierId; });
}

bool DeliveryOrderState::zoneChosenHere() const {
    return tmpOrder() && m_selectedZone != zoneOf(*tmpOrder());
}

bool DeliveryOrderState::courierChosenHere() const {
    return tmpOrder() && m_selectedCourier != courierOf(*tmpOrder());
}

void DeliveryOrderState::setSelectedZone(std::optional<DeliveryZoneModel> zone) {
    if (m_selectedZone == zone)
        return;
    m_selectedZone = std::move(zone);
    emit viewChanged();
}

void DeliveryOrderState::setSelectedCourier(std::optional<EmployeeModel> courier) {
    if (m_selectedCourier == courier)
        return;
    m_selectedCourier = std::move(courier);
    emit viewChanged();
}

bool DeliveryOrderState::isOrderReadyAndDeliveryNotAttached() const {
    const auto& o = order();
    return o.mode == OrderMode::Offline && o.orderStatus == OrderStatus::Ready &&
           OrderModelExtension::buttonStatus(o) == ButtonStatus::ATTACH_DELIVERY_DETAILS;
}

bool DeliveryOrderState::isEditedTable() const {
    return ReadyMode::isEditedTable(order(), tmpOrder());
}

void DeliveryOrderState::onAddDelivery(const QString& entrance, const QString& note, const QString& street) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.deliveryDetails =
        DeliveryRules::formDetails(next.deliveryDetails, m_selectedCourier, m_selectedZone,
                                   entrance.toStdString(), note.toStdString(), street.toStdString());
    setOrder(std::move(next));
    const bool done = DeliveryRules::isFormDone(street.toStdString(), m_selectedZone.has_value(),
                                                m_selectedCourier.has_value());
    m_tabs.setStatus(OrderTabBarType::DELIVERY, done ? OrderTabStatus::Done : OrderTabStatus::InProgress);
    emit tabsChanged();
}

void DeliveryOrderState::chooseZone(int index, const QString& entrance, const QString& note,
                                    const QString& street) {
    const auto zones = deliveryZones();
    if (index < 0 || index >= static_cast<int>(zones.size()))
        return;
    setSelectedZone(zones[static_cast<std::size_t>(index)]);
    onAddDelivery(entrance, note, street);
}

void DeliveryOrderState::chooseCourier(int index, const QString& entrance, const QString& note,
                                       const QString& street) {
    const auto offered = couriers();
    if (index < 0 || index >= static_cast<int>(offered.size()))
        return;
    setSelectedCourier(offered[static_cast<std::size_t>(index)]);
    onAddDelivery(entrance, note, street);
}

void DeliveryOrderState::setSelectedCustomerAddress(const CustomerAddressModel& address,
                                                    std::optional<std::int64_t> customerId) {
    if (customerState())
        customerState()->setSelectedCustomerAddress(address);
    const auto& o = order();
    if (!o.customer || o.customer->id != customerId || refuseWhileLocked())
        return;
    OrderPostDto next = o;
    next.deliveryDetails =
        DeliveryRules::addressDetails(o.deliveryDetails, m_selectedCourier, m_selectedZone, address);
    setOrder(std::move(next));
}

void DeliveryOrderState::chooseAddress(const QVariant& address, const QVariant& customerId) {
    if (!address.canConvert<CustomerAddressModel>())
        return;
    setSelectedCustomerAddress(address.value<CustomerAddressModel>(),
                               customerId.isValid() && !customerId.isNull()
                                   ? std::optional<std::int64_t>(customerId.toLongLong())
                                   : std::nullopt);
}

void DeliveryOrderState::resetDeliveryTab() {
    setSelectedCourier(std::nullopt);
    setSelectedZone(std::nullopt);
    m_tabs.setStatus(OrderTabBarType::DELIVERY, OrderTabStatus::InProgress);
    emit tabsChanged();
}

void DeliveryOrderState::trySplit() const {
    const auto& o = order();
    const bool offline = o.mode == OrderMode::Offline;
    if (!m_selectedZone && offline)
        throw OrderValidationError("Delivery zone is required");
    if (!o.deliveryDetails || !o.deliveryDetails->deliveryAddress ||
        (o.deliveryDetails->deliveryAddress->empty() && offline))
        throw OrderValidationError("Delivery address is required");
    if (o.orderProducts.empty())
        throw OrderValidationError(translateKey(QStringLiteral("errors.pleaseAddProducts")).toStdString());
}

QString DeliveryOrderState::splitRefusal() const {
    try {
        trySplit();
    } catch (const OrderValidationError& refused) {
        return QString::fromUtf8(refused.what());
    }
    return {};
}

QVariantList DeliveryOrderState::deliveryZonesForView() const {
    QVariantList out;
    for (const auto& zone : deliveryZones())
        out.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(zone.name)},
                               {QStringLiteral("price"), zone.price}});
    return out;
}

QVariantList DeliveryOrderState::couriersForView() const {
    QVariantList out;
    for (const auto& courier : couriers())
        out.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(courier.fullName())}});
    return out;
}

int DeliveryOrderState::selectedZoneIndex() const {
    const auto zones = deliveryZones();
    for (std::size_t i = 0; m_selectedZone && i < zones.size(); ++i)
        if (zones[i] == *m_selectedZone)
            return static_cast<int>(i);
    return -1;
}

int DeliveryOrderState::selectedCourierIndex() const {
    const auto offered = couriers();
    for (std::size_t i = 0; m_selectedCourier && i < offered.size(); ++i)
        if (offered[i] == *m_selectedCourier)
            return static_cast<int>(i);
    return -1;
}

// ---- lines ----

bool DeliveryOrderState::showEditButton() const {
    return isInKitchen(order()) && !isReadOnly();
}

void DeliveryOrderState::checkEqualityBetweenLists() {
    setEditingProducts(initialProducts() != order().orderProducts.items());
}

void DeliveryOrderState::afterLinesChanged() {
    OrderStoreBase::afterLinesChanged();
    if (isInKitchen(order()))
        checkEqualityBetweenLists();
}

void DeliveryOrderState::applyOrderUpdate(const OrderPostDto& incoming) {
    // A picker this screen left as saved shows what the server's copy holds now.
    const bool zoneHere = zoneChosenHere();
    const bool courierHere = courierChosenHere();
    OrderStoreBase::applyOrderUpdate(incoming);
    if (!zoneHere)
        setSelectedZone(zoneOf(order()));
    if (!courierHere)
        setSelectedCourier(courierOf(order()));
    // Not editing: the server's lines are the ones the screen compares with from now on.
    if (isEditingProducts())
        checkEqualityBetweenLists();
    else
        setInitialProducts(order().orderProducts.toVector());
}

void DeliveryOrderState::savedSideTaken(const std::optional<OrderPostDto>& previous) {
    if (!tmpOrder())
        return;
    if (!previous || m_selectedZone == zoneOf(*previous))
        setSelectedZone(zoneOf(*tmpOrder()));
    if (!previous || m_selectedCourier == courierOf(*previous))
        setSelectedCourier(courierOf(*tmpOrder()));
}

void DeliveryOrderState::onMenuDishDeleted(std::int64_t productId) {
    if (!courses()->removeProduct(productId))
        return;
    afterLinesChanged();
}

void DeliveryOrderState::onChangedKitchenPrint(bool value) {
    OrderPostDto next = order();
    next.shouldPrintKitchenReceipt = value;
    setOrder(std::move(next));
    if (order().id && m_services.updateOrderKitchenPrintStatus)
        m_services.updateOrderKitchenPrintStatus(*order().id, value);
}

void DeliveryOrderState::updateOrderProductStatuses() {
    if (order().orderStatus == OrderStatus::None)
        return;
    OrderPostDto next = courses()->withCourseLines(order());
    next.orderProducts = markedLines(next);
    courses()->rebuild(next.orderProducts);
    setOrder(std::move(next));
}

// ---- customer ----

OrderPostDto DeliveryOrderState::customerChangeBase() const {
    return isSaved(order()) && tmpOrder() ? *tmpOrder() : order();
}

QCoro::Task<> DeliveryOrderState::attachCustomer() {
    ensureEditable();
    OrderPostDto changed = withSelectedCustomer(customerChangeBase());
    const auto address = customerState()->selectedCustomerAddress();
    if (address) {
        DeliveryDetails details = order().deliveryDetails.value_or(DeliveryDetails{});
        details.deliveryAddress = address->address;
        details.addressDetails = address->details.value_or("");
        changed.deliveryDetails = details;
    } else {
        changed.deliveryDetails = std::nullopt;
    }
    co_await saveCustomerChange(std::move(changed), true);
}

QCoro::Task<> DeliveryOrderState::detachCustomer() {
    ensureEditable();
    OrderPostDto changed = withoutCustomer(customerChangeBase());
    changed.deliveryDetails = DeliveryDetails{};
    co_await saveCustomerChange(std::move(changed), false);
}

QCoro::Task<> DeliveryOrderState::saveCustomerChange(OrderPostDto changed, bool attached) {
    QPointer<DeliveryOrderState> self(this);
    // The zone and courier belonged to the old customer's delivery.
    resetDeliveryTab();
    m_changingCustomer = true;
    try {
        co_await changeCustomer(std::move(changed), [this, attached] {
            m_tabs.setStatus(OrderTabBarType::CUSTOMERS,
                             attached ? OrderTabStatus::Done : OrderTabStatus::InProgress);
            emit tabsChanged();
        });
    } catch (...) {
        if (self)
            m_changingCustomer = false;
        throw;
    }
    if (self)
        m_changingCustomer = false;
}

// ---- sending ----

void DeliveryOrderState::validateBeforeSend() const {
    if (m_changingCustomer)
        return;
    DeliveryRules::checkZoneAndAddress(order(), m_selectedZone.has_value());
}

ImmList<OrderPaymentModel> DeliveryOrderState::paymentsToSend(const OrderPostDto& order) const {
    // A paid order keeps the very list it has, so that an update leaves it out.
    if (order.paymentStatus == PaymentStatus::Paid)
        return order.orderPaymentMethods;
    const auto entry = DeliveryRules::placeholderPayment(order, paymentMethods());
    if (!entry)
        return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{});
    // The plan staff or another device made stays while it still makes what the order costs; else
    // its last line that can takes the difference, in its own method (a courier's cash stays cash).
    const auto& planned = order.orderPaymentMethods;
    const auto plan = PaymentLines::planToDue(planned, Decimal::fromDouble(entry->amount).round(2));
    if (plan && !plan->changed)
        return planned;
    if (plan)
        return ImmList<OrderPaymentModel>(plan->lines);
    return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{*entry});
}

OrderPostDto DeliveryOrderState::setMinutesOrder(int minutes) const {
    if (refusalToStart(m_services, OrderType::Delivery))
        throw OrderStepRefused("errors.unexpectedError");
    OrderPostDto r = courses()->withCourseLines(order());
    r.branchId = m_services.currentBranch()->id;
    r.businessEntityId = m_services.sessionBusinessEntityId();
    r.cookingTime = minutes;
    r.orderStatus = OrderStatus::InPreparation;
    r.paymentStatus = PaymentStatus::UnPaid;
    r.orderPaymentMethods = paymentsToSend(r);
    return r;
}

void DeliveryOrderState::afterCreate(const OrderPostDto& created, const OrderPostDto& sent) {
    OrderPostDto receipt = created;
    receipt.orderProducts = sent.orderProducts;
    receipt.customer = sent.customer;
    receipt.clientName = sent.clientName;
    receipt.paymentStatus = PaymentStatus::UnPaid;
    printReceipt(receipt, false, false, sent.shouldPrintKitchenReceipt);
}

OrderPostDto DeliveryOrderState::updateCandidate(const OrderPostDto& draft,
                                                 std::optional<int> minutes) const {
    OrderPostDto c = draft;
    if (!c.branchId)
        if (const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt)
            c.branchId = branch->id;
    if (!c.businessEntityId && m_services.sessionBusinessEntityId)
        c.businessEntityId = m_services.sessionBusinessEntityId();
    if (minutes)
        c.cookingTime = *minutes;
    // A paid order keeps its payment status and payments; only an unpaid one
    // carries the placeholder payment.
    if (c.paymentStatus != PaymentStatus::Paid)
        c.paymentStatus = PaymentStatus::UnPaid;
    c.orderPaymentMethods = paymentsToSend(c);
    if (c.deliveryDetails) {
        const auto& saved = tmpOrder();
        c.deliveryDetails->id = saved && saved->deliveryDetails ? saved->deliveryDetails->id : std::nullopt;
        // A courier not chosen here stays the server's, also one this terminal does not list.
        if (courierChosenHere())
            c.deliveryDetails->courierId = m_selectedCourier ? m_selectedCourier->id : std::nullopt;
    }
    return c;
}

void DeliveryOrderState::afterUpdate(const OrderPostDto& before, const SendOptions& options) {
    const auto& o = order();
    if (!options.shouldPrint || !OrderModelExtension::isOrderChanged(o, before))
        return;
    const bool customer =
        o.shouldPrintCustomerReceipt && OrderModelExtension::canPrintCustomerReceipt(o) &&
        (o.paymentStatus == PaymentStatus::Paid || o.orderStatus == OrderStatus::CompletedUnpaid);
    printReceipt(o, customer, false, o.shouldPrintKitchenReceipt);
}

QCoro::Task<> DeliveryOrderState::confirmCookingTime() {
    QPointer<DeliveryOrderState> self(this);
    BusyScope busy(loadingState());
    try {
        updateOrderProductStatuses();
        SendOptions options;
        options.minutes = m_choice.cookingTime() + m_choice.minutes();
        co_await sendOrder(options);
    } catch (...) {
        if (self)
            toastSendFailure(std::current_exception(), CookingTimeChoice::CheckMessage);
        co_return;
    }
    if (self)
        closeScreen();
}

void DeliveryOrderState::confirm() {
    confirmCookingTime();
}

QCoro::Task<> DeliveryOrderState::onStatusPressed() {
    QPointer<DeliveryOrderState> self(this);
    if (order().orderStatus == OrderStatus::None || isEditingProducts()) {
        setCookPressed(true);
        co_return;
    }
    BusyScope busy(loadingState());
    const bool ready = order().orderStatus == OrderStatus::Ready;
    const auto& details = order().deliveryDetails;
    if (ready && (!m_selectedZone || !m_selectedCourier || !details || !details->deliveryAddress)) {
        setTabActiveIndex(OrderTabBarType::DELIVERY);
        co_return;
    }
    bool toReady = false;
    try {
        updateOrderProductStatuses();
        SendOptions options;
        options.updateStatus = false;
        co_await sendOrder(options);
        if (!self)
            co_return;
        toReady = OrderModelExtension::buttonStatus(order()) == ButtonStatus::READY;
        co_await updateOrderStatus();
    } catch (...) {
        if (self)
            toastSendFailure(std::current_exception(), CookingTimeChoice::CheckMessage);
        co_return;
    }
    if (!self)
        co_return;
    if (ready) {
        closeScreen();
        co_return;
    }
    // Ready shows at once; the other steps come back through the hub with the status they set.
    if (!toReady)
        co_return;
    OrderPostDto next = order();
    next.orderStatus = OrderStatus::Ready;
    setOrder(std::move(next));
}

void DeliveryOrderState::pressStatus() {
    onStatusPressed();
}

QString DeliveryOrderState::statusLabel() const {
    if (order().orderStatus == OrderStatus::None || isEditingProducts())
        return QStringLiteral("orderStatus.cook");
    return OrderCardRules::buttonLabelKey(OrderModelExtension::buttonStatus(order()));
}

QString DeliveryOrderState::statusColor() const {
    if (order().orderStatus == OrderStatus::None || isEditingProducts())
        return QStringLiteral("GREEN");
    return OrderCardRules::buttonColor(OrderModelExtension::buttonStatus(order()));
}
