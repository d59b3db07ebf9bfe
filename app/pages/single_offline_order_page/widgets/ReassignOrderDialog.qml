import QtQuick
import QtQuick.Layouts
import Quorvel

// Hands an order over to another employee of the branch. Opened centred through UiUtils.open
// with { orderId }; closes with true once the order was reassigned, false from the back button.
// A refused reassignment leaves it open (the store shows the error); while the request runs
// neither back nor a tap outside closes it.
Rectangle {
    id: root
    property var dialog: null
    required property int orderId
    readonly property bool busy: store.isLoading
    readonly property bool showsButtons: store.employeesList.length > 0 || store.isEmployeesLoading

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 64
    radius: 24
    color: Theme.colors.background

    ReassignState {
        id: store
        onReassigned: root.dialog && root.dialog.finish(true)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 32
        spacing: 24
        StyledText {
            objectName: "reassignTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("reassignOrderDialog.reassignMyOrder")
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
        }
        EmployeesListWidget {
            Layout.alignment: Qt.AlignHCenter
            employees: store.employeesList
            selectedEmployeeId: store.selectedEmployeeId
            isLoading: store.isEmployeesLoading
            onSelect: id => store.selectEmployeeById(id)
        }
        Item {
            objectName: "reassignButtons"
            Layout.fillWidth: true
            implicitHeight: buttons.implicitHeight
            RowLayout {
                id: buttons
                anchors.fill: parent
                visible: root.showsButtons
                spacing: 16
                LoadingButton {
                    objectName: "reassignBack"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("keywords.back")
                    buttonColor: "RED"
                    // The order may already belong to the other employee: wait for the answer.
                    isDisabled: store.isLoading
                    pressAction: () => root.dialog && root.dialog.finish(false)
                }
                LoadingButton {
                    objectName: "reassignAssign"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("reassignOrderDialog.assign")
                    isDisabled: store.isButtonDisabled
                    pressAction: () => store.reassign(root.orderId)
                }
            }
        }
    }
}
