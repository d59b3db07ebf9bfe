import QtQuick
import Quorvel

// Title and layout switch on the left third, the search field on the rest.
Item {
    id: root
    property MenuState menu
    signal searchChanged(string text)

    implicitHeight: 44

    Item {
        id: titleArea
        width: root.width / 3
        height: root.height
        StyledText {
            anchors.left: parent.left
            anchors.right: layoutSwitch.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("keywords.menu")
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Item {
            id: layoutSwitch
            objectName: "menuLayoutSwitch"
            readonly property bool enabledSwitch: !!root.menu && root.menu.hasCategories
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            opacity: enabledSwitch ? 1 : 0.4
            AssetImage {
                anchors.centerIn: parent
                width: 24
                height: 24
                asset: root.menu && !root.menu.isMenuAsList ? "assets/icons/Document-two-tone.png"
                                                            : "assets/icons/Category-two-tone.png"
            }
            MouseArea {
                anchors.fill: parent
                enabled: layoutSwitch.enabledSwitch
                cursorShape: Qt.PointingHandCursor
                onClicked: root.menu.setIsMenuAsList()
            }
        }
    }
    CustomTextField {
        objectName: "menuSearchField"
        anchors.left: titleArea.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(295, root.width - titleArea.width - 16)
        hint: qsTr("keywords.search")
        prefixIcon: "assets/icons/Search-two-tone.png"
        onTextChanged: root.searchChanged(text)
    }
}
