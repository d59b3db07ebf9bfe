import QtQuick
import Quorvel

// The date-range picker: two months side by side from the month of 30 days ago, own day cells,
// nothing after now. Apply hands start and end (start first, both set) to `apply` and closes;
// cancel only closes.
Column {
    id: root
    property var initialStart: undefined
    property var initialEnd: undefined
    signal apply(var start, var end)
    signal close

    readonly property CalendarPickerState store: rangeState
    property int shownMonth: 0
    property int shownYear: 2000

    spacing: 12

    CalendarPickerState {
        id: rangeState
        isRange: true
    }

    function showMonths(year, month) {
        const first = new Date(year, month, 1);
        shownYear = first.getFullYear();
        shownMonth = first.getMonth();
        // Recorded after the frame, not during the grids' layout.
        Qt.callLater(() => rangeState.setVisibleRange(new Date(shownYear, shownMonth, 1),
                                                      new Date(shownYear, shownMonth + 2, 0)));
    }
    function given(value) {
        return value === undefined || value === null ? new Date(NaN) : value;
    }

    Component.onCompleted: {
        const first = rangeState.firstShownMonth();
        showMonths(first.getFullYear(), first.getMonth());
        rangeState.applyInitial(given(root.initialStart), given(root.initialEnd));
    }

    CalendarHeader {
        width: root.width
        startMonthName: rangeState.startMonthName
        endMonthName: rangeState.endMonthName
        onPrevious: root.showMonths(root.shownYear, root.shownMonth - 1)
        onNext: root.showMonths(root.shownYear, root.shownMonth + 1)
    }
    Row {
        spacing: 24
        CalendarMonthGrid {
            width: (root.width - 24) / 2
            store: rangeState
            rangeCells: true
            month: root.shownMonth
            year: root.shownYear
        }
        CalendarMonthGrid {
            width: (root.width - 24) / 2
            store: rangeState
            rangeCells: true
            month: (root.shownMonth + 1) % 12
            year: root.shownMonth === 11 ? root.shownYear + 1 : root.shownYear
        }
    }
    CalendarFooter {
        width: root.width
        isComplete: rangeState.isDateSelectedInCalendar
        rangeText: rangeState.selectedText
        onApply: {
            root.apply(rangeState.startDate, rangeState.endDate);
            root.close();
        }
        onCancel: root.close()
    }
}
