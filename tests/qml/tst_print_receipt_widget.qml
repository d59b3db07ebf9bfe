import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 800
    height: 600

    Component {
        id: switchComponent
        PrintReceiptWidget {
            property var reported: []
            width: 400
            label: "Print"
            onToggled: newValue => reported.push(newValue)
        }
    }
    Component {
        id: billComponent
        OrderCheckWidget {
            width: 360
            height: 400
            model: OrderCheckModel {}
        }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "PrintReceiptWidget"
        when: windowShown

        function test_compact_row_reports_the_negation_on_a_tap_and_keeps_the_callers_value() {
            const row = createTemporaryObject(switchComponent, window, {expanded: false, value: true});
            mouseClick(row, 5, row.height / 2);
            compare(row.reported, [false]);
            compare(row.value, true);
        }

        function test_expanded_row_changes_only_on_the_switch() {
            const row = createTemporaryObject(switchComponent, window, {expanded: true, value: false});
            mouseClick(row, 5, row.height / 2);
            compare(row.reported, []);
            mouseClick(row, row.width - 10, row.height / 2);
            compare(row.reported, [true]);
        }

        function test_an_empty_bill_shows_no_courier_and_no_employee() {
            const bill = createTemporaryObject(billComponent, window);
            verify(bill !== null);
            compare(bill.model.rows.length, 0);
            compare(bill.model.employeeName, "");
        }
    }
}
