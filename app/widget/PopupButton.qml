import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Quorvel

// A face that opens a panel of fixed size centred under itself, kept 8 from the window's
// edges. A tap outside closes the panel without a value and runs dismissed; the content can
// close it with a value through closeWithValue, which is not reported.
Item {
    id: root
    default property alias face: faceHolder.data
    property Component content: null
    property point offset: Qt.point(0, 44)
    property size panelSize: Qt.size(380, 400)
    property real radius: 12
    property color shadowColor: Theme.withOpacity(Theme.darkBlue, 0.1)
    readonly property alias panel: panel
    signal dismissed
    // Before the panel is placed: the last moment to size it for its content.
    signal aboutToOpen
    // Read after aboutToOpen: false when the content has nothing to offer, and then no panel
    // opens (an empty one would only take the next tap).
    property bool hasContent: true

    implicitWidth: faceHolder.childrenRect.width
    implicitHeight: faceHolder.childrenRect.height

    function showButtonMenu() {
        root.aboutToOpen();
        if (!root.hasContent)
            return;
        // Placed in the layer the panel lies in: it starts below the message band.
        const overlay = panel.parent ? panel.parent : UiHost.contentItemOf(root);
        const origin = root.mapToItem(overlay, 0, 0);
        const placed = PopupLayout.place(Qt.rect(origin.x, origin.y, root.width, root.height),
                                         Qt.size(overlay.width, overlay.height), root.offset, root.panelSize);
        panel.x = placed.x;
        panel.y = placed.y;
        panel.width = placed.width;
        panel.height = placed.height;
        panel.closedWithValue = false;
        panel.open();
    }

    function closeWithValue(value) {
        panel.closedWithValue = true;
        panel.close();
    }

    Item {
        id: faceHolder
        anchors.fill: parent
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.showButtonMenu()
    }

    Popup {
        id: panel
        property bool closedWithValue: false
        parent: Overlay.overlay
        modal: true
        dim: false
        padding: 0
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: if (!closedWithValue) root.dismissed()

        background: Item {
            DropShadow {
                anchors.fill: card
                source: card
                radius: 8
                samples: 17
                verticalOffset: 2
                color: root.shadowColor
            }
            Rectangle {
                id: card
                anchors.fill: parent
                radius: root.radius
                color: Theme.styles.popupMenuColor
            }
        }
        contentItem: Loader {
            sourceComponent: root.content
        }

        // Fades in over the first third and unfolds from the top-right corner over the first 40 %.
        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 }
                NumberAnimation { property: "scale"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            SequentialAnimation {
                PauseAnimation { duration: 100 }
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
            }
        }
        transformOrigin: Popup.TopRight
    }
}
