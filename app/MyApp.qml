import QtQuick

// The application's root item.
Rectangle {
    id: root
    objectName: "myApp"
    color: "#FFFFFF"

    Text {
        anchors.centerIn: parent
        text: "QuorVel POS"
        textFormat: Text.PlainText
    }
}
