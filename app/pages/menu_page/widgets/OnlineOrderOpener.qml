import QtQuick
import Quorvel

// The board's one opener of the online-order side dialogs: open(order record, dialog name)
// shows "AcceptOnlineOrderPage" or "EditOnlineOrderPage" for the order through
// UiUtils.showCustomGeneralDialog and settles when the dialog closes.
QtObject {
    id: opener
    property Item context: null

    readonly property Component acceptPage: Component {
        AcceptOnlineOrderPage {}
    }
    readonly property Component editPage: Component {
        EditOnlineOrderPage {}
    }

    function open(order, dialog) {
        const page = dialog === OnlineOrderDialogs.accept ? acceptPage : editPage;
        return UiUtils.showCustomGeneralDialog(page, context, false, { order: order });
    }
}
