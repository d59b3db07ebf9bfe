import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The second sign-in step: the employee list (with the switch-user permission) and the PIN
// entry on the keypad, with the language picker and the account control at the top right.
Item {
    id: root
    objectName: "pinPage"
    property LoginState loginState
    readonly property var auth: Stores.auth
    readonly property bool hasSwitchPermission: auth ? auth.hasSwitchPermission : false

    PinWidgetState {
        id: pinState
        loginState: root.loginState
    }

    function logout() {
        pinState.logout();
    }

    // Centred from top to bottom; taller than the room under the message band, it scrolls, top
    // first, so the keypad stays whole in view and nothing reaches under the band.
    Flickable {
        objectName: "pinScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, pinColumn.implicitHeight + 32)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: pinColumn
            anchors.centerIn: parent
            spacing: 24

            LogoWidget { anchors.horizontalCenter: parent.horizontalCenter }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24

                Rectangle {
                    objectName: "employeeCard"
                    width: 420
                    height: 538
                    radius: 20
                    color: Theme.colors.cardBackground

                    BusyIndicator {
                        anchors.centerIn: parent
                        running: visible
                        visible: !root.hasSwitchPermission || pinState.branchUsers.length === 0
                    }
                    ListView {
                        id: employees
                        objectName: "employeeList"
                        anchors.fill: parent
                        anchors.margins: 16
                        visible: root.hasSwitchPermission && pinState.branchUsers.length > 0
                        clip: true
                        spacing: 4
                        model: visible ? pinState.branchUsers : []
                        ScrollBar.vertical: ScrollBar {
                            policy: ScrollBar.AlwaysOn
                            interactive: true
                        }
                        delegate: Item {
                            required property var modelData
                            required property int index
                            objectName: "employee_" + modelData.id
                            width: employees.width - 12
                            height: 56
                            Row {
                                anchors.left: parent.left
                                anchors.leftMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                CashdeskBadge { anchors.verticalCenter: parent.verticalCenter }
                                StyledText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.fullName
                                    textStyle: Theme.text.titleMedium
                                }
                            }
                            ThemedRadio {
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                checked: pinState.selectedEmployeeId === modelData.id
                                enabled: false
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: pinState.selectEmployeeById(modelData.id)
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "pinCard"
                    width: 420
                    height: 538
                    radius: 20
                    color: Theme.colors.cardBackground

                    Column {
                        anchors.fill: parent
                        anchors.topMargin: 40
                        spacing: 24
                        PinField {
                            width: parent.width
                            pinLength: root.loginState ? root.loginState.pinLength : 0
                            hasError: root.loginState ? root.loginState.hasError : false
                        }
                        Item {
                            width: parent.width
                            height: 374
                            readonly property bool checking: root.loginState && root.loginState.loadingState.isLoading
                            BusyIndicator {
                                anchors.centerIn: parent
                                running: parent.checking
                                visible: parent.checking
                            }
                            PinButton {
                                objectName: "pinButton"
                                visible: !parent.checking
                                width: parent.width
                                keyAction: key => pinState.onKey(key)
                            }
                        }
                    }
                }
            }

            PoweredByText { anchors.horizontalCenter: parent.horizontalCenter }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: PackageInfo.versionLine
                textStyle: Theme.text.bodySmall
                font.pixelSize: 12
                color: Theme.colors.lightColor1
            }
        }
    }

    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 24
        LocalizationButton { anchors.verticalCenter: parent.verticalCenter }
        Loader {
            objectName: "accountControl"
            anchors.verticalCenter: parent.verticalCenter
            active: root.loginState && (root.loginState.openPin || root.loginState.hasToken)
            sourceComponent: root.hasSwitchPermission && pinState.branchUsers.length > 0 ? switchAccount
                                                                                         : userLogout
        }
    }

    Component {
        id: switchAccount
        SwitchAccountButton {
            logoutAction: root.logout
            pinWidgetState: pinState
        }
    }
    Component {
        id: userLogout
        UserLogoutWidget {
            logoutAction: root.logout
            pinWidgetState: pinState
        }
    }
}
