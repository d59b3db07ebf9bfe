import QtQuick
import QtQuick.Controls
import Quorvel

// The routed, themed and translated shell. Along its top runs the message band, where the
// connectivity banner and the one toast show; the screens, the dialogs and their dims lie below
// it, so that no message ever covers a control and nothing moves when one comes or goes.
// Made right after the first frame (see MyApp.qml).
Item {
    id: root
    objectName: "appShell"

    property var routeKeys: []

    ConnectivityHook {
        id: connectivity
    }

    Rectangle {
        id: band
        objectName: "messageBand"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: UiUtils.messageBandHeight
        color: AppTheme.colorScheme.background

        ConnectivityBanner {
            id: connectivityBanner
            objectName: "connectivityBanner"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            shown: connectivity.bannerVisible
            offline: connectivity.offline
            byServer: connectivity.byServer
        }
        ToastHost {
            objectName: "toastHost"
            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
            anchors.left: connectivityBanner.visible ? connectivityBanner.right : parent.left
            anchors.leftMargin: connectivityBanner.visible ? 8 : 0
        }
    }

    StackView {
        id: navigator
        objectName: "navigator"
        anchors { left: parent.left; right: parent.right; top: band.bottom; bottom: parent.bottom }
    }

    // The popup layer spans the window; it is kept to the part below the band, so that dialogs
    // centre there and their dims leave the band uncovered. The window resets it on a resize.
    readonly property Item popupLayer: Overlay.overlay
    property bool leaving: false
    function keepPopupsBelowBand() {
        const layer = popupLayer;
        if (!layer || !layer.parent)
            return;
        const top = band.mapToItem(layer.parent, 0, band.height).y;
        if (layer.y !== top)
            layer.y = top;
        if (layer.height !== layer.parent.height - top)
            layer.height = layer.parent.height - top;
    }
    Connections {
        target: root.popupLayer
        enabled: !root.leaving
        function onYChanged() { root.keepPopupsBelowBand() }
        function onHeightChanged() { root.keepPopupsBelowBand() }
    }

    function pageProperties(entry) {
        return entry.url.endsWith("/RoutePlaceholder.qml") ? { routeName: entry.name } : entry.properties
    }

    // Mirrors the router's stack: keeps the common bottom, pops the rest and
    // pushes what is new.
    function syncStack() {
        const entries = AppRouter.stackEntries()
        let common = 0
        while (common < entries.length && common < routeKeys.length && entries[common].key === routeKeys[common])
            ++common
        if (common === 0) {
            // A new stack (sign-out, closed desk): no dialog of the old one stays on top.
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined)
            navigator.clear(StackView.Immediate)
        }
        else if (navigator.depth > common)
            navigator.pop(navigator.get(common - 1), StackView.PopTransition)
        for (let i = common; i < entries.length; ++i)
            navigator.push(entries[i].url, pageProperties(entries[i]),
                           i === entries.length - 1 && common > 0 ? StackView.PushTransition : StackView.Immediate)
        routeKeys = entries.map(e => e.key)
    }

    Connections {
        target: AppRouter
        function onStackChanged() { root.syncStack() }
    }

    Component.onCompleted: {
        keepPopupsBelowBand()
        syncStack()
        AppRouter.attachNavigator()
        Toast.attachHost(true)
    }
    Component.onDestruction: {
        leaving = true;
        if (popupLayer && popupLayer.parent) {
            popupLayer.y = 0;
            popupLayer.height = popupLayer.parent.height;
        }
        AppRouter.detachNavigator()
        Toast.attachHost(false)
    }

    // Loaded once so that the first screens show them without a flicker.
    Repeater {
        model: ["connection.png", "app_light_logo.png", "app_dark_logo.png", "backspace.png", "Show-two-tone.png",
                "2-User-two-tone.png", "Lock-two-tone.png", "dark_mode.png", "light_mode.png", "dark_mode_2.png",
                "light_mode_2.png"]
        delegate: Image {
            required property string modelData
            visible: false
            asynchronous: true
            source: "qrc:/assets/icons/" + modelData
        }
    }

    CashDeskDialogHost {
        anchors.fill: parent
    }

    // Made the first time it is needed: it is rare, and the first screen should not wait for it.
    property var privacyFallback: null
    Connections {
        target: PrivacyPolicy
        function onFallbackChanged() {
            if (PrivacyPolicy.fallbackVisible && !root.privacyFallback)
                root.privacyFallback = Qt.createComponent(Qt.resolvedUrl("hooks/PrivacyPolicyFallback.qml"))
                                         .createObject(root, { parent: root })
        }
    }
}
