import QtQuick
import Quorvel

// The full-screen dialog that splits an order, opened from an order page's actions menu through
// UiUtils.showCustomGeneralDialog with SplitOrderOpener.arguments(store, editing). Closes with the first
// part's order in ready mode once placed; otherwise placing returns to the dashboard. The close
// button drops the split; after a part was placed it asks first, then returns to the dashboard,
// since the order page below no longer shows the order as it is.
Item {
    id: root
    property var dialog: null
    required property var order
    property var tmpOrder: undefined
    property bool isEditingProducts: false
    property bool isSaveUnresolved: false
    property int readBackWaitMs: 0
    readonly property SplitOrderState store: content.store
    // Keeps the dialog from closing by a key while parts are sent or some are placed.
    readonly property bool busy: store.loadingState.isLoading || store.hasPlacedParts

    function close() {
        if (store.loadingState.isLoading)
            return;
        if (!store.hasPlacedParts) {
            root.dialog && root.dialog.finish(undefined);
            return;
        }
        UiUtils.showCustomCenteredDialog(root, "close").then(answer => {
            if (answer !== true)
                return;
            root.dialog && root.dialog.finish(undefined);
            AppRouter.popUntilRouteWithName("DashboardRoute");
        });
    }

    Connections {
        target: root.store
        function onFinished(result) {
            root.dialog && root.dialog.finish(result);
        }
        function onCloseRequested() {
            root.dialog && root.dialog.finish(undefined);
        }
    }

    MouseArea {
        // A tap on an empty area drops the keyboard focus.
        anchors.fill: parent
        onClicked: {
            root.forceActiveFocus();
            UiUtils.hideKeyboard();
        }
    }

    CustomCloseButton {
        id: closeButton
        objectName: "splitCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        tapAction: () => root.close()
    }

    Rectangle {
        anchors.top: closeButton.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        radius: 24
        color: Theme.colors.background
        SplitOrderWidget {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            order: root.order
            tmpOrder: root.tmpOrder
            isEditingProducts: root.isEditingProducts
            isSaveUnresolved: root.isSaveUnresolved
            readBackWaitMs: root.readBackWaitMs
        }
    }
}
