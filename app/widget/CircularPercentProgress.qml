import QtQuick

// A child with the progress ring painted in front of it while isVisible. The ring is always
// radius 24, stroke 2: the radius and strokeWidth given are not read.
Item {
    id: root
    property real radius: 24
    property real strokeWidth: 2
    property real percent: 0
    property color progressColor
    property color backgroundColor
    property bool isVisible: true
    default property alias child: content.data

    implicitWidth: content.childrenRect.width + 8
    implicitHeight: content.childrenRect.height + 8

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4
    }
    RectProgressIndicator {
        anchors.fill: parent
        visible: root.isVisible
        progress: root.percent
        progressColor: root.progressColor
        backgroundColor: root.backgroundColor
    }
}
