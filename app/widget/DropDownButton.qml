import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// A drop-down: a face with its text and a yellow arrow that opens, below itself, a list of items
// 48 high (at least 146 wide, at most 196 high, scrolling when longer). Choosing one closes the
// list and hands it to chooseAction. A face that only names what to choose is dimmed (faceIsHint).
// A caller may give its own arrow, item height and item view (itemView, a Component whose
// `modelData` property is set to its item).
Rectangle {
    id: drop
    property string faceText
    property bool faceIsHint: false
    property var items: []
    // The text of one item, and the key its row is named by ("item_<key>").
    property var textOf: item => String(item)
    property var keyOf: item => String(item)
    property var chooseAction: null
    property string arrowAsset: "assets/icons/arrow_down.png"
    property bool arrowTinted: true
    property int itemHeight: 48
    property Component itemView: null
    // The face grows to show its whole text (a number that must be read whole).
    property bool fitsFace: false

    implicitWidth: fitsFace ? Math.max(146, faceLabel.implicitWidth + 52) : 146
    implicitHeight: 48
    radius: 8
    color: Theme.colors.fieldBackground
    border.width: 1
    border.color: Theme.styles.dividerColor
    opacity: enabled ? 1 : 0.6

    StyledText {
        id: faceLabel
        objectName: "faceText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: drop.faceText
        textStyle: Theme.text.titleMedium
        color: drop.faceIsHint ? Theme.styles.hintColor : Theme.text.titleMedium.color
        elide: Text.ElideRight
    }
    AssetImage {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        asset: drop.arrowAsset
        tinted: drop.arrowTinted
        tint: "#FFD335"
    }
    TapHandler { onTapped: menu.open() }
    Popup {
        id: menu
        objectName: drop.objectName + "Menu"
        y: drop.height
        // A list that has to flip or move up stops at the popup layer's top, below the message band.
        topMargin: Overlay.overlay ? Overlay.overlay.y : 0
        width: Math.max(146, drop.width)
        height: Math.min(196, list.contentHeight + 2 * padding)
        padding: 4
        background: Rectangle {
            radius: 8
            color: Theme.styles.popupMenuColor
            border.color: Theme.styles.dividerColor
        }
        contentItem: ListView {
            id: list
            clip: true
            model: drop.items
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "item_" + drop.keyOf(modelData)
                focusPolicy: Qt.NoFocus
                width: ListView.view.width
                height: drop.itemHeight
                contentItem: Loader {
                    sourceComponent: drop.itemView ? drop.itemView : plainItem
                    onLoaded: item.modelData = Qt.binding(() => row.modelData)
                }
                background: null
                onClicked: {
                    menu.close();
                    drop.chooseAction(modelData);
                }
            }
        }
    }
    Component {
        id: plainItem
        StyledText {
            property var modelData
            text: modelData === undefined ? "" : drop.textOf(modelData)
            textStyle: Theme.text.titleMedium
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
