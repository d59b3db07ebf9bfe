import QtQuick
import QtQuick.Controls
import Quorvel

// One month of the calendars: bold short weekday names from Monday, then the days. Days after
// today are dimmed and cannot be tapped; a tapped day goes to the store.
Column {
    id: root
    required property CalendarPickerState store
    property int month: 0
    property int year: 2000
    // The range picker paints its own day cells; the single picker marks its day in the accent.
    property bool rangeCells: false

    spacing: 4

    Row {
        Repeater {
            model: root.store.weekdayNames()
            StyledText {
                required property string modelData
                width: root.width / 7
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textStyle: Theme.text.bodyMedium
                font.bold: true
            }
        }
    }
    MonthGrid {
        id: grid
        objectName: "monthGrid"
        width: root.width
        // Six weeks of cells; the grid's own implicit height collapses in a Column.
        height: 6 * 36 + 5 * spacing
        month: root.month
        year: root.year
        // Weeks start on Monday whatever the interface language.
        locale: Qt.locale("et_EE")
        property var tappedDay: null
        function pick(day) {
            if (!root.store.isSelectable(day))
                return;
            tappedDay = day;
            root.store.selectDay(day);
        }
        delegate: Item {
            id: cell
            required property var model
            readonly property date day: new Date(model.year, model.month, model.day)
            readonly property bool inMonth: model.month === root.month
            readonly property bool selectable: root.store.isSelectable(day)
            // Read through the store's function: name the selection so that the cell follows it.
            readonly property string kind: {
                root.store.startDate;
                root.store.endDate;
                return root.store.dayKind(day);
            }
            // The single picker marks only a day tapped here, not its initial date.
            readonly property bool picked: !root.rangeCells && grid.tappedDay !== null
                                           && grid.tappedDay.getTime() === day.getTime()
            implicitWidth: 40
            implicitHeight: 36
            visible: inMonth
            TapHandler {
                onTapped: grid.pick(cell.day)
            }
            Rectangle {
                anchors.centerIn: parent
                width: 34
                height: 30
                radius: 8
                color: root.rangeCells
                       ? (cell.kind === "end" ? Theme.colors.primary
                          : cell.kind === "today" ? Theme.colors.lightBackground1
                          : cell.kind === "between" ? Theme.withOpacity(Theme.colors.primary, 0.15) : "transparent")
                       : (cell.picked ? Theme.accent : "transparent")
            }
            StyledText {
                anchors.centerIn: parent
                text: cell.model.day
                textStyle: Theme.text.bodyMedium
                opacity: cell.selectable ? 1 : 0.35
                color: root.rangeCells && cell.kind === "end" && cell.selectable ? Theme.textOn(Theme.colors.primary)
                                                                                 : Theme.text.bodyMedium.color
            }
        }
    }
}
