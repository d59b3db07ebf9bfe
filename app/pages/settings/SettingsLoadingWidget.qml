import QtQuick
import QtQuick.Controls.Basic

// Shown for the settings section while it loads. The placeholder stays in the dashboard once the
// section has loaded, hidden: the spinner turns only while it can be seen, so an idle terminal
// draws nothing.
Item {
    BusyIndicator {
        objectName: "settingsSpinner"
        anchors.centerIn: parent
        implicitWidth: 24
        implicitHeight: 24
        running: visible
    }
}
