import QtQuick
import Quorvel

// The single-date picker: one month from today's, nothing after now, and the actions row.
// Apply hands the date to `select` and closes; cancel only closes.
Column {
    id: root
    property var initialDate: undefined
    signal select(var date)
    signal close

    readonly property CalendarPickerState store: pickerState
    property int shownMonth: 0
    property int shownYear: 2000

    spacing: 12

    CalendarPickerState {
        id: pickerState
        isRange: false
    }

    function showMonth(year, month) {
        const first = new Date(year, month, 1);
        shownYear = first.getFullYear();
        shownMonth = first.getMonth();
        // Recorded after the frame, not during the grid's layout.
        Qt.callLater(() => pickerState.setVisibleRange(new Date(shownYear, shownMonth, 1),
                                                       new Date(shownYear, shownMonth + 1, 0)));
    }

    Component.onCompleted: {
        const first = pickerState.firstShownMonth();
        showMonth(first.getFullYear(), first.getMonth());
        pickerState.applyInitial(root.initialDate === undefined ? new Date(NaN) : root.initialDate);
    }

    Item {
        width: root.width
        implicitHeight: back.implicitHeight
        CalendarArrowButton {
            id: back
            objectName: "previousMonth"
            anchors.left: parent.left
            direction: "left"
            onClicked: root.showMonth(root.shownYear, root.shownMonth - 1)
        }
        StyledText {
            objectName: "monthTitle"
            anchors.centerIn: parent
            text: pickerState.monthName(new Date(root.shownYear, root.shownMonth, 1)) + " " + root.shownYear
            textStyle: Theme.text.titleLarge
            font.bold: true
        }
        CalendarArrowButton {
            objectName: "nextMonth"
            anchors.right: parent.right
            direction: "right"
            onClicked: root.showMonth(root.shownYear, root.shownMonth + 1)
        }
    }
    CalendarMonthGrid {
        width: root.width
        store: pickerState
        month: root.shownMonth
        year: root.shownYear
    }
    CalendarActionsWidget {
        width: root.width
        isDateSelected: pickerState.isDateSelectedInCalendar
        date: pickerState.startDate
        onApply: {
            root.select(pickerState.startDate);
            root.close();
        }
        onCancel: root.close()
    }
}
