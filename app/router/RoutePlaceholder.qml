import QtQuick
import Quorvel

// Stands in for a page that is not built yet.
Item {
    property string routeName
    Text {
        anchors.centerIn: parent
        text: parent.routeName
        textFormat: Text.PlainText
        color: AppTheme.colorScheme.onBackground
    }
}
