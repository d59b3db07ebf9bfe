/*
 * Decides which actions an order page offers and hands them to QML as maps. One rule set serves
 * the quick screen and looks only at the order's present state; the other also looks at the lines
 * the order had at opening. Entries appear in the order they are pushed, and both sets leave the
 * ended-order test to addCancelEntry. Labels are passed on as keys, not as translated text.
 */
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"

#include "extensions/order_model_extension.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_store_base.h"
#include "store/quick_order_state/quick_order_state.h"

#include <QVariantMap>

void addCancelEntry(std::vector<EditMenuEntry>& entries, const OrderPostDto& shown) {
    // The last value, true, sets isDanger, which the other entries leave false.
    if (!OrderEdit::hasEnded(shown))
        entries.push_back(
            {EditMenuEntry::Cancel, "keywords.cancel", "assets/icons/Close-Square-two-tone.png", true});
}

std::vector<EditMenuEntry> editMenuEntries(const OrderPostDto& order,
                                           const std::vector<OrderProductModel>& initialProducts) {
    const bool hadLines = !initialProducts.empty();
    std::vector<EditMenuEntry> entries;
    if (hadLines)
        entries.push_back({EditMenuEntry::Print, "keywords.print", "assets/icons/Print.png"});
    // Split has no condition here: a new order opened without lines gets this entry alone.
    entries.push_back({EditMenuEntry::Split, "keywords.split", "assets/icons/2-User-two-tone.png"});
    if (order.orderStatus != OrderStatus::None)
        entries.push_back({EditMenuEntry::Reassign, "keywords.reassign", "assets/icons/reassign.png"});
    if (hadLines && !OrderModelExtension::isPlatformBolt(order))
        addCancelEntry(entries, order);
    return entries;
}

std::vector<EditMenuEntry> quickEditMenuEntries(const OrderPostDto& order) {
    const bool sent = order.orderStatus != OrderStatus::None;
    std::vector<EditMenuEntry> entries;
    if (sent)
        entries.push_back({EditMenuEntry::Print, "keywords.print", "assets/icons/Print.png"});
    // A sent order that is Ready but already paid skips this and gets Print, Reassign and, unless
    // ended, Cancel.
    if (order.paymentStatus == PaymentStatus::UnPaid && order.orderStatus == OrderStatus::Ready)
        entries.push_back({EditMenuEntry::Split, "keywords.split", "assets/icons/2-User-two-tone.png"});
    if (sent) {
        entries.push_back({EditMenuEntry::Reassign, "keywords.reassign", "assets/icons/reassign.png"});
        addCancelEntry(entries, order);
    }
    return entries;
}

QVariantList EditMenu::entries(OrderStoreBase* store) const {
    if (!store)
        return {};
    // The store's real type picks the rule set: the cast gives null for any other store, which
    // then also needs its initial lines.
    const auto* quick = qobject_cast<QuickOrderState*>(store);
    return rows(quick ? quickEditMenuEntries(store->order())
                      : editMenuEntries(store->order(), store->initialProducts()));
}

QVariantList EditMenu::rows(const std::vector<EditMenuEntry>& entries) {
    QVariantList rows;
    for (const auto& entry : entries)
        rows.append(QVariantMap{{"value", static_cast<int>(entry.value)},
                                {"label", entry.label},
                                {"icon", entry.icon},
                                {"isDanger", entry.isDanger}});
    return rows;
}
