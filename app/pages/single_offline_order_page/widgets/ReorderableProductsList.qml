import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Quorvel

// The editing view of an order's courses over the page's OrderProductsState: lines are dragged by
// their handle within and between courses, courses by the handle over their badge; a line slides
// aside to reveal its delete action; under each line of the last course an add-group button splits
// the course there. Drops go to the store with final indexes; the store owns every rule at course
// borders. Quantity, price and delete changes first emit change(), then their own signal.
Flickable {
    id: root
    property bool isEditing: true
    property OrderProductsState orderProductsState: null
    property string orderStatus: "None"
    // Asked before a line's keypad opens (see DisheWidget.mayChange).
    property var mayChange: () => true
    signal change()
    signal dishCountChange(int delta, int lineIndex, int groupIndex)
    signal deleteGroup()
    signal addGroup(int lineIndex)
    signal updateProductPrice(int lineIndex, int groupIndex, real price)

    readonly property alias groups: view.groups
    readonly property real handleReach: view.dragHandleReach(Window.window ? Window.window.width : 0)

    // The drag under way: "line" or "group", where it started and where it would land
    // (an insertion position among the target's lines, or among the courses).
    property string dragKind: ""
    property int dragLine: -1
    property int dragGroup: -1
    property int dropGroup: -1
    property int dropPosition: -1
    property real indicatorY: -1

    ProductGroupsView {
        id: view
        orderProductsState: root.orderProductsState
    }

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    interactive: dragKind === ""
    ScrollBar.vertical: ScrollBar {}

    function beginDrag(kind, line, group) {
        dragKind = kind;
        dragLine = line;
        dragGroup = group;
        dropGroup = -1;
        dropPosition = -1;
        indicatorY = -1;
    }
    function dragTo(y) {
        if (dragKind === "line")
            locateLine(y);
        else if (dragKind === "group")
            locateGroup(y);
    }
    function locateLine(y) {
        const count = groupRepeater.count;
        for (let g = 0; g < count; ++g) {
            const group = groupRepeater.itemAt(g);
            if (y >= group.y + group.height && g < count - 1)
                continue;
            const lines = group.lines;
            let below = group.y + group.linesTop;
            for (let i = 0; i < lines.count; ++i) {
                const line = lines.itemAt(i);
                if (!line.visible)
                    continue;
                const top = group.y + group.linesTop + line.y;
                if (y < top + line.height / 2) {
                    dropGroup = g;
                    dropPosition = i;
                    indicatorY = top;
                    return;
                }
                below = top + line.height;
            }
            dropGroup = g;
            dropPosition = lines.count;
            indicatorY = below;
            return;
        }
    }
    function locateGroup(y) {
        const count = groupRepeater.count;
        for (let g = 0; g < count; ++g) {
            const group = groupRepeater.itemAt(g);
            if (y < group.y + group.height / 2) {
                dropPosition = g;
                indicatorY = group.y;
                return;
            }
        }
        dropPosition = count;
        indicatorY = groupsEnd.y;
    }
    function finishDrag() {
        const kind = dragKind, line = dragLine, group = dragGroup, target = dropGroup, position = dropPosition;
        beginDrag("", -1, -1);
        if (position < 0 || !orderProductsState)
            return;
        // The store's change rebuilds the delegates, the dragged one too: not from its own handler.
        Qt.callLater(() => {
            if (kind === "line" && target >= 0) {
                const index = view.lineDropIndex(line, group, position, target);
                if (target !== group || index !== line)
                    orderProductsState.reorderProducts(line, group, index, target);
            } else if (kind === "group") {
                const index = view.groupDropIndex(group, position);
                if (index !== group)
                    orderProductsState.reorderGroups(group, index);
            }
        });
    }

    Column {
        id: column
        // Clear of the scroll bar, which would take the taps on the delete buttons.
        width: root.width - 12

        StyledText {
            objectName: "emptyGroupsText"
            visible: view.groups.length === 0
            text: "Empty"
            textStyle: Theme.text.bodyLarge
        }
        Repeater {
            id: groupRepeater
            model: view.groups
            delegate: Column {
                id: group
                required property var modelData
                required property int index
                readonly property bool isLast: index === view.groups.length - 1
                readonly property alias lines: lineRepeater
                readonly property real linesTop: headerRow.height + emptyText.height
                objectName: "group_" + index
                width: column.width
                opacity: root.dragKind === "group" && root.dragGroup === index ? 0.4 : 1

                Item {
                    id: headerRow
                    width: parent.width
                    height: header.implicitHeight + 8
                    ProductGroupHeader {
                        id: header
                        objectName: "groupHeader_" + group.index
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        index: group.index
                        isSelected: group.modelData.isSelected
                        onTapped: root.orderProductsState.selectGroup(group.index)
                        onDeleteRequested: root.deleteGroup()
                    }
                    Item {
                        objectName: "groupHandle_" + group.index
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        DragHandler {
                            target: null
                            xAxis.enabled: false
                            // The list must not take a started drag over as a scroll.
                            grabPermissions: PointerHandler.CanTakeOverFromAnything
                            onActiveChanged: active ? root.beginDrag("group", -1, group.index) : root.finishDrag()
                            onCentroidChanged: if (active)
                                root.dragTo(parent.mapToItem(column, centroid.position.x, centroid.position.y).y)
                        }
                    }
                }
                StyledText {
                    id: emptyText
                    objectName: "emptyGroupText_" + group.index
                    visible: group.modelData.lines.length === 0
                    height: visible ? implicitHeight : 0
                    text: "Empty list"
                    font.italic: true
                    textStyle: Theme.text.bodyMedium
                }
                Repeater {
                    id: lineRepeater
                    model: group.modelData.lines
                    delegate: Column {
                        id: lineItem
                        required property var modelData
                        objectName: "line_" + modelData.productId + "_" + modelData.groupIndex
                        width: group.width
                        visible: modelData.isShown

                        function slideDelete() {
                            const line = modelData;
                            slidable.swipe.close();
                            root.change();
                            root.dishCountChange(-line.quantity, line.lineIndex, line.groupIndex);
                        }

                        SwipeDelegate {
                            id: slidable
                            objectName: lineItem.modelData.slidableKey
                            focusPolicy: Qt.NoFocus
                            width: parent.width
                            height: editedLine.implicitHeight
                            padding: 0
                            background: Item {}
                            contentItem: Item {
                                DisheWidget {
                                    id: editedLine
                                    x: 28
                                    width: parent.width - 28
                                    height: parent.height
                                    isEditing: root.isEditing
                                    line: lineItem.modelData
                                    orderStatus: root.orderStatus
                                    mayChange: root.mayChange
                                    quantityAction: quantity => {
                                        root.change();
                                        root.dishCountChange(quantity - lineItem.modelData.quantity,
                                                             lineItem.modelData.lineIndex, lineItem.modelData.groupIndex);
                                    }
                                    priceAction: price => {
                                        root.change();
                                        root.updateProductPrice(lineItem.modelData.lineIndex,
                                                                lineItem.modelData.groupIndex, price);
                                    }
                                }
                                Item {
                                    objectName: "lineHandle_" + lineItem.modelData.productId + "_" + lineItem.modelData.groupIndex
                                    width: 24 + root.handleReach
                                    height: 24
                                    AssetImage {
                                        x: 2
                                        width: 20
                                        height: 20
                                        anchors.verticalCenter: parent.verticalCenter
                                        asset: "assets/icons/drag_and_drop_vertical.png"
                                    }
                                    DragHandler {
                                        target: null
                                        xAxis.enabled: false
                                        grabPermissions: PointerHandler.CanTakeOverFromAnything
                                        onActiveChanged: active
                                            ? root.beginDrag("line", lineItem.modelData.lineIndex, lineItem.modelData.groupIndex)
                                            : root.finishDrag()
                                        onCentroidChanged: if (active)
                                            root.dragTo(parent.mapToItem(column, centroid.position.x, centroid.position.y).y)
                                    }
                                }
                            }
                            swipe.right: Rectangle {
                                objectName: "slideDelete"
                                width: slidable.width * 0.13
                                height: slidable.height
                                anchors.right: parent.right
                                color: Theme.colors.red
                                AssetImage {
                                    anchors.centerIn: parent
                                    width: 22
                                    height: 22
                                    asset: "assets/icons/Delete-two-tone.png"
                                    tint: Theme.textOn(Theme.colors.red)
                                    tinted: true
                                }
                                SwipeDelegate.onClicked: lineItem.slideDelete()
                            }
                        }
                        AddGroupButton {
                            objectName: "addGroupButton_" + lineItem.modelData.lineIndex
                            visible: group.isLast
                            anchors.horizontalCenter: parent.horizontalCenter
                            onTapped: root.addGroup(lineItem.modelData.lineIndex)
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: group.isLast ? 50 : 10
                }
            }
        }
        Item {
            id: groupsEnd
            width: parent.width
            height: 110
        }
    }
    Rectangle {
        objectName: "dropIndicator"
        visible: root.dragKind !== "" && root.indicatorY >= 0
        y: root.indicatorY - 1
        z: 10
        width: column.width
        height: 2
        color: Theme.colors.blue
    }
}
