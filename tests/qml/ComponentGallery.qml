import QtQuick
import QtQuick.Layouts
import Quorvel

// Every shared component on one page, in the theme in force: the Qt Quick tests drive it and
// the screenshots of both themes are taken from it.
Rectangle {
    id: gallery
    objectName: "componentGallery"
    color: Theme.styles.scaffoldBackground
    implicitWidth: 1280
    implicitHeight: 1080

    property int pressCount: 0
    property int longPressCount: 0
    property string tappedTab: ""
    property int tappedOldTab: -1
    property int popupDismissals: 0

    component Cell: Rectangle {
        id: cell
        property string name
        default property alias content: holder.data
        objectName: "cell_" + name
        color: Theme.colors.background
        radius: 10
        border.width: 1
        border.color: Theme.colors.lightBackground1
        implicitWidth: Math.max(200, holder.childrenRect.width + 24)
        implicitHeight: holder.childrenRect.height + caption.height + 32
        StyledText {
            id: caption
            x: 12
            y: 8
            text: cell.name
            textStyle: Theme.text.bodyLarge
            color: Theme.colors.lightColor1
        }
        Item {
            id: holder
            x: 12
            y: caption.y + caption.height + 8
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Flow {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Cell {
            name: "LoadingButton"
            Column {
                spacing: 8
                Row {
                    spacing: 8
                    Repeater {
                        model: ["GREEN", "RED", "YELLOW", "BLUE", "WHITE", "TRANSPARENT"]
                        delegate: LoadingButton {
                            required property string modelData
                            text: modelData
                            buttonColor: modelData
                            pressAction: () => {}
                        }
                    }
                }
                Row {
                    spacing: 8
                    LoadingButton {
                        objectName: "enabledButton"
                        text: qsTr("keywords.ok")
                        pressAction: () => ++gallery.pressCount
                    }
                    LoadingButton {
                        objectName: "loadingButton"
                        text: qsTr("keywords.ok")
                        isLoading: true
                        pressAction: () => ++gallery.pressCount
                        longPressAction: () => ++gallery.longPressCount
                    }
                    LoadingButton {
                        objectName: "disabledButton"
                        text: qsTr("keywords.ok")
                        isDisabled: true
                        pressAction: () => ++gallery.pressCount
                    }
                }
            }
        }

        Cell {
            name: "CustomCloseButton"
            CustomCloseButton {
                objectName: "closeButton"
                tapAction: () => {}
            }
        }

        Cell {
            name: "CustomTextField"
            Column {
                spacing: 8
                width: 240
                CustomTextField {
                    objectName: "plainField"
                    width: parent.width
                    label: qsTr("keywords.phone")
                    prefixIcon: "assets/icons/Search-two-tone.png"
                }
                CustomTextField {
                    objectName: "currencyField"
                    width: parent.width
                    text: "12.50"
                    inputFormatter: "currency"
                    suffixIcon: "assets/icons/Close-Square-two-tone.png"
                }
                CustomTextField {
                    objectName: "errorField"
                    width: parent.width
                    text: "abc"
                    errorText: qsTr("errors.unexpectedError")
                }
                CustomTextField {
                    objectName: "readOnlyField"
                    width: parent.width
                    text: "read only"
                    readOnly: true
                    filled: true
                }
            }
        }

        Cell {
            name: "CustomTabBarWidget"
            CustomTabBarWidget {
                objectName: "tabBar"
                width: 520
                tabs: [{ type: "CUSTOMERS", status: "Done" }, { type: "DELIVERY", status: "InProgress" },
                       { type: "RECEIPT", status: "Pending" }, { type: "PAY", status: "Pending" }]
                selectedTab: "DELIVERY"
                onTapped: type => gallery.tappedTab = type
            }
        }

        Cell {
            name: "CustomTabBarOldWidget + MD2Indicator"
            Column {
                spacing: 8
                CustomTabBarOldWidget {
                    objectName: "oldTabBar"
                    width: 420
                    labels: [{ label: "keywords.receipt", type: "RECEIPT", status: "Done" },
                             { label: "keywords.customers", type: "CUSTOMERS", status: "Pending" }]
                    onTapped: index => gallery.tappedOldTab = index
                }
                MD2Indicator {
                    width: 120
                    height: 24
                }
            }
        }

        Cell {
            name: "CircularPercentProgress"
            Row {
                spacing: 16
                Repeater {
                    model: [0, 0.25, 0.75, 1]
                    delegate: CircularPercentProgress {
                        required property real modelData
                        width: 56
                        height: 56
                        percent: modelData
                        progressColor: Theme.colors.red
                        backgroundColor: Theme.colors.lightBackground
                    }
                }
            }
        }

        Cell {
            name: "SliderElement"
            Column {
                SliderElement {
                    title: qsTr("dashboardPage.settings")
                    icon: "assets/icons/Setting-two-tone.png"
                    isSelected: true
                }
                SliderElement {
                    title: qsTr("orderType.delivery")
                    icon: "assets/icons/Delivery_color.png"
                }
            }
        }

        Cell {
            name: "ZorBlur"
            Row {
                spacing: 12
                Repeater {
                    model: [false, true]
                    delegate: ZorBlur {
                        required property bool modelData
                        isBlurred: modelData
                        StyledText {
                            text: "1 234.56 €"
                            textStyle: Theme.text.headlineMedium
                        }
                    }
                }
            }
        }

        Cell {
            name: "ShimmerLoading"
            ShimmerLoading {
                width: 300
                height: 120
                clip: true
            }
        }

        Cell {
            name: "LogoWidget + OrderPlatformLogo"
            Row {
                spacing: 12
                LogoWidget {}
                Repeater {
                    model: ["Wolt", "BOLT", "glovo", "unknown"]
                    delegate: OrderPlatformLogo {
                        required property string modelData
                        objectName: "platformLogo_" + modelData
                        platform: modelData
                        logoHeight: 24
                    }
                }
            }
        }

        Cell {
            name: "PopupButton"
            PopupButton {
                objectName: "popupButton"
                onDismissed: ++gallery.popupDismissals
                content: Component {
                    StyledText {
                        text: qsTr("orderCustomFilter.filter")
                        textStyle: Theme.text.titleMedium
                    }
                }
                StyledText {
                    text: qsTr("orderCustomFilter.filter")
                    textStyle: Theme.text.titleSmall
                }
            }
        }

        Cell {
            name: "LocalizationButton + LanguageItem"
            Row {
                spacing: 16
                LocalizationButton {
                    objectName: "localizationButton"
                }
                LanguageItem {
                    language: Translation.languages[0]
                }
            }
        }

        Cell {
            name: "ThemedRadio + ThemedSwitch"
            Row {
                spacing: 12
                ThemedRadio { checked: true }
                ThemedRadio { checked: false }
                ThemedSwitch { checked: true }
                ThemedSwitch { checked: false }
            }
        }

        Cell {
            name: "CancelDialogWidget"
            CancelDialogWidget {
                objectName: "cancelDialogPreview"
            }
        }

        Cell {
            name: "CustomDrawerWidget"
            Item {
                width: 360
                height: 200
                clip: true
                CustomDrawerWidget {
                    objectName: "drawerPreview"
                    anchors.fill: parent
                    closeAction: () => {}
                    StyledText {
                        text: qsTr("keywords.customers")
                        textStyle: Theme.text.titleMedium
                    }
                }
            }
        }

        Cell {
            name: "MenuWidget + IngredientsDialog"
            Column {
                spacing: 8
                MenuWidget {
                    objectName: "menuPreview"
                    width: 620
                    height: 360
                    menu: menuSupport.simMenu()
                }
                LoadingButton {
                    objectName: "recipeButton"
                    text: qsTr("ingredients.title")
                    pressAction: () => UiUtils.showIngredientsDialog(gallery, "Cheeseburger", 1)
                }
            }
        }

        Cell {
            name: "PayFields"
            // The payment panel over a stand-in order store until the order pages place it.
            Item {
                id: payDemo
                width: 460
                height: 620
                property PayableOrderState store: null
                Component.onCompleted: {
                    payPanelSupport.setUp();
                    store = payPanelSupport.makeStore("dineIn", {id: 42, status: "Ready", bonus: 15,
                                                                lines: [{price: 12.5, entity: 3}, {price: 7.9}]});
                }
                Component.onDestruction: payPanelSupport.tearDown()
                PayFields {
                    objectName: "payFieldsPreview"
                    anchors.fill: parent
                    store: payDemo.store
                    closesRoute: false
                }
            }
        }
    }
}
