import QtQuick
import Quorvel

// The board's one opener of the online-order side dialogs: open(order record, dialog name)
// shows "AcceptOnlineOrderPage" or "EditOnlineOrderPage" for the order through
// UiUtils.showCustomGeneralDialog and settles with the dialog's result. Until those dialogs
// exist it shows a placeholder sheet naming the dialog and the order.
QtObject {
    id: opener
    property Item context: null

    readonly property Component placeholderSheet: Component {
        OnlineOrderPlaceholderSheet {}
    }

    function open(order, dialog) {
        return UiUtils.showCustomGeneralDialog(placeholderSheet, context, false, { order: order, dialogName: dialog });
    }
}
