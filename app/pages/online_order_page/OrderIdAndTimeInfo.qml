import QtQuick
import QtQuick.Layouts
import Quorvel

// The online dialog's block of the order's id and daily number, and of the time it came in and
// the time it is for ("as soon as possible" without a deadline), on tinted rows.
ColumnLayout {
    id: root
    property var order
    spacing: 8

    OrderIdAndTimeTexts {
        id: texts
        order: root.order
    }

    component Tinted: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: 44
        radius: 8
        color: Theme.colors.lightBackground
        RowLayout {
            id: inner
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 6
        }
    }

    Tinted {
        StyledText {
            objectName: "orderIdText"
            Layout.fillWidth: true
            text: texts.idText
            textStyle: Theme.text.titleMedium
        }
    }
    Tinted {
        StyledText {
            text: qsTr("orderInfo.in")
            textStyle: Theme.text.bodyMedium
            color: Theme.colors.lightText
        }
        StyledText {
            objectName: "orderInTime"
            text: texts.inTime
            textStyle: Theme.text.titleSmall
        }
        StyledText {
            text: "–"
            textStyle: Theme.text.titleSmall
        }
        StyledText {
            objectName: "orderForWord"
            text: texts.hasGivenTime ? qsTr("orderInfo.for") : qsTr("orderInfo.asap")
            textStyle: Theme.text.bodyMedium
            color: Theme.colors.lightText
        }
        StyledText {
            objectName: "orderForTime"
            visible: texts.hasDueTime
            text: texts.forTime
            textStyle: Theme.text.titleSmall
        }
        Item { Layout.fillWidth: true }
    }
}
