import QtQuick
import Quorvel

// The platform switches of the board app bar, each shown only while the cash desk is open and
// the branch works with that platform; both ends fade into the app bar.
Item {
    id: root
    property var pageState: null
    clip: true

    Flickable {
        anchors.fill: parent
        contentWidth: row.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: row
            height: parent.height
            spacing: 12
            leftPadding: 12
            rightPadding: 12
            Repeater {
                model: [false, true]
                delegate: Row {
                    required property bool modelData
                    visible: root.pageState !== null
                             && !(modelData ? root.pageState.isHideWolt : root.pageState.isHideBolt)
                    spacing: 12
                    height: row.height
                    ServiceStatusWidget {
                        anchors.verticalCenter: parent.verticalCenter
                        isWolt: parent.modelData
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 20
                        color: Theme.styles.dividerColor
                    }
                }
            }
        }
    }
    Rectangle {
        width: 12
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.styles.appBarBackground }
            GradientStop { position: 1; color: Theme.withOpacity(Theme.styles.appBarBackground, 0) }
        }
    }
    Rectangle {
        anchors.right: parent.right
        width: 12
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.withOpacity(Theme.styles.appBarBackground, 0) }
            GradientStop { position: 1; color: Theme.styles.appBarBackground }
        }
    }
}
