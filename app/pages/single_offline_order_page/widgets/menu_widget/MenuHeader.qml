import QtQuick
import QtQuick.Layouts
import Quorvel

// Title and layout switch on the left third, the search field on the rest.
RowLayout {
    id: root
    property MenuState menu
    signal searchChanged(string text)

    spacing: 16

    RowLayout {
        Layout.preferredWidth: root.width / 3
        Layout.maximumWidth: root.width / 3
        StyledText {
            Layout.fillWidth: true
            text: qsTr("keywords.menu")
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Item {
            id: layoutSwitch
            objectName: "menuLayoutSwitch"
            readonly property bool enabledSwitch: !!root.menu && root.menu.hasCategories
            implicitWidth: 40
            implicitHeight: 40
            opacity: enabledSwitch ? 1 : 0.4
            AssetImage {
                anchors.centerIn: parent
                width: 24
                height: 24
                asset: root.menu && !root.menu.isMenuAsList ? "assets/icons/Document-two-tone.png"
                                                            : "assets/icons/Category-two-tone.png"
                tinted: true
                tint: Theme.styles.iconColor
            }
            MouseArea {
                anchors.fill: parent
                enabled: layoutSwitch.enabledSwitch
                cursorShape: Qt.PointingHandCursor
                onClicked: root.menu.setIsMenuAsList()
            }
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 42
        CustomTextField {
            objectName: "menuSearchField"
            width: Math.min(295, parent.width)
            hint: qsTr("keywords.search")
            prefixIcon: "assets/icons/Search-two-tone.png"
            onTextChanged: root.searchChanged(text)
        }
    }
}
