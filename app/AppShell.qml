import QtQuick
import QtQuick.Controls
import Quorvel

// The routed, themed and translated shell with the one connectivity banner and the one toast.
// Made right after the first frame (see MyApp.qml).
Item {
    id: root
    objectName: "appShell"

    property var routeKeys: []

    ConnectivityHook {
        id: connectivity
    }

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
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
        syncStack()
        AppRouter.attachNavigator()
        Toast.attachHost(true)
    }
    Component.onDestruction: {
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

    // An overlay: showing or hiding it never moves a control under a finger.
    ConnectivityBanner {
        id: connectivityBanner
        objectName: "connectivityBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        shown: connectivity.bannerVisible
        offline: connectivity.offline
        byServer: connectivity.byServer
    }

    ToastHost {
        objectName: "toastHost"
        anchors.fill: parent
        // Below the connection banner while it shows, so that neither hides the other.
        toastY: connectivityBanner.popup.visible ? connectivityBanner.y + connectivityBanner.height + 8 : 88
        ignoredPopups: [connectivityBanner.popup.contentItem ? connectivityBanner.popup.contentItem.parent : null]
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
