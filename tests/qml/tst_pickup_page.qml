import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The pickup screen over the sim: the order-screen frame (tabs, panes, customers tab), the
// receipt tab's cook road through the cooking-time picker, leaving, the actions menu, the locks
// of a paid order; with screenshots of each tab, the picker and a paid order in both themes.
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
        PickupPage { anchors.fill: parent }
    }
    SignalSpy {
        id: leftSpy
        signalName: "left"
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "PickupPage"
        when: windowShown

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
            testSupport.openSimDesk();
            testSupport.loadSimMenu();
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }
        function cleanup() {
            while (UiUtils.openDialogs.length > 0)
                UiUtils.openDialogs[0].finish(undefined);
        }
        function open(order) {
            const page = createTemporaryObject(pageComponent, window, {order: order === undefined ? null : order});
            verify(page);
            verify(page.store);
            leftSpy.clear();
            leftSpy.target = page.pageState;
            wait(20);
            return page;
        }
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function statuses(page) {
            return page.store.tabs.map(t => t.type + ":" + t.status).join(" ");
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
        function withLine() {
            const page = open();
            page.pageState.pickProduct(testSupport.simProduct(1));
            verify(page.pageState.hasLines);
            return page;
        }

        function test_frame_of_a_new_order() {
            const page = open();
            compare(page.store.orderStatus, "None");
            compare(statuses(page), "RECEIPT:InProgress CUSTOMERS:InProgress PAY:Pending");
            verify(child(page, "noDishes").visible);
            verify(child(page, "cookButton").isDisabled);
            verify(child(page, "menuWidget").visible);
            compare(page.pageState.menuEntries().length, 0);
            // With nothing to offer, the actions button is not shown: it would open nothing.
            verify(!child(page, "pickupActions").visible, "an actions button with no entry");

            // Both panes follow the one tab choice; the views stay the ones made first.
            const receipt = child(page, "leftView_RECEIPT").item;
            tapTab(page, 1);
            compare(page.store.selectedTab, "CUSTOMERS");
            compare(child(page, "leftViews").currentIndex, 1);
            compare(child(page, "pickupRightSide").currentIndex, 1);
            verify(child(page, "customersList").visible);
            // The add button of the list brings the empty form.
            page.pageState.customerState.showAddForm();
            tryCompare(child(page, "customerFormLoader"), "opacity", 1);
            verify(!child(page, "customersLock").visible);
            tapTab(page, 2);
            compare(child(page, "pickupRightSide").currentIndex, 2);
            verify(child(page, "payPanelHost").visible);
            verify(child(page, "paymentLeftTab").visible);
            tapTab(page, 0);
            compare(child(page, "leftView_RECEIPT").item, receipt);

            // Nothing composed: the close button leaves at once.
            mouseClick(child(page, "frameClose"));
            compare(UiUtils.openDialogs.length, 0);
            compare(leftSpy.count, 1);
        }

        function test_leaving_an_unsent_order_with_lines_asks_first() {
            const page = withLine();
            verify(!child(page, "cookButton").isDisabled);
            compare(child(page, "cookButton").text, qsTr("orderStatus.cook"));
            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(leftSpy.count, 0);

            // Busy: the close button does nothing.
            page.store.loadingState.startLoading();
            mouseClick(child(page, "frameClose"));
            wait(50);
            compare(UiUtils.openDialogs.length, 0);
            page.store.loadingState.stopLoading();

            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogYes"));
            tryVerify(() => leftSpy.count === 1);
        }

        function test_the_picker_sends_the_new_order_once_and_keeps_its_choice() {
            const page = withLine();
            const posts = testSupport.simRequestTargets("POST", "/orders").length;
            mouseClick(child(page, "cookButton"));
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            const picker = child(page, "timePicker");
            compare(child(picker, "pickerHeader").text, qsTr("keywords.in").replace("{}", qsTr("orderType.pickUp")));
            verify(!child(picker, "woltNote").visible);
            compare(child(picker, "presetGrid").children.length - 1, 12);
            mouseClick(child(picker, "preset_20"));
            compare(page.store.cookingTimeChoice.minutes, 20);

            // Cancel closes the picker; the choice stays in the store.
            mouseClick(child(picker, "pickerCancel"));
            tryCompare(child(page, "menuLoader"), "opacity", 1);
            mouseClick(child(page, "cookButton"));
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            compare(page.store.cookingTimeChoice.selectedMinute, 20);

            // A refused create: the unexpected-error toast, the picker stays, the busy flag ends.
            testSupport.refuseSimRequest("POST", "/orders");
            mouseClick(child(child(page, "timePicker"), "pickerConfirm"));
            tryVerify(() => Toast.visible && Toast.message === qsTr("errors.unexpectedError"), 3000);
            tryVerify(() => !page.store.loadingState.isLoading, 3000);
            verify(page.store.isCookPressed);
            compare(leftSpy.count, 0);

            mouseClick(child(child(page, "timePicker"), "pickerConfirm"));
            tryVerify(() => leftSpy.count === 1, 5000);
            const created = testSupport.simRequestTargets("POST", "/orders");
            compare(created.length, posts + 2);
            compare(JSON.parse(testSupport.lastSimBody("POST", "/orders")).cookingTime, 20);
            wait(50);
            compare(leftSpy.count, 1);
        }

        // Key by key, with Backspace: the field and the store hold what was typed, and the order the
        // kitchen receipt is printed from carries it.
        function test_the_kitchen_note_takes_what_is_typed() {
            const page = withLine();
            const field = child(page, "kitchenNote");
            const edit = child(field, "noteEdit");
            mouseClick(edit);
            tryVerify(() => edit.activeFocus);
            for (const c of "abcdef")
                keyClick(c);
            compare(edit.text, "abcdef");
            compare(page.pageState.note, "abcdef");
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_Backspace);
            keyClick("x");
            compare(edit.text, "abcdx");
            compare(page.pageState.note, "abcdx");
            compare(edit.cursorPosition, 5);

            mouseClick(child(page, "cookButton"));
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            mouseClick(child(child(page, "timePicker"), "preset_20"));
            mouseClick(child(child(page, "timePicker"), "pickerConfirm"));
            tryVerify(() => leftSpy.count === 1, 5000);
            compare(JSON.parse(testSupport.lastSimBody("POST", "/orders")).note, "abcdx");
            compare(JSON.parse(testSupport.simOrderJson(testSupport.lastSimOrderId())).note, "abcdx");
        }

        // A note and a client name typed and not yet sent stay in their fields when another
        // terminal changes the order, and the next send carries them with the other terminal's change.
        function test_typed_fields_survive_a_change_made_elsewhere() {
            const order = testSupport.addSimPickup({status: "InPreparation"});
            const id = testSupport.simOrderId(order);
            const page = open(order);
            const edit = child(child(page, "kitchenNote"), "noteEdit");
            mouseClick(edit);
            tryVerify(() => edit.activeFocus);
            for (const c of "no onions")
                keyClick(c);
            const name = child(page, "clientNameField");
            mouseClick(name);
            for (const c of "Mari")
                keyClick(c);

            // Ten more minutes to cook, set elsewhere: the board's copy is taken at once.
            testSupport.changeSimOrderElsewhere(id, "cookingTime", 30);
            compare(edit.text, "no onions");
            compare(page.pageState.note, "no onions");
            compare(name.text, "Mari");

            // The next send: the cooking-time picker's confirm with 20 minutes more.
            page.store.cookingTimeChoice.choosePreset(20);
            page.store.runConfirm(0);
            tryVerify(() => leftSpy.count === 1, 5000);
            const saved = JSON.parse(testSupport.simOrderJson(id));
            compare(saved.note, "no onions");
            compare(saved.clientName, "Mari");
            // The picker adds its 20 minutes to the 30 set elsewhere.
            compare(saved.cookingTime, 50);
        }

        function test_customer_details_attach_and_detach() {
            const page = open();
            tapTab(page, 1);
            page.pageState.selectCustomer(testSupport.simCustomer(2));
            tryCompare(child(page, "customerDetailsLoader"), "opacity", 1, 3000);
            const details = child(page, "orderCustomerDetails");
            tryVerify(() => details.details.hasCustomer && !page.pageState.customerState.loadingState.isLoading, 3000);
            verify(child(details, "editLink").visible);
            compare(child(details, "attachButton").text, qsTr("keywords.attach"));
            compare(child(details, "attachButton").buttonColor, "BLUE");

            // Nothing is paid: the attach resets no payment and says none.
            compare(page.pageState.attachWarning, "");
            mouseClick(child(details, "attachButton"));
            tryVerify(() => details.details.isAttached, 3000);
            verify(!child(details, "editLink").visible);
            compare(child(details, "attachButton").text, qsTr("keywords.detach"));
            compare(child(details, "attachButton").buttonColor, "RED");
            compare(statuses(page), "RECEIPT:InProgress CUSTOMERS:Done PAY:InProgress");

            mouseClick(child(details, "attachButton"));
            tryVerify(() => !details.details.isAttached, 3000);
            compare(page.pageState.customerId, undefined);

            // The edit link brings the form back with that customer.
            mouseClick(child(details, "editLink"));
            tryCompare(child(page, "customerFormLoader"), "opacity", 1, 3000);
        }

        function test_saved_order_menu_and_cook_step() {
            const order = testSupport.addSimPickup({status: "InPreparation"});
            const page = open(order);
            compare(page.pageState.menuEntries().map(e => e.value).join(","), "0,2,3");
            verify(child(page, "pickupActions").visible, "a saved order offers its actions");
            compare(child(page, "cookButton").text, qsTr("keywords.ready"));
            const puts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length;
            mouseClick(child(page, "cookButton"));
            tryCompare(page.store, "orderStatus", "Ready", 3000);
            tryVerify(() => testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length === puts + 1, 3000);
            // Ready and unpaid: split is offered, and the button opens the payment tab.
            compare(page.pageState.menuEntries().map(e => e.value).join(","), "0,1,2,3");
            page.pageState.chooseMenuEntry(1);
            tryVerify(() => UiUtils.openDialogs.length === 1);
            verify(UiUtils.openDialogs[0].content.store instanceof SplitOrderState);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(child(page, "cookButton").text, qsTr("orderStatus.pay"));
            mouseClick(child(page, "cookButton"));
            compare(page.store.selectedTab, "PAY");
            compare(testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length, puts + 1);
        }

        function test_a_refused_cancel_keeps_the_screen() {
            const page = open(testSupport.addSimPickup({status: "InPreparation"}));
            testSupport.failSimRequest("PUT", "/orders/UpdateOrderStatus");
            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogYes"));
            tryVerify(() => Toast.visible && Toast.message.startsWith(qsTr("errors.unexpectedError")), 3000);
            verify(Toast.message.indexOf("(order " + page.store.orderId) > 0, "names the order: " + Toast.message);
            tryVerify(() => !page.store.loadingState.isLoading, 3000);
            compare(leftSpy.count, 0);

            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogYes"));
            tryVerify(() => leftSpy.count === 1, 3000);
            const puts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus");
            verify(puts[puts.length - 1].indexOf("orderStatus=Canceled") >= 0, puts[puts.length - 1]);
        }

        // An order handed to another employee is no longer this screen's: it closes.
        function test_reassign_closes_the_page() {
            const page = open(testSupport.addSimPickup({status: "InPreparation"}));
            page.pageState.chooseMenuEntry(2);
            tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 3000);
            const dialog = UiUtils.openDialogs[0].contentItem;
            tryVerify(() => findChild(dialog, "employee3") !== null, 3000, "employees loaded");
            mouseClick(findChild(dialog, "employee3"));
            mouseClick(child(dialog, "reassignAssign"));
            tryVerify(() => leftSpy.count === 1, 3000);
            compare(testSupport.simRequestTargets("PUT", "/orders/ReassignOrder").length > 0, true);
        }

        // Bolt cancels its own orders: the menu offers no cancel, the rest stays.
        function test_a_bolt_order_offers_no_cancel() {
            const page = open(testSupport.addSimPickup({status: "InPreparation", platformType: "Bolt"}));
            compare(page.pageState.menuEntries().map(e => e.value).join(","), "0,2");
        }

        // The kitchen switch turns the order's kitchen receipt off and on again.
        function test_the_kitchen_switch() {
            const page = open(testSupport.addSimPickup({status: "InPreparation"}));
            const kitchen = child(page, "kitchenPrintSwitch");
            verify(page.pageState.kitchenPrint);
            compare(kitchen.value, true);
            mouseClick(kitchen, kitchen.width - 10, kitchen.height / 2);
            tryCompare(page.pageState, "kitchenPrint", false);
            compare(kitchen.value, false);
            mouseClick(kitchen, kitchen.width - 10, kitchen.height / 2);
            tryCompare(page.pageState, "kitchenPrint", true);
        }

        // A split comes before payment: a pickup carrying a line of money taken is not split, the
        // refusal says why, the payment stays and no dialog opens.
        function test_a_split_over_money_taken_is_refused() {
            const id = testSupport.simOrderId(testSupport.addSimPickup({status: "Ready"}));
            testSupport.changeSimOrderElsewhere(id, "orderPaymentMethods", [{paymentMethodId: 1, amount: 5.0}]);
            const page = open(testSupport.simOrder(id));
            verify(page.pageState.hasPayments);
            page.pageState.chooseMenuEntry(1);
            const refusal = qsTr("errors.splitAfterPayment").split("{}")[0];
            tryVerify(() => Toast.visible && Toast.message.indexOf(refusal) === 0, 3000);
            verify(page.pageState.hasPayments);
            wait(100);
            compare(UiUtils.openDialogs.length, 0);
        }

        function test_a_paid_ready_order_is_locked() {
            const page = open(testSupport.addSimPickup({status: "Ready", paymentStatus: "Paid", customerId: 3}));
            verify(page.pageState.isPaid);
            verify(!page.pageState.isTabBarEnabled);
            verify(child(page, "receiptLock").visible);
            verify(!child(page, "kitchenNote").fieldEnabled);
            verify(!child(page, "clientNameField").fieldEnabled);
            compare(page.pageState.menuEntries().map(e => e.value).join(","), "0,2,3");
            tapTab(page, 2);
            compare(page.store.selectedTab, "RECEIPT");
            page.store.setTabActiveIndex("CUSTOMERS");
            verify(child(page, "customersLock").visible);
            page.store.setTabActiveIndex("PAY");
            tryCompare(child(page, "paidViewLoader"), "opacity", 1, 3000);
        }

        // A Ready order booked Paid but short of what it costs keeps its tabs: Pay is its way on.
        function test_a_ready_order_short_of_its_money_keeps_its_tabs() {
            const id = testSupport.simOrderId(testSupport.addSimPickup({status: "Ready", paymentStatus: "Paid"}));
            testSupport.changeSimOrderElsewhere(id, "orderPaymentMethods", [{paymentMethodId: 1, amount: 1.0}]);
            const page = open(testSupport.simOrder(id));
            verify(page.pageState.isPaid);
            verify(page.pageState.isTabBarEnabled);
            tapTab(page, 2);
            tryCompare(page.store, "selectedTab", "PAY", 2000);
            tapTab(page, 1);
            tryCompare(page.store, "selectedTab", "CUSTOMERS", 2000);
        }

        // Ready arrives from another device while the pay tab is open: Pay stays where it was and
        // "Pay and picked up" comes beside it, so a tap aimed at Pay never hands the order out.
        function test_ready_from_elsewhere_leaves_pay_where_it_was() {
            const order = testSupport.addSimPickup({status: "InPreparation"});
            const id = testSupport.simOrderId(order);
            const page = open(order);
            tapTab(page, 2);
            tryCompare(page.store, "selectedTab", "PAY", 2000);
            const pay = child(page, "payButton");
            tryVerify(() => pay.visible && pay.width > 0, 3000);
            wait(400);
            const where = item => item.mapToItem(null, 0, 0, item.width, item.height);
            const before = where(pay);
            testSupport.changeSimOrderElsewhere(id, "orderStatus", "Ready");
            const both = child(page, "payAndPickupButton");
            tryVerify(() => both.visible, 3000, "the other device's Ready reached the screen");
            wait(100);
            compare(JSON.stringify(where(pay)), JSON.stringify(before), "Pay kept its place");
            const other = where(both);
            verify(other.x + other.width <= before.x || before.x + before.width <= other.x,
                   "pay and picked up " + JSON.stringify(other) + " came where Pay was " + JSON.stringify(before));
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                wait(350);
                verify(testSupport.saveScreenshot(window, "pickup_page_ready_from_elsewhere_" + theme));
            }
            Stores.settings.changeThemeMode("light");
        }

        // A bill longer than the pane scrolls; the employee below it stays whole in view.
        function test_a_long_bill_keeps_the_employee_in_view() {
            const page = open(testSupport.addSimPickup({status: "Ready", extraLines: 14, namedEmployee: true}));
            tapTab(page, 2);
            const paper = child(child(page, "paymentLeftTab"), "checkPaper");
            const employee = child(paper, "checkEmployee");
            tryVerify(() => employee.visible);
            const box = employee.mapToItem(paper, 0, 0, employee.width, employee.height);
            verify(box.y >= 0 && box.y + box.height <= paper.height, "employee from " + box.y + " to "
                   + (box.y + box.height) + " in a bill " + paper.height + " high");
            const pane = paper.mapToItem(null, 0, 0, paper.width, paper.height);
            verify(pane.y + pane.height <= window.height, "the bill ends at " + (pane.y + pane.height));
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                wait(350);
                verify(testSupport.saveScreenshot(page, "pickup_page_long_bill_pay_" + theme));
            }
            Stores.settings.changeThemeMode("light");
        }

        function test_screenshots_in_both_themes() {
            const paid = testSupport.addSimPickup({status: "Ready", paymentStatus: "Paid", customerId: 3});
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const page = withLine();
                for (const tab of [0, 1, 2]) {
                    tapTab(page, tab);
                    wait(20);
                    verify(testSupport.saveScreenshot(page, "pickup_page_tab" + tab + "_" + theme));
                }
                tapTab(page, 0);
                mouseClick(child(page, "cookButton"));
                tryCompare(child(page, "pickerLoader"), "opacity", 1);
                wait(20);
                verify(testSupport.saveScreenshot(page, "pickup_page_picker_" + theme));
                page.destroy();
                const paidPage = open(paid);
                wait(20);
                verify(testSupport.saveScreenshot(paidPage, "pickup_page_paid_" + theme));
                paidPage.store.setTabActiveIndex("PAY");
                tryCompare(child(paidPage, "paidViewLoader"), "opacity", 1, 3000);
                verify(testSupport.saveScreenshot(paidPage, "pickup_page_paid_pay_" + theme));
                paidPage.destroy();
            }
        }
    }
}
