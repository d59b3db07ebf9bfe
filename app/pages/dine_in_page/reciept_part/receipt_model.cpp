/*
 * Turns the order held by a NewOrderState into values QML can bind to and passes edits back to
 * that store. Nothing is cached: each getter reads the store's current order, and a single changed
 * signal, raised by an order, selection or language change, makes the bindings read again. Edits
 * therefore only call the store. Without a store the getters return empty or false and the edits
 * do nothing. Two static helpers work on an order or store handed to them, so they need no model.
 */
#include "pages/dine_in_page/reciept_part/receipt_model.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "pages/dine_in_page/widget/dishe_row.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/reset_warning.h"
#include "store/orders/orders_state.h"

ReceiptModel::ReceiptModel(QObject* parent) : QObject(parent) {
    // Product names follow the display language.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &ReceiptModel::changed);
}

QObject* ReceiptModel::store() const {
    return m_store;
}

void ReceiptModel::setStore(QObject* store) {
    // An object of another type casts to null, so it detaches the current store just as passing
    // null does.
    auto* newOrder = qobject_cast<NewOrderState*>(store);
    if (m_store == newOrder)
        return;
    // The old store may live on. Without dropping both connections, its changes would still
    // refresh a receipt that now shows another order.
    disconnect(m_orderConnection);
    disconnect(m_selectionConnection);
    m_store = newOrder;
    if (newOrder) {
        m_orderConnection = connect(newOrder, &OrderStoreBase::orderChanged, this, &ReceiptModel::changed);
        m_selectionConnection =
            connect(newOrder, &NewOrderState::selectionChanged, this, &ReceiptModel::changed);
    }
    emit storeChanged();
    emit changed();
}

QVariantList ReceiptModel::rows() const {
    QVariantList out;
    if (!m_store)
        return out;
    const std::string language = TranslationService::instance().languageCode().toStdString();
    const auto& lines = m_store->order().orderProducts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QVariantMap row = DisheRow::of(lines[i], language);
        // The index is the position in the order's full line list, which changeQuantity and
        // changePrice expect back. Lines that are not to be shown stay in the result with isShown
        // false, so positions never shift.
        row.insert(QStringLiteral("lineIndex"), static_cast<int>(i));
        out.append(row);
    }
    return out;
}

bool ReceiptModel::hasLines() const {
    return m_store && !m_store->order().orderProducts.empty();
}

QString ReceiptModel::totalText() const {
    return m_store ? totalTextOf(m_store->order()) : QString();
}

QString ReceiptModel::totalTextOf(const OrderPostDto& o) {
    // With lines worth 20.00 and a discount of 5 the text is the money form of 20.00 followed by
    // that of 5 in " (-…)"; the discount is shown beside the sum, not subtracted here.
    QString text = DecimalHelper::toCurrency(OrderModelExtension::linesValue(o));
    if (o.discount != 0)
        text += QStringLiteral(" (-") + DecimalHelper::toCurrency(Decimal::fromDouble(o.discount)) +
                QStringLiteral(")");
    return text;
}

QString ReceiptModel::note() const {
    return m_store ? QString::fromStdString(m_store->order().note.value_or(std::string())) : QString();
}

bool ReceiptModel::showsKitchenSwitch() const {
    return m_store &&
           (OrderModelExtension::canPrintKitchenReceipt(m_store->order()) || m_store->isEditingProducts());
}

bool ReceiptModel::kitchenPrint() const {
    return m_store && m_store->order().shouldPrintKitchenReceipt;
}

QString ReceiptModel::warning() const {
    return m_store ? ResetWarning::text(m_store->order()).value_or(QString()) : QString();
}

QString ReceiptModel::changeQuantity(int lineIndex, int quantity) {
    if (!m_store || lineIndex < 0 || lineIndex >= static_cast<int>(m_store->order().orderProducts.size()))
        return {};
    // Read before the change, because the warning is worked out from the order as it stands and
    // the change may alter that order.
    const QString shown = warning();
    const auto current = m_store->order().orderProducts[static_cast<std::size_t>(lineIndex)].quantity;
    // The store takes a difference, not a new quantity: going from 2 to 5 passes 3, and from 5 to
    // 0 passes -5.
    m_store->onDishCountChange(quantity - static_cast<int>(current), lineIndex);
    return shown;
}

QString ReceiptModel::changePrice(int lineIndex, double price) {
    if (!m_store)
        return {};
    const QString shown = warning();
    m_store->updateProductPrice(lineIndex, price);
    return shown;
}

void ReceiptModel::setKitchenPrint(bool value) {
    if (m_store)
        changeKitchenPrint(*m_store, value);
}

void ReceiptModel::changeKitchenPrint(OrderStoreBase& store, bool value) {
    OrderPostDto next = store.order();
    next.shouldPrintKitchenReceipt = value;
    // Taken before the order is moved into the store, since next must not be read after that.
    const auto id = next.id;
    store.setOrder(std::move(next));
    auto& locator = ServiceLocator::instance();
    // The second copy is updated only for an order that has an id, and only when an OrdersState is
    // registered.
    if (id && locator.isRegistered<OrdersState>())
        locator.get<OrdersState>().updateOrderKitchenPrintStatus(*id, value);
}

void ReceiptModel::setNote(const QString& note) {
    if (m_store)
        m_store->setNote(note);
}
