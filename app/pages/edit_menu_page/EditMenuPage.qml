import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The edit-menu section: products and ingredient options with their status per sales channel.
// Without an open cash desk it shows the section's picture and the open-cash-desk card.
Item {
    id: page
    objectName: "editMenuPage"
    readonly property real categoryColumnWidth: 280
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    property int tabIndex: 0

    EditMenuState {
        id: editMenu
        menu: Stores.menu
        optionsStore: Stores.options
        auth: Stores.auth
    }
    ShiftPageState {
        id: cashDesk
        cashDesk: Stores.cashDesk
    }
    readonly property bool showsTabs: editMenu.showsTabs

    Component.onCompleted: editMenu.init()
    // The options tab cannot be reached without Bolt or Wolt.
    onShowsTabsChanged: if (!showsTabs) page.tabIndex = 0

    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    // A tap that no control takes leaves the search field and closes the filter panel.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            page.forceActiveFocus();
            editMenu.filterState.closeDialog();
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: cashDesk.isCashDeskOpened ? openedComponent : closedComponent
    }

    Component {
        id: closedComponent
        Item {
            objectName: "editMenuClosedDesk"
            Image {
                width: parent.width
                fillMode: Image.PreserveAspectFit
                verticalAlignment: Image.AlignTop
                horizontalAlignment: Image.AlignHCenter
                sourceSize.width: 2232
                source: Theme.isDarkMode ? "qrc:/assets/icons/shimmer_edit_menu_dark.png"
                                         : "qrc:/assets/icons/shimmer_edit_menu.png"
            }
            OpenCashDeskWidget {
                id: card
                anchors.centerIn: parent
                canOpen: cashDesk.canManage
                openAction: () => {
                    card.opening = true;
                    cashDesk.openCashDesk();
                }
                Connections {
                    target: cashDesk
                    function onOpeningFinished() { card.opening = false }
                }
            }
        }
    }

    Component {
        id: openedComponent
        Item {
            objectName: "editMenuContent"
            RowLayout {
                id: topRow
                x: 24
                y: 16
                width: parent.width - 48
                height: 48
                spacing: 16
                Item {
                    objectName: "editMenuTabSlot"
                    Layout.preferredWidth: page.categoryColumnWidth
                    Layout.fillHeight: true
                    Row {
                        objectName: "editMenuTabBar"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: page.showsTabs
                        spacing: 4
                        Repeater {
                            model: ["editMenuPage.products", "editMenuPage.options"]
                            Rectangle {
                                required property string modelData
                                required property int index
                                objectName: "editMenuTab_" + index
                                width: (page.categoryColumnWidth - 4) / 2
                                height: 40
                                radius: 5
                                color: page.tabIndex === index ? Theme.colors.primary : Theme.colors.cardBackground
                                StyledText {
                                    objectName: "entryLabel"
                                    anchors.centerIn: parent
                                    text: qsTr(parent.modelData)
                                    textStyle: Theme.text.titleSmall
                                    color: page.tabIndex === parent.index ? Theme.textOn(Theme.colors.primary)
                                                                          : Theme.colors.onBackground
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: page.tabIndex = parent.index
                                }
                            }
                        }
                    }
                }
                SearchField {
                    Layout.preferredWidth: 360
                    textChangeAction: text => editMenu.onSearch(text)
                }
                Item {
                    Layout.fillWidth: true
                }
                Item {
                    objectName: "editMenuFilterSlot"
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    EditMenuFilterButton {
                        anchors.fill: parent
                        visible: page.tabIndex === 0
                        hasFilters: editMenu.filterState.hasFilters
                        tapAction: () => { editMenu.filterState.showDialog = !editMenu.filterState.showDialog }
                    }
                }
            }
            StackLayout {
                objectName: "editMenuTabs"
                anchors.top: topRow.bottom
                anchors.topMargin: 16
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                currentIndex: page.tabIndex
                ProductsBody {
                    editMenuState: editMenu
                    columnWidth: page.categoryColumnWidth
                    windowWidth: page.windowWidth
                }
                OptionsBody {
                    editMenuState: editMenu
                    columnWidth: page.categoryColumnWidth
                    windowWidth: page.windowWidth
                }
            }
        }
    }
}
