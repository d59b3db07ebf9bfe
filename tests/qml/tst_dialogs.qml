import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: sheetComponent
        CustomDrawerWidget {
            objectName: "sheet"
            StyledText {
                objectName: "sheetBody"
                text: "body"
            }
        }
    }

    Component {
        id: editComponent
        EditWidget { x: 600; y: 20 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "Dialogs"
        when: windowShown

        property var result: "pending"

        function settle(promise) {
            result = "pending";
            promise.then(value => result = value);
        }
        function topDialog() {
            return UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
        }

        function test_general_dialog_closed_by_the_barrier_gives_nothing() {
            settle(UiUtils.showCustomGeneralDialog(sheetComponent, window));
            tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
            // Left of the panel: the side sheet's own barrier area closes it.
            mouseClick(window, 20, window.height / 2);
            tryVerify(() => result !== "pending", 2000);
            compare(result, undefined);
            compare(UiUtils.openDialogs.length, 0);
        }

        function test_general_dialog_returns_its_value() {
            settle(UiUtils.showCustomGeneralDialog(sheetComponent, window, true));
            tryVerify(() => UiUtils.openDialogs.length === 1, 2000);
            topDialog().finish({ id: 7 });
            tryVerify(() => result !== "pending", 2000);
            compare(result.id, 7);
        }

        // Both confirmations: their texts, each button's answer, and nothing from a tap outside.
        function test_confirmations_answer() {
            const dialogs = [
                { content: undefined, prefix: "cancelDialog", question: "Are you sure you want to cancel?",
                  explanation: "", no: "No", yes: "Yes" },
                { content: "close", prefix: "closeDialog", question: "Are you sure you want to close?",
                  explanation: "All information that was entered for this order will be lost.",
                  no: "No, proceed", yes: "Yes, close" }
            ];
            for (const d of dialogs) {
                for (const [button, expected] of [["Yes", true], ["No", false]]) {
                    settle(UiUtils.showCustomCenteredDialog(window, d.content));
                    tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
                    const panel = topDialog().contentItem;
                    compare(findChild(panel, "confirmationQuestion").text, d.question);
                    const explanation = findChild(panel, "confirmationExplanation");
                    compare(explanation.visible, d.explanation.length > 0);
                    compare(explanation.text, d.explanation);
                    const no = findChild(panel, d.prefix + "No");
                    const yes = findChild(panel, d.prefix + "Yes");
                    compare([no.text, yes.text], [d.no, d.yes]);
                    // Both drop something: "yes" reads as destructive, "no" as the way back.
                    compare([no.buttonColor, yes.buttonColor], ["YELLOW", "RED"]);
                    compare(no.width, yes.width);
                    mouseClick(button === "Yes" ? yes : no);
                    tryVerify(() => result !== "pending", 2000);
                    compare(result, expected, d.prefix + button);
                }
                settle(UiUtils.showCustomCenteredDialog(window, d.content));
                tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
                mouseClick(window, 5, 5);
                tryVerify(() => result !== "pending", 2000);
                compare(result, undefined, d.prefix + " outside");
            }
        }
        // The menu is built when it opens, from the order as it is then and the lines it was
        // opened with; the chosen entry's value is reported once.
        function test_edit_menu_entries_and_choice() {
            payPanelSupport.setUp();
            try {
                const store = payPanelSupport.makeStore("dineIn", { id: 5, status: "Ready" });
                const menu = createTemporaryObject(editComponent, window, { orderStore: store });
                const spy = createTemporaryObject(spyComponent, window, { target: menu, signalName: "selected" });
                const shown = () => {
                    const rows = [];
                    for (const v of [0, 1, 2, 3])
                        if (findChild(menu.panel.contentItem, "editEntry" + v))
                            rows.push(v);
                    return rows;
                };
                mouseClick(menu);
                tryVerify(() => menu.panel.opened, 2000);
                compare(shown(), [1, 2]);
                menu.panel.close();
                tryVerify(() => !menu.panel.visible, 2000);
                // Lines added after opening bring neither print nor cancel.
                payPanelSupport.setOrder(store, { id: 5, status: "Ready", lines: [{ price: 3 }] });
                mouseClick(menu);
                tryVerify(() => menu.panel.opened, 2000);
                compare(shown(), [1, 2]);
                menu.panel.close();
                tryVerify(() => !menu.panel.visible, 2000);

                const saved = payPanelSupport.makeStore("dineIn", { id: 6, status: "Ready", lines: [{ price: 3 }] });
                menu.orderStore = saved;
                mouseClick(menu);
                tryVerify(() => menu.panel.opened, 2000);
                compare(shown(), [0, 1, 2, 3]);
                mouseClick(findChild(menu.panel.contentItem, "editEntry3"));
                tryVerify(() => !menu.panel.visible, 2000);
                compare(spy.count, 1);
                compare(spy.signalArguments[0][0], 3);
            } finally {
                payPanelSupport.tearDown();
            }
        }
    }
}
