import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The cooking-time picker: a header with the order type (and, on an order being edited, the
// cooking time left), the Wolt note, twelve presets, the custom time and, outside the online
// dialogs, cancel and confirm. Each screen configures its instance:
//   choice        the CookingTimeChoice to show; left empty, the picker makes a fresh
//                 TimePageState over `store` for as long as it is shown (the new-order form);
//   store         the order store (its loadingState is the busy flag, cancel clears isCookPressed);
//   showsButtons  false in the online dialogs, which confirm themselves and scroll the picker;
//   showsWoltNote the Wolt deadline note for a Wolt order (new order, online);
//   failureText   how a failed confirm is told (CookingTimeChoice.FailureText), handed to
//                 confirmAction(failureText), which sends and toasts; by default the own
//                 TimePageState's confirm, which leaves the page once sent.
Item {
    id: root
    property var store: null
    property CookingTimeChoice choice: null
    property bool showsButtons: true
    property bool showsWoltNote: false
    property int failureText: CookingTimeChoice.UnexpectedError
    property var confirmAction: null
    // Called once the own TimePageState's confirm went through.
    property var confirmedAction: null

    readonly property CookingTimeChoice shownChoice: choice !== null ? choice : ownState.choice
    readonly property bool busy: store !== null && store.loadingState !== null && store.loadingState.isLoading
    readonly property var typeKeys: ({ Delivery: "orderType.delivery", DineIn: "orderType.dineIn",
                                       PickUp: "orderType.pickUp", Quick: "orderType.quick",
                                       Online: "orderType.online" })

    implicitWidth: 560
    implicitHeight: showsButtons ? 600 : column.implicitHeight

    TimePageState {
        id: ownState
        store: root.choice === null ? root.store : null
        onConfirmed: if (root.confirmedAction) root.confirmedAction()
    }

    function confirm() {
        if (root.confirmAction)
            root.confirmAction(root.failureText);
        else
            ownState.runConfirm(root.failureText);
    }

    function headerText() {
        const c = root.shownChoice;
        const type = c ? qsTr(root.typeKeys[c.orderType] || "orderType.online") : "";
        return qsTr("keywords.in").replace("{}", type);
    }

    function timeLeftText() {
        const c = root.shownChoice;
        if (!c)
            return "";
        const minute = qsTr("keywords.minute").replace("{}", c.timeMinutes);
        return c.timeShowsHours ? qsTr("keywords.hour").replace("{}", c.timeHours) + " " + minute : minute;
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: root.showsButtons ? buttons.height + 16 : 0
        interactive: root.showsButtons
        clip: root.showsButtons
        contentWidth: width
        contentHeight: column.implicitHeight
        ScrollBar.vertical: ScrollBar { visible: root.showsButtons }

        ColumnLayout {
            id: column
            x: root.showsButtons ? parent.width / 7 : 0
            width: root.showsButtons ? parent.width * 5 / 7 : parent.width
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                StyledText {
                    objectName: "pickerHeader"
                    Layout.fillWidth: true
                    text: root.headerText()
                    textStyle: Theme.text.headlineSmall
                    font.weight: Font.Bold
                }
                AssetImage {
                    visible: root.shownChoice !== null && root.shownChoice.hasTime
                    width: 24
                    height: 24
                    asset: "assets/icons/clock.png"
                    tinted: true
                    tint: Theme.colors.textColor
                }
                StyledText {
                    objectName: "timeLeft"
                    visible: root.shownChoice !== null && root.shownChoice.hasTime
                    text: root.timeLeftText()
                    textStyle: Theme.text.titleLarge
                }
            }

            Rectangle {
                objectName: "woltNote"
                visible: root.showsWoltNote && root.shownChoice !== null && root.shownChoice.isPlatformWolt
                Layout.fillWidth: true
                implicitHeight: woltText.implicitHeight + 16
                radius: 8
                color: Theme.withOpacity(Theme.colors.red, 0.1)
                StyledText {
                    id: woltText
                    anchors.fill: parent
                    anchors.margins: 8
                    text: qsTr("orderInfo.woltDeadlineInfo")
                    color: Theme.readable(Theme.colors.red, parent.color)
                    wrapMode: Text.WordWrap
                }
            }

            GridLayout {
                objectName: "presetGrid"
                Layout.alignment: Qt.AlignHCenter
                columns: 4
                rowSpacing: 16
                columnSpacing: 16
                Repeater {
                    model: root.shownChoice ? root.shownChoice.presets : []
                    TimerItemWidget {
                        required property int modelData
                        objectName: "preset_" + modelData
                        minutes: modelData
                        selected: root.shownChoice.selectedMinute === modelData
                        isEdit: root.shownChoice.isEdit
                        tapAction: m => root.shownChoice.choosePreset(m)
                    }
                }
            }

            CustomTimePicker {
                objectName: "customTimePicker"
                Layout.alignment: Qt.AlignHCenter
                choice: root.shownChoice
            }
        }
    }

    ColumnLayout {
        id: buttons
        visible: root.showsButtons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: parent.width / 7
        anchors.rightMargin: parent.width / 7
        anchors.bottomMargin: 16
        spacing: 16
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.styles.dividerColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            LoadingButton {
                objectName: "pickerCancel"
                Layout.fillWidth: true
                text: qsTr("keywords.cancel")
                buttonColor: "RED"
                pressAction: () => { if (root.store) root.store.isCookPressed = false; }
            }
            LoadingButton {
                objectName: "pickerConfirm"
                Layout.fillWidth: true
                text: root.shownChoice && root.shownChoice.isEdit ? qsTr("keywords.update")
                                                                   : qsTr("acceptWidget.placeOrder")
                isLoading: root.busy
                pressAction: () => root.confirm()
            }
        }
    }
}
