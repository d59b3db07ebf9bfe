import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

Item {
    id: window
    width: 900
    height: 900

    // The screens' background, so that both themes' texts show on the screenshots.
    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    Component {
        id: hostComponent
        PayPanelHost { anchors.fill: parent; closesRoute: false }
    }
    Component {
        id: fieldsComponent
        PayFields { width: 600; height: 860; closesRoute: false }
    }
    Component {
        id: totalsComponent
        PaymentDetails { width: 400 }
    }
    Component {
        id: noteComponent
        NoteField { width: 400 }
    }
    Component {
        id: nameComponent
        CustomerNameField { width: 400 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "PayPanel"
        when: windowShown

        readonly property var one: [{price: 25.4}]

        function init() {
            // No message is left from another test.
            Toast.clearAll();
            payPanelSupport.setUp();
        }
        function cleanup() {
            Stores.settings.changeThemeMode("light");
            payPanelSupport.tearDown();
        }
        function store(kind, spec) {
            return payPanelSupport.makeStore(kind, spec);
        }
        function open(component, props) {
            const item = createTemporaryObject(component, window, props);
            verify(item);
            waitForRendering(item);
            return item;
        }
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function panel(kind, spec) {
            const s = store(kind, spec);
            return {store: s, view: open(fieldsComponent, {store: s})};
        }
        function field(view, block, name) {
            return child(child(view, "paymentBlock_" + block), "payField_" + name);
        }
        function text(view, block, name) {
            return field(view, block, name).textField.text;
        }
        function type(fieldWidget, value) {
            const input = fieldWidget.textField.inputItem;
            input.forceActiveFocus();
            tryVerify(() => input.activeFocus);
            input.selectAll();
            keyClick(Qt.Key_Backspace);
            for (const c of value)
                keyClick(c === "." ? Qt.Key_Period : c);
        }
        function leave(view) {
            // Focus goes to the discount field, out of the amount fields.
            child(view, "discountField").inputItem.forceActiveFocus();
        }

        function test_heading_or_tabs_per_instance() {
            const cases = [
                ["dineIn", {id: 5, status: "InPreparation"}, false],
                ["dineIn", {id: 5, status: "InPreparation", platform: "Bolt"}, true],
                ["newOrder", {id: -1}, true],
                ["pickup", {id: 5, status: "Ready", paymentStatus: "Paid"}, true],
                ["quick", {id: 5, status: "Ready", paymentStatus: "Paid"}, false],
                ["quick", {id: -1}, true],
            ];
            for (const [kind, spec, heading] of cases) {
                spec.lines = one;
                const p = panel(kind, spec);
                compare(child(p.view, "payHeading").visible, heading, kind + JSON.stringify(spec));
                compare(child(p.view, "payTabBar").visible, !heading, kind);
                p.view.destroy();
            }
        }

        function test_panel_or_paid_view_per_host() {
            const paid = [{methodId: 2, amount: 25.4}];
            const cases = [
                ["newOrder", {payments: paid}, true],
                ["newOrder", {}, false],
                ["onlineEdit", {paymentStatus: "Paid", status: "Ready", id: 5}, true],
                ["onlineEdit", {payments: paid}, false],
                ["quick", {payments: paid, status: "InPreparation", id: 5}, false],
                ["quick", {payments: paid, status: "Ready", id: 5}, true],
            ];
            for (const [host, spec, paidView] of cases) {
                spec.lines = one;
                const s = store(host === "onlineEdit" ? "newOrder" : host, spec);
                const h = open(hostComponent, {store: s, host: host});
                compare(h.showsPaidView, paidView, host + JSON.stringify(spec));
                tryCompare(child(h, "paidViewLoader"), "opacity", paidView ? 1 : 0);
                h.destroy();
            }
        }

        function test_blocks_by_descending_key_with_headings_and_keys_coming_and_going() {
            const s = store("newOrder", {lines: [{price: 10, entity: 3}, {price: 5}, {price: 7, entity: 7}]});
            const view = open(fieldsComponent, {store: s});
            const seven = child(view, "paymentBlock_7");
            const three = child(view, "paymentBlock_3");
            const other = child(view, "paymentBlock_-1");
            verify(seven.y < three.y && three.y < other.y);
            verify(child(other, "blockHeading").visible);
            compare(child(other, "blockHeadingName").text, "Other");
            compare(payPanelSupport.blockCount(s), 3);
            // Typing in block 7 stays there when block 3 goes away.
            type(field(view, 7, "Cash"), "2");
            payPanelSupport.setOrder(s, {lines: [{price: 5}, {price: 7, entity: 7}]});
            tryVerify(() => payPanelSupport.blockCount(s) === 2);
            compare(text(view, 7, "Cash"), "2");
            payPanelSupport.setOrder(s, {lines: [{price: 5}]});
            wait(0);
            tryVerify(() => !child(child(view, "paymentBlock_-1"), "blockHeading").visible, 1000,
                      "a lone block has no heading");
            // A fresh show empties the set, then the blocks on screen register again.
            view.destroy();
            wait(0);
            const again = open(fieldsComponent, {store: s});
            compare(payPanelSupport.blockCount(s), 1);
            compare(text(again, -1, "Cash"), "5.00");
        }

        function test_typing_refills_the_next_method_and_cash_covers_the_change() {
            const p = panel("newOrder", {lines: one});
            const v = p.view;
            compare(text(v, -1, "Cash"), "25.40");
            type(field(v, -1, "Cash"), "10");
            compare(text(v, -1, "Card"), "15.40");
            type(field(v, -1, "Cash"), "30");
            compare(text(v, -1, "Card"), "");
            verify(child(v, "changeAmount").visible);
            verify(!child(v, "payButton").isDisabled);
            type(field(v, -1, "Cash"), "");
            compare(text(v, -1, "Card"), "25.40");
            type(field(v, -1, "Card"), "30");
            verify(child(v, "payButton").isDisabled, "change only out of cash");
            // An edited, cleared field takes the rest when focused again.
            type(field(v, -1, "Card"), "");
            compare(text(v, -1, "Bonus"), "25.40");
            type(field(v, -1, "Bonus"), "0");
            leave(v);
            field(v, -1, "Card").textField.inputItem.forceActiveFocus();
            tryCompare(field(v, -1, "Card").textField, "text", "25.40");
        }

        function test_amount_due_zero_leaves_fields_empty_and_covered() {
            const p = panel("newOrder", {lines: one, discount: 25.4});
            compare(text(p.view, -1, "Cash"), "");
            compare(child(p.view, "changeAmount").visible, false);
            verify(!child(p.view, "payButton").isDisabled);
        }

        function test_bonus_hint_and_max_error() {
            const p = panel("newOrder", {lines: [{price: 20}], bonus: 10});
            const bonus = field(p.view, -1, "Bonus");
            compare(child(bonus, "bonusHint").text, "Available: 10.0");
            type(bonus, "12");
            compare(bonus.textField.errorText, "Max 10.0");
            verify(child(p.view, "payButton").isDisabled);
            type(bonus, "10");
            compare(bonus.textField.errorText, undefined);
            const zero = panel("newOrder", {lines: [{price: 20}], bonus: 0});
            const readOnly = field(zero.view, -1, "Bonus");
            verify(readOnly.textField.readOnly);
            compare(child(readOnly, "bonusHint").text, "Available: 0.0");
            const quick = panel("quick", {lines: [{price: 20}], bonus: 10});
            verify(!child(field(quick.view, -1, "Bonus"), "bonusHint").visible);
        }

        function test_discount_modes_initial_texts_and_refill() {
            const p = panel("dineIn", {id: 5, status: "InPreparation", lines: [{price: 30}]});
            const d = child(p.view, "discountField");
            compare(d.text, "");
            mouseClick(d.inputItem);
            for (const c of "12.75")
                keyClick(c === "." ? Qt.Key_Period : c);
            compare(payPanelSupport.discount(p.store), 12.75);
            compare(text(p.view, -1, "Cash"), "17.25");
            mouseClick(child(p.view, "discountSegment1"));
            compare(d.text, "12");
            compare(payPanelSupport.discount(p.store), 3.6);
            keyClick(Qt.Key_Period);
            compare(d.text, "12", "percent takes digits only");
            for (const c of "5")
                keyClick(c);
            compare(d.errorText, "Can't be more than 100%");
            verify(child(p.view, "payButton").isDisabled);
            // Dine-in refills from another order's discount.
            payPanelSupport.setOrder(p.store, {id: 6, status: "InPreparation", lines: [{price: 30}], discount: 5});
            mouseClick(child(p.view, "discountSegment0"));
            payPanelSupport.setOrder(p.store, {id: 7, status: "InPreparation", lines: [{price: 30}], discount: 4});
            tryCompare(d, "text", "4.0");
            const online = panel("newOrder", {lines: one, mode: "Online"});
            verify(!child(online.view, "discountWidget").visible);
        }

        function test_buttons_per_instance_and_one_payment_at_a_time() {
            const cases = [
                ["newOrder", "Completed", true], ["dineIn", "PickedUp", true], ["pickup", "Completed", false],
                ["pickup", "Ready", true], ["quick", "InPreparation", true], ["newOrder", "InPreparation", false],
            ];
            for (const [kind, status, offered] of cases) {
                const p = panel(kind, {id: 5, status: status, lines: one});
                compare(child(p.view, "payAndPickupButton").visible, offered, kind + " " + status);
                p.view.destroy();
            }
            const p = panel("newOrder", {id: 5, status: "Ready", lines: one});
            const pay = child(p.view, "payButton");
            const both = child(p.view, "payAndPickupButton");
            payPanelSupport.hold(p.store, true);
            const closes = createTemporaryObject(spyComponent, window, {target: child(p.view, "payTab").model,
                                                                         signalName: "closeRequested"});
            mouseClick(both);
            verify(both.isLoading);
            verify(pay.isDisabled);
            mouseClick(pay);
            mouseClick(both);
            compare(payPanelSupport.payCalls(p.store), 1);
            compare(payPanelSupport.lastCall(p.store).isPickedUp, true);
            payPanelSupport.release(p.store);
            tryVerify(() => !both.isLoading);
            compare(closes.count, 1, "a Ready order closes once");
        }

        function test_a_failing_payment_keeps_the_amounts_and_toasts() {
            const p = panel("newOrder", {id: 5, status: "InPreparation", lines: one});
            type(field(p.view, -1, "Cash"), "30");
            payPanelSupport.fail(p.store, true);
            mouseClick(child(p.view, "payButton"));
            tryVerify(() => !child(p.view, "payButton").isLoading);
            compare(payPanelSupport.paymentCount(p.store), 0);
            compare(text(p.view, -1, "Cash"), "30");
            compare(Toast.type, "ERROR");
            // Named: staff tell which order's payment failed.
            compare(Toast.message, "Unexpected error (order 5 - 0)");
            verify(!child(p.view, "payButton").isDisabled, "another try is possible");
        }

        function test_without_payment_reason_limit_switch_and_close() {
            for (const [kind, limited] of [["newOrder", true], ["pickup", false]]) {
                const p = panel(kind, {id: 5, status: "InPreparation", lines: one});
                mouseClick(child(p.view, "payTabButton1"));
                const tab = child(p.view, "withoutPaymentTab");
                const button = child(tab, "completeWithoutPaymentButton");
                verify(button.isDisabled);
                const reason = child(tab, "reasonField");
                reason.text = "x".repeat(241);
                compare(reason.text.length, limited ? 0 : 241, kind);
                reason.text = "G";
                verify(!button.isDisabled);
                reason.text = "";
                verify(button.isDisabled);
                p.view.destroy();
            }
            const p = panel("newOrder", {id: 5, status: "InPreparation", lines: one});
            const tab = child(p.view, "withoutPaymentTab");
            tab.model.setCustomerReceipt(false);
            compare(payPanelSupport.printsCustomerReceipt(p.store), false);
            compare(JSON.stringify(payPanelSupport.boardPrints()), JSON.stringify([[5, false]]));
            const closes = createTemporaryObject(spyComponent, window, {target: tab.model, signalName: "closeRequested"});
            mouseClick(child(p.view, "payTabButton1"));
            child(tab, "reasonField").text = "Guest left";
            mouseClick(child(tab, "completeWithoutPaymentButton"));
            tryCompare(closes, "count", 1);
            compare(payPanelSupport.lastCall(p.store).reason, "Guest left");
            compare(payPanelSupport.lastCall(p.store).isWithoutPayment, true);
            const quick = panel("quick", {id: 5, status: "InPreparation", lines: one});
            const quickTab = child(quick.view, "withoutPaymentTab");
            child(quickTab, "reasonField").text = "Guest left";
            quickTab.model.complete();
            tryVerify(() => payPanelSupport.orderChanges(quick.store) === 1);
        }

        function test_paid_cards() {
            // Taken in full (25.40): the paid view, not the panel for a rest.
            const s = store("dineIn", {id: 5, status: "Ready", paymentStatus: "Paid", lines: one,
                                       payments: [{methodId: 2, amount: 17.4}, {methodId: 1, amount: 10},
                                                  {methodId: 99, amount: -2}]});
            const h = open(hostComponent, {store: s, host: "dineIn"});
            tryCompare(child(h, "paidViewLoader"), "opacity", 1);
            const list = child(h, "paidCards");
            compare(list.count, 3);
            const names = [], amounts = [], icons = [], columns = [];
            for (let i = 0; i < list.count; ++i) {
                list.currentIndex = i;
                names.push(findChild(list.currentItem, "paidCardName").text);
                const amount = findChild(list.currentItem, "paidCardAmount");
                amounts.push(amount.text);
                columns.push(amount.mapToItem(list, 0, 0).x);
                icons.push(findChild(list.currentItem, "paidCardIcon").asset);
            }
            compare(names, ["Card", "Cash", ""]);
            compare(amounts, ["17.40", "10.00", "-2.00"]);
            compare(icons, ["assets/icons/cards.png", "assets/icons/cash.png", "assets/icons/custom.png"]);
            // The amounts stand in one column, however wide each is.
            compare(new Set(columns).size, 1, "amounts at " + columns);
        }

        function test_quick_note_and_client_name_fields() {
            const note = open(noteComponent, {note: "No onions"});
            const edit = child(note, "noteEdit");
            compare(edit.text, "No onions");
            const typed = [];
            note.changed.connect(t => typed.push(t));
            edit.cursorPosition = 2;
            edit.insert(2, "!");
            compare(typed, ["No! onions"]);
            // The store's echo of what was typed leaves the field and its cursor as they are.
            note.note = "No! onions";
            compare(edit.text, "No! onions", "typing does not reload");
            compare(edit.cursorPosition, 3);
            // Another order's note replaces the text.
            note.note = "";
            compare(edit.text, "");
            edit.text = "y".repeat(241);
            compare(edit.text, "");
            const name = open(nameComponent, {name: "Mari", firstKey: 5});
            compare(name.text, "Mari");
            compare(name.maxLength, 64);
            name.inputItem.cursorPosition = 1;
            name.name = "MXari";
            compare(name.text, "MXari");
            compare(name.inputItem.cursorPosition, 5);
            name.fieldEnabled = false;
            verify(!name.enabled);
        }

        // 10 % over two fiscal blocks, one of them with a hand-priced dish: each block is
        // pre-filled with its own amount due; then a bonus filled in over the balance says why
        // paying is held back.
        function test_discount_over_two_blocks_and_a_bonus_over_the_balance() {
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const p = panel("pickup", {id: 5, status: "Ready", bonus: 5, lines: [
                    {price: 9.5, entity: 1}, {price: 16.5, entity: 1}, {price: 3.9, manual: 4.5, entity: 1},
                    {price: 3.6, entity: 2}, {price: 2.5, entity: 2}]});
                mouseClick(child(p.view, "discountSegment1"));
                mouseClick(child(p.view, "discountField").inputItem);
                keyClick("1");
                keyClick("0");
                compare(text(p.view, 1, "Cash"), "27.90");
                compare(text(p.view, 2, "Cash"), "5.49");
                verify(!child(child(p.view, "paymentBlock_1"), "changeAmount").visible);
                verify(!child(p.view, "payButton").isDisabled);

                type(field(p.view, 2, "Cash"), "");
                type(field(p.view, 2, "Card"), "0");
                leave(p.view);
                tryCompare(field(p.view, 2, "Bonus").textField, "text", "5.49");
                compare(field(p.view, 2, "Bonus").textField.errorText, "Max 5.0");
                verify(child(p.view, "payButton").isDisabled);
                waitForRendering(p.view);
                verify(testSupport.saveScreenshot(p.view, "pay_tab_discount_blocks_" + theme));
                p.view.destroy();
            }
        }

        function test_screenshots_in_both_themes() {
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const p = panel("dineIn", {id: 5, status: "Ready", lines: [{price: 12.5, entity: 3}, {price: 7}]});
                // The amount fields of both blocks in place.
                tryVerify(() => field(p.view, 3, "Cash").textField.width > 0 && field(p.view, -1, "Bonus").y > 0);
                wait(50);
                waitForRendering(p.view);
                verify(testSupport.saveScreenshot(p.view, "pay_tab_" + theme));
                mouseClick(child(p.view, "payTabButton1"));
                wait(50);
                waitForRendering(p.view);
                verify(testSupport.saveScreenshot(p.view, "without_payment_tab_" + theme));
                p.view.destroy();
                const s = store("newOrder", {id: 5, status: "Ready", paymentStatus: "Paid", lines: one,
                                             payments: [{methodId: 1, amount: 20}, {methodId: 2, amount: 5.4}]});
                const h = open(hostComponent, {store: s, host: "newOrder"});
                tryCompare(child(h, "paidViewLoader"), "opacity", 1);
                waitForRendering(h);
                verify(testSupport.saveScreenshot(h, "paid_view_" + theme));
                h.destroy();
            }
        }
    }
}
