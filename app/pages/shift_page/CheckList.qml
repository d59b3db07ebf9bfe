import QtQuick
import QtQuick.Layouts
import Quorvel

// The shift details card: the shift's number, opener and time, then this user's desk with its
// blocks of transactions and the expected cash, blurred when the account hides finance figures.
Rectangle {
    id: root
    objectName: "checkList"
    property ShiftPageState shiftState

    implicitHeight: column.implicitHeight + 48
    radius: 12
    color: Theme.colors.cardBackground

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16

        StyledText {
            text: qsTr("shiftPage.shiftDetails")
            textStyle: Theme.text.titleLarge
        }
        RowLayout {
            width: parent.width
            spacing: 32
            ShiftDetailsInformation {
                objectName: "shiftNumber"
                label: qsTr("shiftPage.number")
                value: root.shiftState.shiftNumber
            }
            ShiftDetailsInformation {
                label: qsTr("shiftPage.openerName")
                value: root.shiftState.shiftOpenerName
            }
            Item { Layout.fillWidth: true }
            ShiftDetailsInformation {
                objectName: "shiftOpened"
                label: qsTr("shiftPage.opened")
                value: root.shiftState.shiftOpened
            }
        }

        ZorBlur {
            id: deskBlock
            objectName: "deskBlock"
            width: parent.width
            implicitHeight: desk.implicitHeight
            isBlurred: root.shiftState.isFinanceBlurred

            Column {
                id: desk
                width: deskBlock.width
                spacing: 16

                Rectangle { objectName: "checkListDivider"; width: parent.width; height: 1; color: Theme.colors.lightBackground1 }
                StyledText {
                    text: qsTr("shiftPage.openedCashdesk")
                    textStyle: Theme.text.titleMedium
                }
                Rectangle {
                    width: parent.width
                    implicitHeight: deskRow.implicitHeight + 24
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.lightBackground1
                    RowLayout {
                        id: deskRow
                        x: 16
                        y: 12
                        width: parent.width - 32
                        ShiftDetailsInformation {
                            Layout.fillWidth: true
                            label: qsTr("shiftPage.name")
                            value: root.shiftState.deskName
                        }
                        ShiftDetailsInformation {
                            Layout.fillWidth: true
                            label: qsTr("shiftPage.openerNameCashdesk")
                            value: root.shiftState.deskOpenerName
                        }
                        ShiftDetailsInformation {
                            Layout.fillWidth: true
                            label: qsTr("shiftPage.openingAmount")
                            value: root.shiftState.openingAmount
                        }
                        ShiftDetailsInformation {
                            Layout.fillWidth: true
                            label: qsTr("shiftPage.opened")
                            value: root.shiftState.deskOpened
                        }
                    }
                }
                RowLayout {
                    width: parent.width
                    spacing: 48
                    Column {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 16
                        CashdeskListItem {
                            objectName: "incomeBlock"
                            width: parent.width
                            title: qsTr("shiftPage.income")
                            block: root.shiftState.incomeBlock
                        }
                        CashdeskListItem {
                            objectName: "expensesBlock"
                            width: parent.width
                            title: qsTr("shiftPage.expenses")
                            block: root.shiftState.expensesBlock
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 16
                        CashdeskListItem {
                            objectName: "revenueBlock"
                            width: parent.width
                            title: qsTr("shiftPage.revenue")
                            block: root.shiftState.revenueBlock
                        }
                        AmountRow {
                            width: parent.width
                            label: qsTr("shiftPage.cashdrop")
                            amount: root.shiftState.safeDropAmount
                        }
                        AmountRow {
                            width: parent.width
                            label: qsTr("shiftPage.bonus")
                            amount: root.shiftState.bonusAmount
                        }
                    }
                }
                Rectangle { objectName: "checkListDivider"; width: parent.width; height: 1; color: Theme.colors.lightBackground1 }
                AmountRow {
                    objectName: "expectedAmountRow"
                    width: parent.width
                    label: qsTr("shiftPage.expectedAmount")
                    amount: root.shiftState.expectedAmount
                    bold: true
                }
            }
        }
    }
}
