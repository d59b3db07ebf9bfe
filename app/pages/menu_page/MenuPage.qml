import QtQuick
import Quorvel

// The orders board section: the search field above the board (or the list layout), or the
// open-cash-desk card over a picture of an empty board while this user has no open desk.
Item {
    id: page
    objectName: "menuPage"
    readonly property bool cashDeskOpened: !!Stores.cashDesk && Stores.cashDesk.isCashDeskOpened
    readonly property bool boardMode: !Stores.settings || Stores.settings.selectedViewMode !== "LIST"
    // Set by the dashboard's section router: false while another section is chosen.
    property bool sectionActive: true

    MenuPageState {
        id: menuState
    }

    // Delivered of a delivery paid short waits for the method the courier took the rest in.
    Component {
        id: deliveredRestDialog
        DeliveredRestDialog {}
    }
    Connections {
        target: Stores.orders
        function onDeliveredRestAsked(orderId, question, methods) {
            UiUtils.open(deliveredRestDialog, page, { question: question, methods: methods }, true, false)
                .then(methodId => {
                    if (methodId !== undefined && Stores.orders)
                        Stores.orders.deliveredWithRest(orderId, methodId);
                });
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: page.cashDeskOpened ? openedComponent : closedComponent
    }

    Component {
        id: openedComponent
        Item {
            OrdersSearchWidget {
                id: search
                width: parent.width
            }
            Item {
                anchors.top: search.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                Loader {
                    id: boardLayout
                    anchors.fill: parent
                    active: page.boardMode || opacity > 0
                    opacity: page.boardMode ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    sourceComponent: OrdersBoardView {
                        pageState: menuState
                        shown: page.sectionActive
                    }
                }
                Loader {
                    anchors.fill: parent
                    active: !page.boardMode || opacity > 0
                    opacity: page.boardMode ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    sourceComponent: OrdersPageView {}
                }
            }
        }
    }

    Component {
        id: closedComponent
        Item {
            Image {
                x: 8
                y: 8
                width: parent.width - 16
                fillMode: Image.PreserveAspectFit
                verticalAlignment: Image.AlignTop
                sourceSize.width: 2232
                source: Theme.isDarkMode ? "qrc:/assets/icons/shimmer_dark.png" : "qrc:/assets/icons/shimmer.png"
            }
            OpenCashDeskWidget {
                objectName: "boardOpenCashDesk"
                anchors.centerIn: parent
                canOpen: menuState.canOpenCashDesk
                opening: menuState.opening
                openAction: () => menuState.openCashDesk()
            }
        }
    }
}
