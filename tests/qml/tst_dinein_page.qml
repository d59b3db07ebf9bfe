import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The dine-in page over the sim: a new order at the first table, an order opened on its pay tab,
// the guest list, the cook lock, a busy page and the locks of a paid order; with screenshots of
// each tab, the picker and a paid order in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    Component {
        id: pageComponent
        DineinOrderPage { anchors.fill: parent }
    }
    Component {
        id: receiptComponent
        DineinReceiptModel {}
    }

    TestCase {
        name: "DineinOrderPage"
        when: windowShown

        property int pops: 0

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
            testSupport.openSimDesk();
            testSupport.loadSimMenu();
            testSupport.seedSimOrders();
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            pops = 0;
        }
        function cleanup() {
            while (UiUtils.openDialogs.length > 0)
                UiUtils.openDialogs[0].finish(undefined);
        }
        function open(order, isPay) {
            const page = createTemporaryObject(pageComponent, window, {
                order: order === undefined ? null : order,
                isPay: isPay === true,
                popAction: () => pops += 1
            });
            verify(page);
            verify(page.store);
            wait(20);
            return page;
        }
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function tapTab(page, index) {
            const tabs = child(page, "frameTabs");
            mouseClick(tabs, tabs.width * (index + 0.5) / 3, tabs.height / 2);
        }
        function dialogButton(name) {
            tryVerify(() => UiUtils.openDialogs.length === 1);
            const dialog = UiUtils.openDialogs[0];
            tryCompare(dialog, "progress", 1);
            return child(dialog.content, name);
        }
        function test_new_order_at_the_first_table() {
            const page = open();
            compare(page.store.orderStatus, "None");
            compare(page.store.tabs.map(t => t.type + ":" + t.status).join(" "),
                    "RECEIPT:InProgress CUSTOMERS:InProgress PAY:Pending");
            compare(child(page, "tableDropDown").faceText, "T1");
            compare(child(page, "guestsDropDown").faceText, "1");
            compare(page.store.guestNumbers, [1, 2, 3, 4]);
            verify(child(page, "noDishes").visible);
            compare(page.pageState.menuEntries().length, 0);

            // Another table: one guest, as many seats as it has.
            page.store.chooseTable(5);
            compare(child(page, "tableDropDown").faceText, "T5");
            compare(page.store.guestNumbers.length, 8);

            // Nothing composed: the close button leaves at once.
            mouseClick(child(page, "frameClose"));
            compare(UiUtils.openDialogs.length, 0);
            compare(pops, 1);
        }

        function test_leaving_a_composed_new_order_asks_first() {
            const page = open();
            const receipt = createTemporaryObject(receiptComponent, page, { store: page.store });
            receipt.pickProduct(testSupport.simProduct(1));
            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(pops, 0);
            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogYes"));
            tryVerify(() => pops === 1);
        }

        function test_attach_names_the_client() {
            const page = open();
            tapTab(page, 1);
            page.pageState.selectCustomer(testSupport.simCustomer(2));
            tryCompare(child(page, "customerDetailsLoader"), "opacity", 1, 3000);
            const details = child(page, "orderCustomerDetails");
            tryVerify(() => details.details.hasCustomer && !page.pageState.customerState.loadingState.isLoading,
                      3000);
            // Nothing is paid: the attach resets no payment and says none.
            compare(page.pageState.attachWarning, "");
            mouseClick(child(details, "attachButton"));
            tryVerify(() => details.details.isAttached, 3000);
            verify(Toast.message !== qsTr("errors.paymentWasReset"));
            tapTab(page, 0);
            const name = child(page, "clientName");
            compare(name.name, "Peeter Puu");
            verify(!name.fieldEnabled);

            tapTab(page, 1);
            mouseClick(child(details, "attachButton"));
            tryVerify(() => !details.details.isAttached, 3000);
            tapTab(page, 0);
            compare(name.name, "");
            verify(name.fieldEnabled);
        }

        function test_opened_on_the_pay_tab() {
            const page = open(testSupport.simOrder(119), true);
            compare(page.store.selectedTab, "PAY");
            verify(child(page, "payPanelHost").visible);
            compare(page.pageState.menuEntries().map(e => e.value), [0, 1, 2, 3]);
            page.pageState.chooseMenuEntry(1);
            tryVerify(() => UiUtils.openDialogs.length === 1);
            verify(UiUtils.openDialogs[0].content.store instanceof SplitOrderState);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tapTab(page, 0);
            compare(page.store.selectedTab, "RECEIPT");
            compare(child(page, "guestsDropDown").faceText, "4");
        }

        function test_cook_lock_and_busy_page() {
            // Locked while the time is chosen, but still editable after the picker's cancel: a new
            // order and a saved one alike show no "cannot be edited".
            for (const order of [undefined, testSupport.simOrder(106)]) {
                const locked = open(order);
                locked.store.isCookPressed = true;
                tryCompare(child(locked, "cookLock"), "opacity", 1);
                verify(!child(child(locked, "cookLock"), "lockMessage").visible, "no message on the cook lock");
                verify(child(locked, "timePicker").visible);
                verify(!locked.pageState.isTabBarEnabled);
                locked.store.isCookPressed = false;
            }
            const page = open(testSupport.simOrder(106));

            page.store.loadingState.startLoading();
            tryVerify(() => page.pageState.isBusy);
            mouseClick(child(page, "frameClose"));
            compare(pops, 0);
            page.store.loadingState.stopLoading();
        }

        function test_paid_order_is_locked() {
            // 106 is unpaid at T3, 126 paid in cash at T2.
            for (const c of [{ id: 106, paid: false, table: "T3" }, { id: 126, paid: true, table: "T2" }]) {
                const page = open(testSupport.simOrder(c.id));
                const what = "order " + c.id;
                const table = child(page, "tableDropDown");
                compare(table.faceText, c.table, what);
                compare(table.enabled, !c.paid, what);
                compare(child(page, "guestsDropDown").enabled, !c.paid, what);
                compare(child(page, "menuLock").visible, c.paid, what);
                compare(child(child(page, "menuLock"), "lockMessage").visible, c.paid, what);
                compare(child(page, "clientName").readOnly, c.paid, what);
                compare(child(page, "kitchenNote").fieldEnabled, !c.paid, what);
                // Only an unpaid order's table chooser opens.
                const menu = child(table, "tableDropDownMenu");
                mouseClick(table);
                wait(50);
                compare(menu.opened, !c.paid, what);
                menu.close();

                tapTab(page, 1);
                compare(child(page, "customersLock").visible, c.paid, what);
                tapTab(page, 2);
                tryCompare(child(page, "paidViewLoader"), "opacity", c.paid ? 1 : 0);
                page.destroy();
            }
            // Taps on the locked menu reach no dish.
            const page = open(testSupport.simOrder(126));
            const total = child(page, "totalText").text;
            const menu = child(page, "dineinRightSide");
            for (const y of [0.2, 0.4, 0.6])
                mouseClick(menu, menu.width / 2, menu.height * y);
            compare(child(page, "totalText").text, total);
            verify(!page.store.isEditingProducts);
        }

        function cookThroughThePicker(page) {
            mouseClick(child(page, "cookButton"));
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            const picker = child(page, "timePicker");
            mouseClick(child(picker, "preset_20"));
            mouseClick(child(picker, "pickerConfirm"));
        }
        function simOrder(id) {
            return JSON.parse(testSupport.simOrderJson(id));
        }
        // What the demo shows of a table: cooked, edited and cooked again, made ready, paid in cash.
        function test_the_demo_road_of_a_table() {
            let page = open();
            const receipt = createTemporaryObject(receiptComponent, window, { store: page.store });
            receipt.pickProduct(testSupport.simProduct(1));
            const before = testSupport.lastSimOrderId();
            cookThroughThePicker(page);
            tryVerify(() => testSupport.lastSimOrderId() !== before, 5000);
            const id = testSupport.lastSimOrderId();
            tryVerify(() => simOrder(id).orderStatus === "InPreparation", 5000);
            let saved = simOrder(id);
            compare(saved.type, "DineIn");
            compare(saved.table.tableId, 1);
            compare(saved.cookingTime, 20);
            page.destroy();

            page = open(testSupport.simOrder(id));
            mouseClick(child(page, "editButton"));
            verify(page.store.isEditingProducts);
            receipt.store = page.store;
            receipt.pickProduct(testSupport.simProduct(2));
            cookThroughThePicker(page);
            tryVerify(() => simOrder(id).orderProducts.length === 2, 5000);
            saved = simOrder(id);
            compare(saved.orderProducts.map(l => l.productId).sort(), [1, 2]);
            compare(saved.cookingTime, 40);
            page.destroy();

            // The ready step goes through the board, which knows the order by now.
            Stores.orders.getAllOrders();
            tryVerify(() => Stores.orders.inPrepOrdersModel.indexOfOrder(id) >= 0, 5000);
            page = open(testSupport.simOrder(id));
            mouseClick(child(page, "cookButton"));
            tryVerify(() => simOrder(id).orderStatus === "Ready", 5000);
            page.destroy();

            page = open(testSupport.simOrder(id), true);
            const cash = child(child(page, "paymentBlock_1"), "payField_Cash");
            const input = cash.textField.inputItem;
            input.forceActiveFocus();
            tryVerify(() => input.activeFocus);
            for (const c of "20")
                keyClick(c);
            tryVerify(() => page.store.canPay);
            mouseClick(child(page, "payButton"));
            tryVerify(() => simOrder(id).paymentStatus === "Paid", 5000);
            saved = simOrder(id);
            compare(saved.orderPaymentMethods.length, 1);
            compare(saved.orderPaymentMethods[0].paymentMethodId, 1);
            compare(saved.change, 1.6);
        }

        // As staff type: the field focused, its text replaced, the focus given back.
        function typeInto(field, text) {
            const input = field.textField ? field.textField.inputItem : field.inputItem;
            input.forceActiveFocus();
            tryVerify(() => input.activeFocus);
            input.selectAll();
            keyClick(Qt.Key_Backspace);
            for (const c of text)
                keyClick(c);
            window.forceActiveFocus();
        }
        function amountDue(page) {
            return Number(page.store.toPayText(2)) + Number(page.store.toPayText(-1));
        }
        // The panel shown first, then the lines edited on RECEIPT: back on PAY the blocks, the
        // amounts due and the discount row are those of the order now, and the server books them.
        function test_the_pay_panel_follows_lines_edited_on_the_receipt_tab() {
            testSupport.seedSimOrders();
            const page = open(testSupport.simOrder(119), true);
            const receipt = createTemporaryObject(receiptComponent, window, { store: page.store });
            verify(child(page, "paymentBlock_2"));
            // A 10 % discount, then a line edit: the row is back to an empty amount.
            mouseClick(child(page, "discountSegment1"));
            typeInto(child(page, "discountField"), "10");
            tapTab(page, 0);
            compare(findChild(page, "payTab"), null, "the panel goes with its tab");
            mouseClick(child(page, "editButton"));
            receipt.pickProduct(testSupport.simProduct(18));
            receipt.changeQuantity(1, 0, 0);
            receipt.changePrice(0, 0, 4);
            tapTab(page, 2);
            const discount = child(page, "discountWidget");
            compare(discount.model.segment, 0);
            compare(child(discount, "discountField").text, "");
            const undiscounted = amountDue(page);
            typeInto(child(discount, "discountField"), "5");
            compare(page.store.isPercent, false);
            fuzzyCompare(amountDue(page), undiscounted - 5, 0.001);

            // Cash of what the block of entity 2 shows as due: nothing to hand back.
            const block = child(page, "paymentBlock_2");
            const due = page.store.toPayText(2);
            verify(child(block, "amountToPay").text.indexOf(due) >= 0, due);
            typeInto(child(block, "payField_Cash"), due);
            compare(child(block, "changeAmount").visible, false);
            // An exact card payment of the other block is taken.
            const other = child(page, "paymentBlock_-1");
            const otherDue = page.store.toPayText(-1);
            typeInto(child(other, "payField_Cash"), "");
            typeInto(child(other, "payField_Card"), otherDue);
            compare(child(other, "changeAmount").visible, false);
            verify(page.store.canPay);
            mouseClick(child(page, "payButton"));
            tryVerify(() => simOrder(119).paymentStatus === "Paid", 5000);
            const saved = simOrder(119);
            const booked = saved.orderPaymentMethods.map(p => p.paymentMethodId + ":"
                                                         + (p.fiscalizationEntityId || -1) + ":"
                                                         + p.amount.toFixed(2)).sort();
            compare(booked, ["1:2:" + due, "2:-1:" + otherDue].sort());
            compare(saved.change || 0, 0);
            testSupport.seedSimOrders();
        }

        function rectIn(item) {
            const p = item.mapToItem(window, 0, 0);
            return Qt.rect(p.x, p.y, item.width, item.height);
        }
        function overlaps(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        }
        // Two blocks, the discount and both buttons of a Ready order: all in the window, in every
        // language, clear of the actions button, each target at least 40 px.
        function test_the_pay_panel_fits_the_window_in_every_language() {
            testSupport.seedSimOrders();
            for (const lang of [["en", "US"], ["et", "EE"], ["ru", "RU"], ["uk", "UA"]]) {
                Translation.setLocale(lang[0], lang[1]);
                const page = open(testSupport.simOrder(119), true);
                waitForRendering(page);
                const what = lang[0];
                const actions = rectIn(child(page, "dineinActions"));
                for (const name of ["payTabButton0", "payTabButton1", "payButton", "payAndPickupButton",
                                    "discountField", "discountSegment0", "discountSegment1"]) {
                    const r = rectIn(child(page, name));
                    verify(r.x >= 0 && r.x + r.width <= window.width, what + " " + name + " across");
                    verify(r.y >= 0 && r.y + r.height <= window.height, what + " " + name + " below the fold");
                    verify(r.height >= 40 && r.width >= 40, what + " " + name + " too small");
                    verify(!overlaps(r, actions), what + " " + name + " under the actions button");
                }
                for (const key of ["2", "-1"]) {
                    const block = child(page, "paymentBlock_" + key);
                    for (const m of ["Cash", "Card", "Bonus"]) {
                        const r = rectIn(child(block, "payField_" + m));
                        verify(r.x + r.width <= window.width - 8, what + " " + m + " cut at the right");
                        verify(r.y + r.height <= window.height, what + " " + m + " below the fold");
                    }
                }
                if (lang[0] === "et" || lang[0] === "ru")
                    verify(testSupport.saveScreenshot(page, "dinein_page_pay_" + lang[0]));
                page.destroy();
            }
            Translation.setLocale("en", "US");
        }

        // Three fiscal blocks: the pay button stays in the window; the blocks scroll above it,
        // laid out in one pass.
        function test_pay_stays_in_view_with_three_fiscal_blocks() {
            failOnWarning(/Polish loop/);
            testSupport.seedSimOrders();
            const page = open(testSupport.simOrder(106), true);
            waitForRendering(page);
            for (const key of ["1", "2", "-1"])
                verify(child(page, "paymentBlock_" + key), "block " + key);
            const r = rectIn(child(page, "payButton"));
            verify(r.y >= 0 && r.y + r.height <= window.height, "pay below the fold");
            verify(r.height >= 40, "pay too small");
            verify(!overlaps(r, rectIn(child(page, "dineinActions"))), "pay under the actions button");
            page.destroy();
        }

        function test_screenshots_in_both_themes() {
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const page = open(testSupport.simOrder(106));
                for (const tab of [0, 1, 2]) {
                    tapTab(page, tab);
                    wait(20);
                    verify(testSupport.saveScreenshot(page, "dinein_page_tab" + tab + "_" + theme));
                }
                tapTab(page, 0);
                page.store.isCookPressed = true;
                tryCompare(child(page, "pickerLoader"), "opacity", 1);
                wait(20);
                verify(testSupport.saveScreenshot(page, "dinein_page_picker_" + theme));
                page.destroy();

                // Courses being edited, long enough to reach the bottom panel: each line's
                // add-course button fades under the panel above its divider.
                const editing = open(testSupport.simOrder(106));
                mouseClick(child(editing, "editButton"));
                const receipt = createTemporaryObject(receiptComponent, window, { store: editing.store });
                for (const id of [1, 2, 3, 4])
                    receipt.pickProduct(testSupport.simProduct(id));
                wait(50);
                verify(testSupport.saveScreenshot(editing, "dinein_page_editing_" + theme));
                editing.destroy();

                const paid = open(testSupport.simOrder(126));
                for (const tab of [0, 1, 2]) {
                    tapTab(paid, tab);
                    wait(tab === 2 ? 350 : 20);
                    verify(testSupport.saveScreenshot(paid, "dinein_page_paid_tab" + tab + "_" + theme));
                }
                paid.destroy();
            }
            Stores.settings.changeThemeMode("light");
        }
    }
}
