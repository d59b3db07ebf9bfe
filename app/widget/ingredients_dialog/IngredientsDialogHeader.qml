import QtQuick
import QtQuick.Layouts
import Quorvel

// Title and product name, the photo and the close button, aligned at the top.
RowLayout {
    id: root
    property string productName
    property string photoUrl
    signal closeRequested

    spacing: 12

    Column {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4
        StyledText {
            width: parent.width
            text: qsTr("ingredients.title")
            textStyle: Theme.text.headlineSmall
        }
        StyledText {
            objectName: "ingredientsProductName"
            width: parent.width
            visible: root.productName.length > 0
            text: root.productName
            textStyle: Theme.text.titleMedium
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
    DishImageWidget {
        Layout.alignment: Qt.AlignTop
        photoUrl: root.photoUrl
    }
    CustomCloseButton {
        objectName: "ingredientsClose"
        Layout.alignment: Qt.AlignTop
        tapAction: () => root.closeRequested()
    }
}
