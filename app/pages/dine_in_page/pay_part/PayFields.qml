import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The payment panel: the lone heading or the pay / without-payment tab bar over the two tabs.
// A popup host (the online-order edit dialog) sets closesRoute false and closes itself on
// closeRequested.
ColumnLayout {
    id: root
    property PayableOrderState store
    property bool closesRoute: true
    signal closeRequested()
    spacing: 12

    PayFieldsModel {
        id: frame
        store: root.store
    }

    StyledText {
        objectName: "payHeading"
        visible: frame.showsHeadingOnly
        text: qsTr("orderStatus.pay")
        textStyle: Theme.text.titleLarge
        font.weight: Font.Bold
    }
    RowLayout {
        id: payTabBar
        objectName: "payTabBar"
        visible: !frame.showsHeadingOnly
        Layout.fillWidth: true
        spacing: 4
        Repeater {
            model: ["orderStatus.pay", "orderStatus.withoutPayment"]
            Rectangle {
                required property int index
                required property string modelData
                objectName: "payTabButton" + index
                Layout.fillWidth: true
                implicitHeight: 40
                radius: 8
                color: frame.currentTab === index ? Theme.colors.green : Theme.colors.lightBackground
                StyledText {
                    anchors.centerIn: parent
                    text: qsTr(modelData)
                    textStyle: Theme.text.titleMedium
                    color: frame.currentTab === index ? Theme.textOn(parent.color) : Theme.colors.textColor
                }
                TapHandler { onTapped: frame.currentTab = index }
            }
        }
    }
    StackLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: frame.showsHeadingOnly ? 0 : frame.currentTab
        PayTab {
            objectName: "payTab"
            store: root.store
            closesRoute: root.closesRoute
            onCloseRequested: root.closeRequested()
        }
        Loader {
            // The completion without payment is never offered before the order is saved.
            active: !frame.showsHeadingOnly
            sourceComponent: WithoutPaymentTab {
                objectName: "withoutPaymentTab"
                store: root.store
                closesRoute: root.closesRoute
                onCloseRequested: root.closeRequested()
            }
        }
    }
}
