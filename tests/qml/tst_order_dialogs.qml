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
        id: reassignComponent
        ReassignOrderDialog {}
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "ReassignOrderDialog"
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
            for (const dialog of UiUtils.openDialogs)
                dialog.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 2000);
            orderDialogsSupport.onlyManagerManagesSessions(false);
        }
        function openDialog(orderId) {
            result = "pending";
            UiUtils.open(reassignComponent, window, { orderId: orderId }, true, false).then(v => result = v);
            tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 2000);
            const dialog = UiUtils.openDialogs[0].contentItem;
            tryVerify(() => !findChild(dialog, "employeesLoading").visible, 3000, "employees loaded");
            return dialog;
        }
        function codeUnitColour(name) {
            let sum = 0;
            for (let i = 0; i < name.length; ++i)
                sum += name.charCodeAt(i);
            return [Theme.colors.red, Theme.colors.green, Theme.colors.blue, Theme.colors.primary][sum % 4];
        }

        // The acting manager is not offered, nor the waiter without the right; picking the head
        // waiter enables assign, which moves the order with one request and answers true.
        function test_assign_in_both_themes() {
            const orderId = orderDialogsSupport.addSimOrder();
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const dialog = openDialog(orderId);
                verify(!findChild(dialog, "employee1"), "the acting user is hidden");
                verify(!findChild(dialog, "employee2"));
                const juhan = findChild(dialog, "employee3");
                verify(juhan);
                compare(findChild(juhan, "employeeAvatar").color, codeUnitColour("Juhan Baarmen"));
                compare(findChild(dialog, "reassignAssign").enabled, false);
                mouseClick(juhan);
                tryVerify(() => findChild(juhan, "employeeCheck").visible);
                compare(findChild(dialog, "reassignAssign").enabled, true);
                waitForRendering(dialog);
                verify(testSupport.saveScreenshot(dialog, "reassign-dialog-" + mode));
                if (mode === "dark") {
                    const before = orderDialogsSupport.simRequests("PUT", "/orders/ReassignOrder");
                    mouseClick(findChild(dialog, "reassignAssign"));
                    tryVerify(() => result !== "pending", 3000);
                    compare(result, true);
                    compare(orderDialogsSupport.simRequests("PUT", "/orders/ReassignOrder"), before + 1);
                    compare(orderDialogsSupport.simOrderUpdatedUserId(orderId), 3);
                } else {
                    mouseClick(findChild(dialog, "reassignBack"));
                    tryVerify(() => result !== "pending", 3000);
                    compare(result, false);
                }
            }
        }

        function test_a_refused_assign_shows_an_error_and_stays_open() {
            const dialog = openDialog(orderDialogsSupport.addSimOrder());
            mouseClick(findChild(dialog, "employee3"));
            testSupport.failSimRequest("PUT", "/orders/ReassignOrder");
            mouseClick(findChild(dialog, "reassignAssign"));
            tryVerify(() => Toast.visible && Toast.message === "Unexpected error", 3000);
            compare(result, "pending");
            compare(UiUtils.openDialogs.length, 1);
            compare(findChild(dialog, "reassignAssign").enabled, true);
        }

        // While the request runs the order may already be the other employee's: back waits.
        function test_back_waits_for_a_running_assign() {
            const dialog = openDialog(orderDialogsSupport.addSimOrder());
            mouseClick(findChild(dialog, "employee3"));
            testSupport.delaySimRequests("PUT", "/orders/ReassignOrder", 800, 1);
            mouseClick(findChild(dialog, "reassignAssign"));
            const back = findChild(dialog, "reassignBack");
            tryVerify(() => !back.enabled, 500);
            mouseClick(back);
            keyClick(Qt.Key_Escape);
            compare(result, "pending");
            compare(UiUtils.openDialogs.length, 1);
            tryVerify(() => result !== "pending", 3000);
            compare(result, true);
        }

        function test_nobody_to_pick_shows_the_empty_state_without_buttons() {
            orderDialogsSupport.onlyManagerManagesSessions(true);
            const dialog = openDialog(orderDialogsSupport.addSimOrder());
            verify(findChild(dialog, "employeesEmpty").visible);
            verify(!findChild(dialog, "reassignBack").visible);
            verify(!findChild(dialog, "reassignAssign").visible);
            waitForRendering(dialog);
            verify(testSupport.saveScreenshot(dialog, "reassign-dialog-empty"));
        }
    }
    Component {
        id: deliveredRestComponent
        DeliveredRestDialog {}
    }

    TestCase {
        function init() {
            Toast.clearAll();
        }
        name: "DeliveredRestDialog"
        when: windowShown

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }

        // The courier's method is asked with the order and the rest named as plain text; each
        // choice is a full-width 40 px target that answers its method's id, and back answers
        // nothing, so nothing is booked.
        function test_the_courier_method_is_chosen_or_nothing_in_both_themes() {
            const question = "Order <b>605 - 5</b> costs 3.90 more than was paid.";
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                for (const pick of ["card", "back"]) {
                    let result = "pending";
                    UiUtils.open(deliveredRestComponent, window,
                                 { question: question, methods: [{ id: 2, name: "Card" }, { id: 1, name: "Cash" }] },
                                 true, false).then(v => result = v);
                    tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 2000);
                    const dialog = UiUtils.openDialogs[0].contentItem;
                    const text = findChild(dialog, "deliveredRestQuestion");
                    compare(text.textFormat, Text.PlainText);
                    compare(text.text, question);
                    const back = findChild(dialog, "deliveredRestBack");
                    verify(back.height >= 40 && back.width >= 40);
                    if (pick === "card") {
                        waitForRendering(dialog);
                        verify(testSupport.saveScreenshot(dialog, "delivered-rest-dialog-" + mode));
                        const first = findChild(dialog, "deliveredRestMethod");
                        verify(first.height >= 40);
                        compare(first.text, "Card");
                        mouseClick(first);
                    } else {
                        mouseClick(back);
                    }
                    tryVerify(() => result !== "pending", 2000);
                    compare(result, pick === "card" ? 2 : undefined);
                    tryVerify(() => UiUtils.openDialogs.length === 0, 2000);
                }
            }
        }
    }
}
