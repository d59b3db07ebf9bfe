import QtQuick
import QtQuick.Controls
import Quorvel

// The shift tab: the shift and this user's cash desk with their figures and actions, or the
// open-cash-desk card while no desk is open. Empty without a user who may view POS sessions.
Item {
    id: page
    objectName: "shiftPage"

    ShiftPageState {
        id: shift
        cashDesk: Stores.cashDesk
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    Loader {
        anchors.fill: parent
        active: shift.canView
        sourceComponent: shift.isCashDeskOpened ? openedComponent : closedComponent
    }

    Component {
        id: openedComponent
        Flickable {
            contentHeight: column.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: column
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16
                ShiftActions {
                    width: parent.width
                    visible: shift.canManage
                    shiftState: shift
                    context: page
                    transactionsComponent: transactionsSheet
                    closeComponent: closeSheet
                }
                CheckList {
                    width: parent.width
                    shiftState: shift
                }
            }
        }
    }

    Component {
        id: transactionsSheet
        TransactionsPage {}
    }
    Component {
        id: closeSheet
        CashdeskCloseDialog {}
    }

    Component {
        id: closedComponent
        Item {
            Image {
                width: parent.width
                fillMode: Image.PreserveAspectFit
                verticalAlignment: Image.AlignTop
                sourceSize.width: 2232
                source: Theme.isDarkMode ? "qrc:/assets/icons/shimmer_shift_dark.png" : "qrc:/assets/icons/shimmer_shift.png"
            }
            OpenCashDeskWidget {
                id: card
                anchors.centerIn: parent
                canOpen: shift.canManage
                openAction: () => {
                    card.opening = true;
                    shift.openCashDesk();
                }
                Connections {
                    target: shift
                    function onOpeningFinished() { card.opening = false }
                }
            }
        }
    }
}
