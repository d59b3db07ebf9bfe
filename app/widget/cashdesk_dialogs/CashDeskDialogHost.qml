import QtQuick
import Quorvel

// Shows the dialogs that the cash-desk flows ask for: the opening dialog and the new-shift
// confirmation, over the whole application.
Item {
    id: host

    // Loaded by address on first use: the application starts without waiting for them.
    property var components: ({})

    function component(file) {
        if (!components[file])
            components[file] = Qt.createComponent(Qt.resolvedUrl(file));
        return components[file];
    }

    function closeAll() {
        for (const d of UiUtils.openDialogs.slice())
            d.finish(undefined);
    }

    Connections {
        target: CashDeskDialogs
        function onOpeningRequested(model) {
            UiUtils.open(component("CashDeskDialog.qml"), host, { model: model }, true, false).then(() => model.markClosed());
        }
        function onNewShiftRequested(model) {
            UiUtils.open(component("OpenNewShift.qml"), host, { model: model }, true, false).then(() => model.markClosed());
        }
        // The flows close their own dialog; when staff closed it already, nothing goes back.
        function onPopRequested() {
            if (UiUtils.openDialogs.length > 0)
                UiUtils.maybePop();
        }
        function onPopAllRequested() { host.closeAll() }
    }

    Component.onCompleted: CashDeskDialogs.attachHost(true)
    Component.onDestruction: CashDeskDialogs.attachHost(false)
}
