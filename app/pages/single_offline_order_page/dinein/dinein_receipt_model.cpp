/*
 * Presents the dine-in order as a receipt and carries out the changes made on it. Getters read the
 * order from the store on each call, and the store's orderChanged is relayed as changed so the
 * bindings follow it. The line actions return the warning for the page to show, taken before the
 * store is touched. With no store set, the getters give empty values and the actions do nothing.
 */
#include "pages/single_offline_order_page/dinein/dinein_receipt_model.h"

#include "extensions/order_model_extension.h"
#include "pages/dine_in_page/reciept_part/receipt_model.h"
#include "pages/single_offline_order_page/widgets/product_groups_view.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/order_store/reset_warning.h"

DineinReceiptModel::DineinReceiptModel(QObject* parent) : QObject(parent) {}

void DineinReceiptModel::setStore(DineinOrderState* store) {
    if (m_store == store)
        return;
    // Cuts the link to the previous store, which would otherwise go on triggering changed here. On
    // the first call the handle is empty and this has no effect.
    disconnect(m_orderConnection);
    m_store = store;
    if (m_store)
        m_orderConnection =
            connect(m_store, &OrderStoreBase::orderChanged, this, &DineinReceiptModel::changed);
    emit storeChanged();
    emit changed();
}

bool DineinReceiptModel::hasLines() const {
    return m_store && !m_store->order().orderProducts.empty();
}

QVariant DineinReceiptModel::lines() const {
    // Gives an empty list, not an invalid value, so the view gets the same type with or without a
    // store.
    if (!m_store)
        return ProductGroupsView::productsValue(ImmList<OrderProductModel>{});
    return ProductGroupsView::productsValue(
        ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(m_store->order())));
}

QString DineinReceiptModel::totalText() const {
    return m_store ? ReceiptModel::totalTextOf(m_store->order()) : QString();
}

QString DineinReceiptModel::clientName() const {
    return m_store ? OrderModelExtension::clientNameShown(m_store->order()) : QString();
}

QString DineinReceiptModel::note() const {
    return m_store ? QString::fromStdString(m_store->order().note.value_or(std::string())) : QString();
}

bool DineinReceiptModel::kitchenPrint() const {
    return m_store && m_store->order().shouldPrintKitchenReceipt;
}

bool DineinReceiptModel::isPaid() const {
    return m_store && m_store->order().paymentStatus == PaymentStatus::Paid;
}

QString DineinReceiptModel::warning() const {
    return m_store ? ResetWarning::text(m_store->order()).value_or(QString()) : QString();
}

QString DineinReceiptModel::changeQuantity(int delta, int lineIndex, int groupIndex) {
    if (!m_store)
        return {};
    // Read before the change: afterwards the order may no longer hold what the warning speaks of.
    const QString shown = warning();
    m_store->onDishCountChange(delta, lineIndex, groupIndex);
    return shown;
}

QString DineinReceiptModel::changePrice(int lineIndex, int groupIndex, double price) {
    if (!m_store)
        return {};
    const QString shown = warning();
    m_store->updateProductPrice(lineIndex, groupIndex, price);
    return shown;
}

// Takes only a variant holding a ProductDto. Any other value changes nothing and returns an empty
// text, the same answer as a pick that clears nothing.
QString DineinReceiptModel::pickProduct(const QVariant& product) {
    if (!m_store || !product.canConvert<ProductDto>())
        return {};
    const QString shown = warning();
    m_store->onMenuDishSelect(product.value<ProductDto>());
    return shown;
}

void DineinReceiptModel::cook() {
    if (!m_store)
        return;
    // An order with status None goes to the picker even when it is not being edited. Pressing cook
    // also switches off the tab bar through DineinPageState::isTabBarEnabled().
    if (m_store->order().orderStatus != OrderStatus::None && !m_store->isEditingProducts())
        m_store->readyPressed();
    else
        m_store->setCookPressed(true);
}
