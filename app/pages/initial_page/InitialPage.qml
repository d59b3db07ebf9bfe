import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The start page: the login form or the PIN step, chosen by the store; shows the message that
// the route hands over.
Rectangle {
    id: root
    objectName: "initialPage"
    property bool showCashboxCloseToast: false
    property bool isShowSessionClosedToast: false

    color: Theme.colors.background

    InitialPageState {
        id: pageState
        showCashboxCloseToast: root.showCashboxCloseToast
        isShowSessionClosedToast: root.isShowSessionClosedToast
    }

    // A tap outside every field takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }

    Repeater {
        model: ["login", "loading", "pin"]
        delegate: Loader {
            required property string modelData
            anchors.fill: parent
            readonly property bool current: pageState.content === modelData
            active: current || opacity > 0
            opacity: current ? 1 : 0
            visible: opacity > 0
            enabled: current
            Behavior on opacity { NumberAnimation { duration: 300 } }
            // The two pages load by address, so that starting up compiles only the one shown.
            Component.onCompleted: {
                if (modelData === "loading")
                    sourceComponent = loadingComponent;
                else
                    setSource(Qt.resolvedUrl(modelData === "login" ? "../login_page/LoginPage.qml"
                                                                   : "../pin_page/PinPage.qml"),
                              { loginState: pageState.loginState });
            }
        }
    }
    Component {
        id: loadingComponent
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }
}
