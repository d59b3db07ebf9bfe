import QtQuick
import QtQuick.Controls.Basic

// Shown for the settings section while it loads.
Item {
    BusyIndicator {
        anchors.centerIn: parent
        implicitWidth: 24
        implicitHeight: 24
        running: true
    }
}
