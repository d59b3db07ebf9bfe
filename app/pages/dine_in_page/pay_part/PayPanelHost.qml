import QtQuick
import QtQuick.Layouts
import Quorvel

// Where an order screen takes payment: the payment panel, or the paid view once the host's rule
// says the order is paid (cross-faded over 300 ms). host: "newOrder", "onlineEdit", "dineIn",
// "pickup" or "quick". The panel lives only while it is shown: a host that hides it (another tab,
// the menu) drops it, so its blocks, amounts due and discount row are made afresh from the order
// each time it comes back.
Item {
    id: root
    property PayableOrderState store
    property string host: "newOrder"
    property bool closesRoute: true
    signal closeRequested()
    readonly property bool showsPaidView: rule.showsPaidView

    PayFieldsModel {
        id: rule
        store: root.store
        host: root.host
    }
    Loader {
        id: panel
        objectName: "payPanelLoader"
        anchors.fill: parent
        // The panel goes when the paid view comes or the host hides it, and with it its blocks.
        active: root.visible && (!rule.showsPaidView || opacity > 0)
        opacity: rule.showsPaidView ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 300 } }
        sourceComponent: ColumnLayout {
            spacing: 8
            // Money taken short of what the order costs: the lines taken stay as they are, read-only;
            // the panel below takes only the rest.
            ColumnLayout {
                objectName: "takenLines"
                visible: rule.restText.length > 0
                Layout.fillWidth: true
                spacing: 4
                PayedModel {
                    id: taken
                    store: root.store
                }
                StyledText {
                    objectName: "unpaidRestText"
                    text: rule.restText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.titleMedium
                    font.weight: Font.Bold
                    color: Theme.colors.textColor
                }
                Repeater {
                    model: rule.restText.length > 0 ? taken.cards : []
                    RowLayout {
                        required property var modelData
                        objectName: "takenLine"
                        Layout.fillWidth: true
                        StyledText {
                            Layout.fillWidth: true
                            text: modelData.name
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodyLarge
                            elide: Text.ElideRight
                        }
                        StyledText {
                            text: modelData.amountText
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodyLarge
                        }
                    }
                }
            }
            PayFields {
                Layout.fillWidth: true
                Layout.fillHeight: true
                store: root.store
                closesRoute: root.closesRoute
                onCloseRequested: root.closeRequested()
            }
        }
    }
    Loader {
        objectName: "paidViewLoader"
        anchors.fill: parent
        active: rule.showsPaidView || opacity > 0
        opacity: rule.showsPaidView ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        sourceComponent: PayedWidget { store: root.store }
    }
}
