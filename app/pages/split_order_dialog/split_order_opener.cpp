/*
 * Forwards to SplitOrderState, which builds the dialog's arguments, and guards the dereference
 * against a null store.
 */
#include "pages/split_order_dialog/split_order_opener.h"

#include "store/order_store/order_store_base.h"
#include "store/split_order_state/split_order_state.h"

QVariantMap SplitOrderOpener::arguments(OrderStoreBase* store, bool isEditingProducts) const {
    return store ? SplitOrderState::dialogArguments(*store, isEditingProducts) : QVariantMap();
}
