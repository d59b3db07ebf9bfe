import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The employees to pick from, in a box of fixed size: a spinner while they load, the empty state
// when there are none, else a scrolling list. Reports the id of a tapped employee.
Item {
    id: root
    property var employees: []
    property var selectedEmployeeId: undefined
    property bool isLoading: false
    signal select(var id)

    implicitWidth: 416
    implicitHeight: 320

    BusyIndicator {
        objectName: "employeesLoading"
        anchors.centerIn: parent
        implicitWidth: 32
        implicitHeight: 32
        running: root.isLoading
        visible: root.isLoading
    }
    Column {
        objectName: "employeesEmpty"
        anchors.centerIn: parent
        spacing: 16
        visible: !root.isLoading && root.employees.length === 0
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            asset: "assets/icons/employees_empty_state.png"
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("reassignOrderDialog.noAvailableEmployees")
            textStyle: Theme.text.bodyLarge
        }
    }
    ListView {
        objectName: "employeesList"
        anchors.fill: parent
        visible: !root.isLoading && root.employees.length > 0
        clip: true
        spacing: 8
        model: root.employees
        ScrollBar.vertical: ScrollBar {}
        delegate: EmployeeItemWidget {
            required property var modelData
            width: ListView.view.width
            employee: modelData
            avatarColor: [Theme.colors.red, Theme.colors.green, Theme.colors.blue, Theme.colors.primary][modelData.colorIndex]
            isSelected: root.selectedEmployeeId !== undefined && root.selectedEmployeeId === modelData.id
            onSelect: id => root.select(id)
        }
    }
}
