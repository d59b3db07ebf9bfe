import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    Component {
        id: splitComponent
        SplitOrderDialog {}
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "SplitOrderDialog"
        when: windowShown

        property var result: "pending"

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }
        function cleanup() {
            for (const dialog of UiUtils.openDialogs.slice().reverse())
                dialog.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
        }
        function openSplit(readyMode) {
            result = "pending";
            const orderId = orderDialogsSupport.addSimOrder();
            UiUtils.showCustomGeneralDialog(splitComponent, window, true,
                                            orderDialogsSupport.splitArguments(orderId, readyMode === true))
                .then(v => result = v);
            tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 3000);
            return UiUtils.openDialogs[0].contentItem;
        }
        function card(dialog, partId) {
            const found = findChild(dialog, "splitItem" + partId);
            verify(found, "card " + partId);
            return found;
        }
        function moveFirstLine(dialog, fromId, toId) {
            mouseClick(findChild(card(dialog, fromId), "splitLine0"));
            mouseClick(findChild(card(dialog, toId), "moveHereButton"));
        }

        // The row and its checkbox agree; a move takes one unit into the other card, which enables
        // the place button.
        function test_select_and_move_in_both_themes() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const dialog = openSplit();
                const first = card(dialog, 9000 + orderDialogsSupport.simOrderCount() - 1);
                const second = card(dialog, -2);
                verify(findChild(dialog, "addSplitButton"));
                compare(findChild(dialog, "placeSplitButton").enabled, false);
                verify(findChild(second, "partTotal").text.indexOf("0.00") >= 0);

                // Rows are drawn anew when the part changes: look them up each time.
                const check = () => findChild(findChild(first, "splitLine0"), "lineCheck");
                mouseClick(findChild(first, "splitLine0"));
                tryVerify(() => check().checked);
                mouseClick(findChild(first, "splitLine0"));
                tryVerify(() => !check().checked);
                mouseClick(check());
                tryVerify(() => check().checked);
                mouseClick(findChild(second, "moveHereButton"));
                tryVerify(() => findChild(second, "partTotal").text.indexOf("9.50") >= 0);
                compare(findChild(dialog, "placeSplitButton").enabled, true);
                verify(findChild(first, "cookingTime").visible);
                // Both parts and the add column stand whole in the window; every step button is
                // a 40 px target.
                for (const item of [first, second, findChild(dialog, "addSplitButton")]) {
                    const box = item.mapToItem(null, 0, 0, item.width, item.height);
                    verify(box.x >= 0 && box.x + box.width <= window.width,
                           mode + ": " + item.objectName + " from " + box.x + " to " + (box.x + box.width));
                }
                for (const name of ["hoursMinus", "hoursPlus", "minutesMinus", "minutesPlus"]) {
                    const button = findChild(first, name);
                    const box = button.mapToItem(null, 0, 0, button.width, button.height);
                    verify(button.width >= 40 && button.height >= 40, name);
                    verify(box.x + box.width <= first.mapToItem(null, first.width, 0).x, name + " inside its card");
                }
                waitForRendering(dialog);
                verify(testSupport.saveScreenshot(dialog, "split-order-dialog-" + mode));

                mouseClick(findChild(dialog, "addSplitArea"));
                tryVerify(() => findChild(dialog, "splitItem-3") !== null);
                mouseClick(findChild(dialog, "splitCloseButton"));
                tryVerify(() => result !== "pending", 3000);
                compare(result, undefined);
            }
        }

        // A finger lands anywhere in a 40 px square around a step button's circle.
        function test_step_buttons_take_a_tap_beside_their_circle() {
            const dialog = openSplit();
            const part = card(dialog, 9000 + orderDialogsSupport.simOrderCount() - 1);
            const field = findChild(part, "hoursField");
            for (const [name, step] of [["hoursPlus", 1], ["hoursMinus", -1]]) {
                for (const [dx, dy] of [[-19, 0], [19, 0], [0, -19], [0, 19]]) {
                    const button = findChild(part, name);
                    const before = Number(field.text);
                    mouseClick(button, button.width / 2 + dx, button.height / 2 + dy);
                    tryCompare(field, "text", String(before + step), 1000, name + " at " + dx + "," + dy);
                }
            }
        }

        function test_placing_sends_the_parts_and_closes() {
            const dialog = openSplit();
            const orders = orderDialogsSupport.simOrderCount();
            moveFirstLine(dialog, 9000 + orders - 1, -2);
            mouseClick(findChild(dialog, "placeSplitButton"));
            tryVerify(() => result !== "pending", 3000);
            compare(result, undefined);
            compare(orderDialogsSupport.simOrderCount(), orders + 1);
        }

        function test_ready_mode_hides_cooking_and_hands_back_the_first_part() {
            const dialog = openSplit(true);
            const orderId = 9000 + orderDialogsSupport.simOrderCount() - 1;
            compare(findChild(dialog, "placeSplitButton").text, "Ready");
            verify(!findChild(card(dialog, orderId), "cookingTime").visible);
            moveFirstLine(dialog, orderId, -2);
            mouseClick(findChild(dialog, "placeSplitButton"));
            tryVerify(() => result !== "pending", 3000);
            compare(orderDialogsSupport.resultOrderId(result), orderId);
        }

        // A refused create leaves the dialog open with the first part placed; closing then asks.
        function test_a_partial_placement_asks_before_closing() {
            const dialog = openSplit();
            const orderId = 9000 + orderDialogsSupport.simOrderCount() - 1;
            moveFirstLine(dialog, orderId, -2);
            orderDialogsSupport.refuseNextSimRequest("POST", "/orders");
            mouseClick(findChild(dialog, "placeSplitButton"));
            tryVerify(() => Toast.visible && Toast.message === "Unexpected error", 3000);
            compare(result, "pending");
            verify(findChild(card(dialog, orderId), "placedMark").visible);
            compare(findChild(card(dialog, orderId), "moveHereButton").enabled, false);
            verify(!findChild(card(dialog, -2), "placedMark").visible);
            // The placed part's name and cooking time are what the server has: read-only.
            const placed = card(dialog, orderId);
            verify(findChild(placed, "clientNameField").readOnly);
            verify(!findChild(card(dialog, -2), "clientNameField").readOnly);
            const hours = findChild(placed, "hoursField").text;
            mouseClick(findChild(placed, "hoursPlus"));
            compare(findChild(placed, "hoursField").text, hours);
            waitForRendering(dialog);
            verify(testSupport.saveScreenshot(dialog, "split-order-dialog-partial"));

            mouseClick(findChild(dialog, "splitCloseButton"));
            tryVerify(() => UiUtils.openDialogs.length === 2 && UiUtils.openDialogs[1].progress === 1, 3000);
            mouseClick(findChild(UiUtils.openDialogs[1].contentItem, "closeDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            compare(result, "pending");

            mouseClick(findChild(dialog, "placeSplitButton"));
            tryVerify(() => result !== "pending", 3000);
            compare(orderDialogsSupport.simRequests("PATCH", "/orders/" + orderId), 1);
        }
    }

    Component {
        id: editorComponent
        Item {
            property int hours: 0
            property int minutes: 1
            property var typed: []
            width: 600
            height: 60
            CookingTimeWidget {
                objectName: "editor"
                anchors.fill: parent
                hours: parent.hours
                minutes: parent.minutes
                onTapHours: step => parent.hours += step
                onTapMinutes: step => parent.minutes += step
                onChangedHours: text => { parent.typed.push("h" + text); parent.hours = parseInt(text); }
                onChangedMinutes: text => { parent.typed.push("m" + text); parent.minutes = parseInt(text); }
            }
        }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "CookingTimeWidget"
        when: windowShown

        function editor(hours, minutes) {
            const host = createTemporaryObject(editorComponent, window, { hours: hours, minutes: minutes });
            return host;
        }
        function field(host, name) {
            return findChild(host, name);
        }

        function test_buttons_keep_the_bounds_data() {
            return [
                { tag: "0h1m", hours: 0, minutes: 1, minusMinutes: false, plusMinutes: true, minusHours: false, plusHours: true },
                { tag: "1h0m", hours: 1, minutes: 0, minusMinutes: false, plusMinutes: true, minusHours: true, plusHours: true },
                { tag: "1h1m", hours: 1, minutes: 1, minusMinutes: true, plusMinutes: true, minusHours: true, plusHours: true },
                { tag: "12h59m", hours: 12, minutes: 59, minusMinutes: true, plusMinutes: false, minusHours: true, plusHours: false },
            ];
        }
        function test_buttons_keep_the_bounds(data) {
            const host = editor(data.hours, data.minutes);
            compare(findChild(host, "minutesMinus").enabled, data.minusMinutes);
            compare(findChild(host, "minutesPlus").enabled, data.plusMinutes);
            compare(findChild(host, "hoursMinus").enabled, data.minusHours);
            compare(findChild(host, "hoursPlus").enabled, data.plusHours);
        }

        function test_typing_follows_the_hour_and_minute_rules() {
            const host = editor(2, 30);
            const hours = field(host, "hoursField");
            compare(hours.text, "2");
            hours.inputItem.forceActiveFocus();
            hours.inputItem.selectAll();
            keyClick(Qt.Key_1);
            keyClick(Qt.Key_3);
            compare(hours.text, "1");
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_1);
            keyClick(Qt.Key_2);
            compare(host.hours, 12);
            // Typing 0 minutes at 0 hours is kept: the field is not empty.
            host.hours = 0;
            const minutes = field(host, "minutesField");
            minutes.inputItem.forceActiveFocus();
            minutes.inputItem.selectAll();
            keyClick(Qt.Key_0);
            compare(host.minutes, 0);
            hours.inputItem.forceActiveFocus();
            compare(minutes.text, "0");
        }

        function test_blank_fields_are_filled_on_leaving_data() {
            return [
                { tag: "minutes at 0 hours", hours: 0, clear: "minutesField", hoursAfter: 0, minutesAfter: 1 },
                { tag: "minutes at 2 hours", hours: 2, clear: "minutesField", hoursAfter: 2, minutesAfter: 0 },
                { tag: "hours with 0 minutes", hours: 3, minutes: 0, clear: "hoursField", hoursAfter: 0, minutesAfter: 1 },
            ];
        }
        function test_blank_fields_are_filled_on_leaving(data) {
            const host = editor(data.hours, data.minutes === undefined ? 20 : data.minutes);
            const cleared = field(host, data.clear);
            cleared.inputItem.forceActiveFocus();
            cleared.inputItem.selectAll();
            keyClick(Qt.Key_Backspace);
            compare(cleared.text, "");
            cleared.inputItem.focus = false;
            compare(host.hours, data.hoursAfter);
            compare(host.minutes, data.minutesAfter);
            compare(field(host, "hoursField").text, String(data.hoursAfter));
            compare(field(host, "minutesField").text, String(data.minutesAfter));
        }
    }
}
