/*
 * Backs the delivery order screen: it turns the order held by a DeliveryOrderState into display
 * texts and passes the screen's choices on to that store. The base class owns the stores and
 * builds them in makeStores(), which calls back into makeStore() here for the delivery kind, so
 * store() can cast the base pointer down. The order getters read the store anew on each call and
 * fall back to empty text, false or zero while there is none. Changes come back through the
 * store's viewChanged, relayed as orderChanged, the signal the QML bindings listen to.
 */
#include "pages/single_offline_order_page/delivery/delivery_order_page_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/toast_view.h"
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"
#include "providers/translation/translate_key.h"

#include <QVariantMap>

// No store exists yet at this point, so opening it waits for storesChanged, by which time isEdit
// has been taken. The signal also comes after a refused start, when store() is null, hence the
// check.
DeliveryOrderPageState::DeliveryOrderPageState(QObject* parent) : OrderPageState(parent) {
    connect(this, &OrderPageState::storesChanged, this, [this] {
        if (auto* delivery = store()) {
            delivery->openOn(m_isEdit);
            connect(delivery, &DeliveryOrderState::viewChanged, this, &OrderPageState::orderChanged);
        }
    });
}

// The base constructor only keeps the order and the services. makeStores() has to run in this
// body, because virtual calls made from the base constructor would not reach makeStore() and
// refusalToStart() of this class.
DeliveryOrderPageState::DeliveryOrderPageState(std::optional<OrderPostDto> order, bool isEdit,
                                               OrderStoreServices services, QObject* parent)
    : OrderPageState(std::move(order), std::move(services), parent), m_isEdit(isEdit) {
    makeStores();
    // A refused new order leaves no store behind.
    if (!store())
        return;
    store()->openOn(m_isEdit);
    connect(store(), &DeliveryOrderState::viewChanged, this, &OrderPageState::orderChanged);
}

void DeliveryOrderPageState::setEdit(bool value) {
    // Taken once, before the stores are made.
    if (m_services)
        return;
    // No signal is sent here; makeStores() emits storesChanged later, and the bindings read the
    // value then.
    m_isEdit = value;
}

// The store gets a plain pointer to the customer state, which the page goes on owning.
std::unique_ptr<OrderStoreBase> DeliveryOrderPageState::makeStore(CustomerState* customers,
                                                                  std::optional<OrderPostDto> order,
                                                                  const OrderStoreServices& services) {
    return std::make_unique<DeliveryOrderState>(customers, std::move(order), services);
}

// Gives a translation key, unlike lineChangeWarning(), which gives finished text.
QString DeliveryOrderPageState::attachWarning() const {
    const auto* delivery = store();
    return delivery && (delivery->selectedZone() || delivery->selectedCourier())
               ? QStringLiteral("errors.deliveryWasReset")
               : QString();
}

namespace {

QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

} // namespace

QString DeliveryOrderPageState::street() const {
    // The conditional makes a temporary optional, a copy of the details or an empty one, and the
    // const reference keeps it alive to the end of the method. The getters below rely on the same
    // rule.
    const auto& details = store() ? store()->order().deliveryDetails : std::nullopt;
    return details ? text(details->deliveryAddress) : QString();
}

QString DeliveryOrderPageState::entrance() const {
    const auto& details = store() ? store()->order().deliveryDetails : std::nullopt;
    return details ? text(details->addressDetails) : QString();
}

QString DeliveryOrderPageState::deliveryNote() const {
    const auto& details = store() ? store()->order().deliveryDetails : std::nullopt;
    return details ? text(details->note) : QString();
}

bool DeliveryOrderPageState::hasSavedAddresses() const {
    const auto& customer = store() ? store()->order().customer : std::nullopt;
    return customer && !customer->customerAddresses.empty();
}

QString DeliveryOrderPageState::zoneName() const {
    const auto* delivery = store();
    return delivery && delivery->selectedZone() ? QString::fromStdString(delivery->selectedZone()->name)
                                                : QString();
}

QString DeliveryOrderPageState::courierName() const {
    const auto* delivery = store();
    return delivery && delivery->selectedCourier()
               ? QString::fromStdString(delivery->selectedCourier()->fullName())
               : QString();
}

QString DeliveryOrderPageState::feeText() const {
    return DecimalHelper::toCurrency(NumExtension::d(store() ? store()->deliveryFee() : 0));
}

QString DeliveryOrderPageState::subtotalText() const {
    return DecimalHelper::toCurrency(store() ? OrderModelExtension::linesValue(store()->order())
                                             : Decimal(0));
}

// The fee becomes a Decimal before the addition, so the sum is made in Decimal: a fee of 5 and
// lines worth 40 show as the currency text of 45.
QString DeliveryOrderPageState::totalWithFeeText() const {
    if (!store())
        return DecimalHelper::toCurrency(Decimal(0));
    return DecimalHelper::toCurrency(NumExtension::d(store()->deliveryFee()) +
                                     OrderModelExtension::linesValue(store()->order()));
}

QString DeliveryOrderPageState::lineChangeWarning() const {
    return store() && store()->order().discount != 0 ? translateKey(QStringLiteral("errors.discountWasReset"))
                                                     : QString();
}

QVariantList DeliveryOrderPageState::menuEntries() const {
    return store() ? EditMenu::rows(editMenuEntries(store()->order(), store()->initialProducts()))
                   : QVariantList();
}

// Called from chooseMenuEntry(), which has already checked that there is a store. The refusal is
// shown as it comes, with no translation step here.
void DeliveryOrderPageState::chooseSplit() {
    const QString refusal = store()->splitRefusal();
    if (!refusal.isEmpty()) {
        ToastView::instance().show(refusal, ToastMessageType::ERROR);
        return;
    }
    requestSplit(store()->isEditingProducts());
}

// leave() is handed over as the follow-up, not called at once. It does nothing if the page has
// already left, so a store that closed the screen itself causes no second exit.
void DeliveryOrderPageState::cancelConfirmed() {
    if (store())
        store()->cancelThen([this] { leave(); });
}

void DeliveryOrderPageState::chooseAddress(const QVariant& address) {
    auto* delivery = store();
    if (!delivery || !customerState())
        return;
    // A customer that is missing or has no id yet is passed on as an invalid QVariant, not as a
    // zero id.
    const auto& shown = customerState()->selectedCustomerUserModel();
    delivery->chooseAddress(address,
                            shown && shown->id ? QVariant::fromValue<qint64>(*shown->id) : QVariant());
}

void DeliveryOrderPageState::chooseAddressAt(int index) {
    auto* delivery = store();
    // Here the customer is a copy, so the address and id passed below stay valid even if the call
    // changes the customer state. Rows run from 0 to size - 1: with 3 addresses, 2 is taken, while
    // 3 and -1 are ignored.
    const auto& shown = customerState() ? customerState()->selectedCustomerUserModel() : std::nullopt;
    if (!delivery || !shown || index < 0 ||
        static_cast<std::size_t>(index) >= shown->customerAddresses.size())
        return;
    delivery->setSelectedCustomerAddress(shown->customerAddresses[static_cast<std::size_t>(index)],
                                         shown->id);
}
