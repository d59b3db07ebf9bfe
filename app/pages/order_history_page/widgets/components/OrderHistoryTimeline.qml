import QtQuick
import Quorvel

// The entry's status steps, joined by a thin line: a marker (a check, or a cross for the
// statuses that end an order without it going out), the step's icon, its label and time.
// steps: [{ marker, icon, labelKey, timeText }].
Item {
    id: root
    property var steps: []
    readonly property real stepHeight: 64

    objectName: "orderHistoryTimeline"
    implicitHeight: steps.length * stepHeight
    implicitWidth: 260

    Rectangle {
        x: 11
        y: root.stepHeight / 2
        width: 2
        height: Math.max(0, (root.steps.length - 1) * root.stepHeight)
        color: Theme.colors.lightBackground1
    }
    Column {
        Repeater {
            model: root.steps
            Item {
                id: step
                required property var modelData
                required property int index
                objectName: "timelineStep_" + index
                width: root.width
                height: root.stepHeight
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    asset: step.modelData.marker
                }
                // The status icons are drawn dark: in the dark theme they sit on a light disc.
                Rectangle {
                    x: 36
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: 18
                    color: Theme.isDarkMode ? Theme.flagBorder : "transparent"
                    AssetImage {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        asset: step.modelData.icon
                    }
                }
                Column {
                    x: 80
                    width: parent.width - 80
                    anchors.verticalCenter: parent.verticalCenter
                    StyledText {
                        objectName: "stepLabel"
                        width: parent.width
                        text: qsTr(step.modelData.labelKey)
                        textStyle: Theme.text.titleSmall
                        elide: Text.ElideRight
                    }
                    StyledText {
                        objectName: "stepTime"
                        text: step.modelData.timeText
                        textStyle: Theme.text.bodyMedium
                        color: Theme.colors.lightColor
                    }
                }
            }
        }
    }
}
