pragma Singleton
import QtQuick
import Quorvel

// Dialogs and keyboard helpers for every screen. The module's only composite singleton: a second
// one importing the module would make the two depend on each other.
QtObject {
    id: utils
    property var openDialogs: []
    // The strip along the window's top where messages show: screens, dialogs and their dims
    // lie below it, so a message never covers a control and none moves when one comes or goes.
    readonly property int messageBandHeight: 64
    // Loaded by address on first use: the dialogs use this singleton themselves, and the first
    // screen should not wait for dialogs (and their blur effects) it does not show.
    property Component hostComponent: null
    property Component cancelDialog: null
    property Component closeDialog: null
    property Component discardDialog: null
    property Component ingredientsDialog: null

    function component(name) {
        if (name === "host")
            return hostComponent || (hostComponent = Qt.createComponent(Qt.resolvedUrl("DialogHost.qml")));
        if (name === "close")
            return closeDialog || (closeDialog = Qt.createComponent(Qt.resolvedUrl("CloseDialogWidget.qml")));
        if (name === "discard")
            return discardDialog || (discardDialog = Qt.createComponent(Qt.resolvedUrl("DiscardDialogWidget.qml")));
        return cancelDialog || (cancelDialog = Qt.createComponent(Qt.resolvedUrl("CancelDialogWidget.qml")));
    }

    function open(content, context, properties, centred, fromBottom) {
        const parentItem = UiHost.contentItemOf(context || null);
        return new Promise(resolve => {
            const host = component("host").createObject(parentItem, {
                parent: UiHost.popupLayerOf(parentItem) || parentItem,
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

    // A confirmation, centred: the cancel-order one, with "close" the one before an unsent order is
    // dropped, with "discard" the one before a screen's unsaved change of a saved order is dropped;
    // resolves true only when confirmed.
    function showCustomCenteredDialog(context, which) {
        return open(component(which === "close" || which === "discard" ? which : "cancel"), context, {}, true,
                    false);
    }

    // The router's pop-if-it-can: closes the topmost dialog without a value, else goes back one
    // route; at the root of the navigation it does nothing.
    function maybePop() {
        if (openDialogs.length > 0)
            openDialogs[openDialogs.length - 1].finish(undefined);
        else
            AppRouter.pop();
    }

    // The recipe dialog of one product, named in the current language by the caller; resolves
    // when it has closed.
    function showIngredientsDialog(context, productName, productId) {
        const parentItem = UiHost.contentItemOf(context || null);
        if (!ingredientsDialog)
            ingredientsDialog = Qt.createComponent(Qt.resolvedUrl("ingredients_dialog/IngredientsDialog.qml"));
        return new Promise(resolve => {
            const dialog = ingredientsDialog.createObject(parentItem, {
                productName: productName,
                productId: productId
            });
            dialog.closed.connect(() => {
                dialog.destroy();
                resolve();
            });
            dialog.open();
        });
    }

    function hideKeyboard() {
        UiHost.hideKeyboard();
    }
}
