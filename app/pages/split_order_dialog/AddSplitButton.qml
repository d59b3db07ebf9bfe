import QtQuick
import QtQuick.Layouts
import Quorvel

// The placeholder card after the parts: the outline of a part card, muted, with a round plus in
// its middle. A tap anywhere on it adds a part.
Rectangle {
    id: root
    property bool isReadyMode: false
    signal tap

    radius: 12
    color: Theme.colors.translucentSurface
    border.width: 1
    border.color: Theme.colors.lightBackground1
    opacity: 0.7

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        CustomTextField {
            Layout.preferredWidth: parent.width * 2 / 7
            hint: qsTr("orderInfo.noCustomer")
            readOnly: true
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Rectangle {
                anchors.centerIn: parent
                width: 64
                height: 64
                radius: 32
                color: Theme.colors.green
                AssetImage {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    asset: "assets/icons/plus.png"
                    tinted: true
                    tint: Theme.textOn(Theme.colors.green)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 24
            radius: 4
            color: Theme.colors.lightBackground1
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 48
            radius: 8
            color: Theme.colors.lightBackground1
        }
    }
    MouseArea {
        objectName: "addSplitArea"
        anchors.fill: parent
        onClicked: root.tap()
    }
}
