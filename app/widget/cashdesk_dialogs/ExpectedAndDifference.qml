import QtQuick
import Quorvel

// The expected cash at the left and the difference to it at the right, red below zero;
// hidden behind a blur when the account hides finance figures.
ZorBlur {
    id: root
    objectName: "expectedAndDifference"
    property string expectedText
    property string differenceText
    property bool isNegative: false

    implicitHeight: 48

    Column {
        StyledText {
            text: qsTr("cashdesk.expectedAmount")
            color: Theme.colors.lightColor
        }
        StyledText {
            text: root.expectedText
            textStyle: Theme.text.titleMedium
        }
    }
    Column {
        x: root.width - width
        StyledText {
            anchors.right: parent.right
            text: qsTr("cashdesk.difference")
            color: Theme.colors.lightColor
        }
        StyledText {
            objectName: "differenceText"
            anchors.right: parent.right
            text: root.differenceText
            textStyle: Theme.text.titleMedium
            color: root.isNegative ? Theme.errorBorder : Theme.text.titleMedium.color
        }
    }
}
