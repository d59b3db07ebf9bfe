pragma Singleton
import QtQuick
import Quorvel

// Dialogs and keyboard helpers for every screen.
QtObject {
    id: utils
    property var openDialogs: []
    // Loaded by address: the dialogs use this singleton themselves.
    readonly property Component hostComponent: Qt.createComponent(Qt.resolvedUrl("DialogHost.qml"))
    readonly property Component cancelDialog: Qt.createComponent(Qt.resolvedUrl("CancelDialogWidget.qml"))
    readonly property Component closeDialog: Qt.createComponent(Qt.resolvedUrl("CloseDialogWidget.qml"))

    function open(content, context, properties, centred, fromBottom) {
        const parentItem = UiHost.contentItemOf(context || null);
        return new Promise(resolve => {
            const host = hostComponent.createObject(parentItem, {
                centred: centred,
                fromBottom: fromBottom,
                backdrop: UiHost.backdropOf(parentItem)
            });
            const item = content.createObject(host.contentItem, properties || {});
            if (!centred)
                item.anchors.fill = host.contentItem;
            else
                item.anchors.centerIn = host.contentItem;
            if (item.hasOwnProperty("dialog"))
                item.dialog = host;
            host.content = item;
            openDialogs = openDialogs.concat([host]);
            host.finished.connect(value => {
                openDialogs = openDialogs.filter(d => d !== host);
                host.destroy();
                resolve(value);
            });
            host.open();
        });
    }

    // Slides the dialog in from the right (or the bottom), scaled up from 95 %, over a blurred,
    // dimmed screen; resolves with the value it closes with (undefined from the barrier).
    function showCustomGeneralDialog(content, context, fromBottom, properties) {
        return open(content, context, properties, false, fromBottom === true);
    }

    // A confirmation, centred (the cancel-order one unless `content` is given, e.g. closeDialog);
    // resolves true only when confirmed.
    function showCustomCenteredDialog(context, content) {
        return open(content || cancelDialog, context, {}, true, false);
    }

    // The router's pop-if-it-can: closes the topmost dialog without a value, else goes back one
    // route; at the root of the navigation it does nothing.
    function maybePop() {
        if (openDialogs.length > 0)
            openDialogs[openDialogs.length - 1].finish(undefined);
        else
            AppRouter.pop();
    }

    function hideKeyboard() {
        UiHost.hideKeyboard();
    }
}
