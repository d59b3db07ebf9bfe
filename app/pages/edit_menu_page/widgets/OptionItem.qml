import QtQuick
import Quorvel

// An option tile: the ingredient picture, the option's name and its status chip.
Rectangle {
    id: root
    property var option
    property var statusAction: null

    objectName: "optionItem_" + option.optionId
    radius: 10
    color: Theme.colors.cardBackground
    border.width: 1
    border.color: Theme.colors.lightBackground1

    Row {
        x: 12
        y: 14
        width: parent.width - 24
        spacing: 12
        Rectangle {
            id: picture
            width: 40
            height: 40
            radius: 20
            color: Theme.colors.lightBackground
            AssetImage {
                anchors.centerIn: parent
                width: 28
                height: 28
                asset: "assets/icons/ingredient_default_image.png"
            }
        }
        StyledText {
            width: parent.width - picture.width - parent.spacing
            anchors.verticalCenter: picture.verticalCenter
            text: root.option.name
            textStyle: Theme.text.titleSmall
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    OptionStatusDropdown {
        objectName: "optionStatus"
        x: 12
        width: parent.width - 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        status: root.option.status
        selectAction: value => root.statusAction(root.option.optionId, value)
    }
    BusyVeil {
        anchors.fill: parent
        visible: root.option.busy
    }
}
