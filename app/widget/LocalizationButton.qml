import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The current language's flag with a drop-down of the other three languages under their
// English names; choosing one switches the interface language.
Item {
    id: root
    objectName: "languageButton"
    // A finger-sized target around the small flag and arrow.
    implicitWidth: Math.max(40, face.implicitWidth)
    implicitHeight: Math.max(40, face.implicitHeight)

    Row {
        id: face
        anchors.centerIn: parent
        spacing: 6
        FlagImage {
            anchors.verticalCenter: parent.verticalCenter
            languageCode: Translation.languageCode
        }
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            asset: "assets/icons/Arrow-Down-2-two-tone.png"
            tinted: true
            tint: Theme.colors.textColor
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.open()
    }

    Popup {
        id: menu
        objectName: "languageMenu"
        // Opens leftwards from the button's right edge (the button sits at the screen's right)
        // and stays inside the window.
        x: root.width - width
        y: root.height + 20
        // A list that has to flip or move up stops at the popup layer's top, below the message band.
        topMargin: Overlay.overlay ? Overlay.overlay.y + 8 : 8
        margins: 8
        padding: 0
        width: Math.max(160, entries.implicitWidth)
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        // Outlined: on the light PIN screen the white menu would otherwise run into the page at its
        // top and look cut off.
        background: Rectangle {
            radius: 10
            color: Theme.styles.popupMenuColor
            border.width: 1
            border.color: Theme.styles.dividerColor
        }
        contentItem: Column {
            id: entries
            Repeater {
                id: entryRepeater
                objectName: "languageEntries"
                model: menu.visible ? Translation.dropDownLanguages : []
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "language_" + modelData.languageCode
                    width: Math.max(160, item.implicitWidth + 32)
                    height: 48
                    LanguageItem {
                        id: item
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        language: parent.modelData
                    }
                    // A divider between neighbours that adds no height.
                    Rectangle {
                        visible: parent.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.styles.dividerColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            // Closed first: the new language replaces these entries.
                            const chosen = parent.modelData;
                            menu.close();
                            Translation.setLocale(chosen.languageCode, chosen.code);
                        }
                    }
                }
            }
        }
    }
}
