import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The quick (counter) screen over the sim: a new order composed and sent with the ready button,
// the ready button's labels and paths on saved orders, the order drop-down, the table control,
// the actions menu and its cancel, the busy page, the dashboard's road to it; with screenshots of a composed order, the
// drop-down, a saved unpaid and a paid order in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }
    Component {
        id: pageComponent
        QuickOrderPage { anchors.fill: parent }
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
        name: "QuickOrderPage"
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
        function quickOrder(spec) {
            const s = spec || {};
            s.status = s.status || "Ready";
            s.readyMode = true;
            return testSupport.addSimPickup(s);
        }
        // Opens the drop-down, scrolls to its entry at index and taps it.
        function choose(drop, key, index) {
            mouseClick(drop);
            const menu = child(drop, "chooseOrderDropMenu");
            tryCompare(menu, "opened", true);
            menu.contentItem.positionViewAtIndex(index, ListView.Contain);
            tryVerify(() => findChild(menu.contentItem, "item_" + key) !== null);
            mouseClick(findChild(menu.contentItem, "item_" + key));
            tryCompare(menu, "visible", false);
        }
        function lastStatusPut() {
            const puts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus");
            return puts.length > 0 ? puts[puts.length - 1] : "";
        }
        function entryKeys(page) {
            return page.pageState.menuEntries().map(e => e.value).join(",");
        }
        function ready(page) {
            return child(page, "readyButton");
        }
        function showsMenu(page) {
            return child(page, "menuLoader").opacity === 1;
        }
        function showsPayment(page) {
            return child(page, "payLoader").opacity === 1;
        }

        function test_a_new_order() {
            const page = open();
            compare(page.store.tabs.map(t => t.type).join(","), "RECEIPT,CUSTOMERS");
            compare(child(page, "chooseOrderDrop").faceText, qsTr("keywords.choose"));
            compare(ready(page).text, qsTr("keywords.ready"));
            verify(ready(page).isDisabled);
            verify(child(page, "noDishes").visible);
            verify(child(page, "menuWidget").visible);
            compare(entryKeys(page), "");
            compare(child(page, "tableButtonText").text, qsTr("newOrderPage.addTable"));
            verify(!child(page, "tableDrops").visible);

            // Both panes follow the tab bar; the customers views are the frame's.
            page.store.setTabActiveIndex("CUSTOMERS");
            compare(child(page, "quickRightSide").currentIndex, 1);
            verify(child(page, "customersList").visible);
            verify(!child(page, "customersListLock").visible);
            page.store.setTabActiveIndex("RECEIPT");

            // Nothing composed: the close button leaves at once.
            mouseClick(child(page, "frameClose"));
            compare(UiUtils.openDialogs.length, 0);
            compare(leftSpy.count, 1);
        }

        function test_leaving_an_unsent_order_with_lines_asks_first() {
            const page = withLine();
            verify(!ready(page).isDisabled);
            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(leftSpy.count, 0);
            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogYes"));
            tryVerify(() => leftSpy.count === 1);
        }

        // Ready on a new order: one create of a quick order and nothing else; the screen stays
        // with the saved order, whose ready button reads "back" and opens its lines again.
        function test_ready_sends_a_new_order_then_edits_and_updates_it() {
            const page = withLine();
            const creates = testSupport.simRequestCount("POST", "/v1/mobile/orders/QuickOrder");
            const statusPuts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length;
            // A refused create: the unexpected-error toast; the order stays unsent with its lines.
            testSupport.refuseSimRequest("POST", "/orders/QuickOrder");
            mouseClick(ready(page));
            tryVerify(() => Toast.visible && Toast.message === qsTr("errors.unexpectedError"), 3000);
            tryVerify(() => !page.store.loadingState.isLoading, 3000);
            compare(page.store.orderId, -1);
            verify(page.pageState.hasLines);

            mouseClick(ready(page));
            tryVerify(() => page.store.orderId > 0, 3000);
            tryVerify(() => !page.store.loadingState.isLoading, 3000);
            compare(testSupport.simRequestCount("POST", "/v1/mobile/orders/QuickOrder"), creates + 2);
            compare(testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length, statusPuts);
            compare(JSON.parse(testSupport.lastSimBody("POST", "/orders/QuickOrder")).orderStatus, "Ready");
            compare(leftSpy.count, 0);

            compare(page.store.orderStatus, "Ready");
            compare(child(page, "chooseOrderDrop").faceText, page.store.orderNumberText);
            verify(/^\d+ - \d+$/.test(page.store.orderNumberText), page.store.orderNumberText);
            compare(ready(page).text, qsTr("keywords.back"));
            tryVerify(() => showsPayment(page));
            verify(child(page, "groupedLines").visible);
            compare(entryKeys(page), "0,1,2,3");

            // Back: the saved lines open for editing, the menu returns.
            mouseClick(ready(page));
            compare(ready(page).text, qsTr("keywords.ready"));
            tryVerify(() => showsMenu(page));
            verify(child(page, "editableLines").visible);
            page.pageState.pickProduct(testSupport.simProduct(4));

            // Ready again: the changes go as an update; still no status step, and no close.
            const patches = testSupport.simRequestTargets("PATCH", "/orders/" + page.store.orderId).length;
            mouseClick(ready(page));
            tryVerify(() => testSupport.simRequestTargets("PATCH", "/orders/" + page.store.orderId).length === patches + 1, 3000);
            tryCompare(ready(page), "text", qsTr("keywords.back"), 3000);
            compare(testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length, statusPuts);
            compare(leftSpy.count, 0);
        }

        function test_a_paid_order_is_handed_out_and_a_new_order_shown() {
            const page = open(quickOrder({paymentStatus: "Paid"}));
            tryVerify(() => showsPayment(page));
            tryCompare(child(page, "paidViewLoader"), "opacity", 1, 3000);
            compare(ready(page).text, qsTr("orderStatus.pickedUp"));
            verify(!child(page, "tableButton").visible);
            verify(!child(page, "kitchenNote").fieldEnabled);
            compare(entryKeys(page), "0,2,3");

            const handedOut = page.store.orderId;
            mouseClick(ready(page));
            tryCompare(page.store, "orderId", -1, 3000);
            tryVerify(() => lastStatusPut().indexOf("orderId=" + handedOut) >= 0, 3000);
            // Picked up and paid: the board completes it.
            verify(lastStatusPut().indexOf("orderStatus=Completed") >= 0, lastStatusPut());
            compare(child(page, "chooseOrderDrop").faceText, qsTr("keywords.choose"));
            tryVerify(() => showsMenu(page));
            compare(leftSpy.count, 0);
        }

        // Paid and handed out from the payment panel: the order completes and the counter goes on
        // with a new order.
        function test_pay_and_hand_out_shows_the_next_order() {
            const order = quickOrder({});
            const id = testSupport.simOrderId(order);
            const page = open(order);
            tryVerify(() => showsPayment(page));
            const both = child(page, "payAndPickupButton");
            tryVerify(() => both.visible && !both.isDisabled, 3000);
            // The buttons stay in view under the two fiscal blocks.
            const inWindow = both.mapToItem(null, 0, both.height);
            verify(inWindow.y <= both.Window.height, "hand-out button below the fold");
            mouseClick(both);
            tryCompare(page.store, "orderId", -1, 3000);
            tryVerify(() => lastStatusPut().indexOf("orderId=" + id) >= 0, 3000);
            verify(lastStatusPut().indexOf("orderStatus=Completed") >= 0, lastStatusPut());
            const paid = testSupport.simRequestTargets("PUT", "/orders/UpdatePaymentStatus");
            verify(paid[paid.length - 1].indexOf("orderId=" + id + "&paymentStatus=Paid") >= 0, paid[paid.length - 1]);
            tryVerify(() => showsMenu(page));
            compare(leftSpy.count, 0);
        }

        // The list: the new-order entry, then the user's own open quick orders, never the one shown.
        function test_the_order_drop_down() {
            const own = testSupport.simOrderId(quickOrder({}));
            const ownPaid = testSupport.simOrderId(quickOrder({paymentStatus: "Paid"}));
            const someoneElses = testSupport.simOrderId(quickOrder({userId: 2}));
            const pickup = testSupport.simOrderId(testSupport.addSimPickup({status: "Ready"}));
            const page = open();
            const drop = child(page, "chooseOrderDrop");
            const keys = () => page.store.orderChoices.map(c => c.isNew ? "new" : c.id);

            compare(keys()[0], "new");
            verify(keys().indexOf(own) > 0);
            verify(keys().indexOf(ownPaid) > 0);
            verify(keys().indexOf(someoneElses) < 0);
            verify(keys().indexOf(pickup) < 0);

            choose(drop, own, keys().indexOf(own));
            compare(page.store.orderId, own);
            // The number as every other screen writes it: "id - daily number".
            verify(drop.faceText.startsWith(own + " - "), drop.faceText);
            compare(drop.faceText, page.store.orderNumberText);
            // Whole on the 1280 px window, not cut short.
            waitForRendering(page);
            verify(!child(drop, "faceText").truncated, drop.faceText + " is cut");
            compare(keys()[0], "new");
            verify(keys().indexOf(own) < 0);
            verify(keys().indexOf(ownPaid) > 0);

            choose(drop, "new", 0);
            compare(page.store.orderId, -1);
            compare(page.store.orderStatus, "None");
            verify(!page.pageState.hasLines);
        }

        // Switching orders shows the chosen order's note and client name, and a new order empty
        // fields; what is typed then is the new order's alone.
        function test_switching_orders_shows_their_note() {
            const id = testSupport.simOrderId(quickOrder({note: "ilma sibulata", clientName: "Mari"}));
            const page = open();
            const drop = child(page, "chooseOrderDrop");
            const keys = () => page.store.orderChoices.map(c => c.isNew ? "new" : c.id);
            const edit = child(child(page, "kitchenNote"), "noteEdit");
            const name = child(page, "clientNameField");

            choose(drop, id, keys().indexOf(id));
            compare(page.store.orderId, id);
            compare(edit.text, "ilma sibulata");
            compare(name.text, "Mari");

            choose(drop, "new", 0);
            compare(page.store.orderId, -1);
            compare(edit.text, "");
            compare(name.text, "");
            compare(page.pageState.note, "");

            page.pageState.pickProduct(testSupport.simProduct(1));
            mouseClick(edit);
            tryVerify(() => edit.activeFocus);
            for (const c of "kiire")
                keyClick(c);
            keyClick(Qt.Key_Backspace);
            compare(edit.text, "kiir");
            compare(page.pageState.note, "kiir");
            compare(JSON.parse(testSupport.simOrderJson(id)).note, "ilma sibulata");
        }

        function test_the_table_control() {
            const page = withLine();
            mouseClick(child(page, "tableButton"));
            verify(page.store.isTableAttached);
            compare(child(page, "tableButtonText").text, qsTr("newOrderPage.removeTable"));
            verify(child(page, "tableDrops").visible);
            compare(child(page, "tableDropDown").faceText, "T1");
            compare(child(page, "guestsDropDown").faceText, "1");
            // Table 1 seats four.
            compare(page.pageState.guestNumbers.join(","), "1,2,3,4");
            page.store.chooseGuestNumber(3);
            compare(child(page, "guestsDropDown").faceText, "3");
            page.store.chooseTable(2);
            compare(child(page, "tableDropDown").faceText, "T2");
            compare(child(page, "guestsDropDown").faceText, "1");
            mouseClick(child(page, "tableButton"));
            verify(!page.store.isTableAttached);
            verify(!child(page, "tableDrops").visible);

            // On a saved order a table edits it: the menu and the editable lines until it goes again.
            const saved = open(quickOrder({}));
            tryVerify(() => showsPayment(saved));
            verify(child(saved, "groupedLines").visible);
            mouseClick(child(saved, "tableButton"));
            verify(saved.store.isEditedTable);
            compare(ready(saved).text, qsTr("keywords.ready"));
            tryVerify(() => showsMenu(saved));
            verify(child(saved, "editableLines").visible);
            mouseClick(child(saved, "tableButton"));
            verify(!saved.store.isEditedTable);
            compare(ready(saved).text, qsTr("keywords.back"));
            tryVerify(() => showsPayment(saved));

            // A paid order at a table shows its table locked, with no button.
            const paid = open(quickOrder({paymentStatus: "Paid", tableId: 4}));
            verify(paid.store.isTableAttached);
            compare(child(paid, "tableDropDown").faceText, "T4");
            compare(child(paid, "guestsDropDown").faceText, "2");
            verify(!child(paid, "tableDropDown").enabled);
            verify(!child(paid, "guestsDropDown").enabled);
            verify(!child(paid, "tableButton").visible);
        }

        // Cancel asks first, then the counter goes on with a new order; the screen stays.
        function test_cancel_shows_a_new_order() {
            const order = quickOrder({});
            const id = testSupport.simOrderId(order);
            const page = open(order);
            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(page.store.orderId, id);

            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogYes"));
            tryCompare(page.store, "orderId", -1, 3000);
            tryVerify(() => lastStatusPut().indexOf("orderId=" + id) >= 0, 3000);
            verify(lastStatusPut().indexOf("orderStatus=Canceled") >= 0, lastStatusPut());
            compare(child(page, "chooseOrderDrop").faceText, qsTr("keywords.choose"));
            compare(leftSpy.count, 0);

            // Split opens the split dialog for a Ready unpaid order.
            const other = open(quickOrder({}));
            other.pageState.chooseMenuEntry(1);
            tryVerify(() => UiUtils.openDialogs.length === 1);
            verify(UiUtils.openDialogs[0].content.store instanceof SplitOrderState);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
        }

        // While a send runs the page takes no input: the close button, the drop-down and the ready
        // button do nothing, and the ready button spins for a new order.
        function test_a_busy_page_ignores_input() {
            const page = withLine();
            testSupport.delaySimRequests("POST", "/orders/QuickOrder", 600, 1);
            mouseClick(ready(page));
            tryVerify(() => page.store.loadingState.isLoading);
            verify(ready(page).isLoading);
            verify(!child(page, "chooseOrderDrop").enabled);
            page.pageState.closeRequested();
            mouseClick(child(page, "frameClose"));
            mouseClick(ready(page));
            wait(50);
            compare(UiUtils.openDialogs.length, 0);
            compare(leftSpy.count, 0);
            tryVerify(() => !page.store.loadingState.isLoading, 3000);
            verify(page.store.orderId > 0);
            verify(child(page, "chooseOrderDrop").enabled);
        }

        // The demo's road: the dashboard's Quick button opens the counter on a new order, and the
        // drop-down offers the demo user's seeded quick orders waiting at Ready.
        function test_the_dashboard_opens_the_counter() {
            testSupport.seedSimOrders();
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            tryVerify(() => findChild(app, "dashboardPage") && findChild(app, "dashboardPage").loading === false, 5000);
            tryVerify(() => findChild(app, "createOrderButton_Quick") !== null, 5000);
            mouseClick(findChild(app, "createOrderButton_Quick"));
            tryCompare(AppRouter, "topRouteName", "QuickOrderRoute", 3000);
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            const page = findChild(app, "quickOrderPage");
            compare(page.store.orderId, -1);
            const choices = page.store.orderChoices.map(c => c.isNew ? "new" : c.id);
            verify(choices.indexOf(123) > 0, choices);
            verify(choices.indexOf(124) > 0, choices);
            // The push has ended: the page lies where it is tapped.
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            mouseClick(child(page, "frameClose"));
            tryCompare(AppRouter, "topRouteName", "DashboardRoute", 3000);
        }

        // The connectivity banner is an overlay: shown over an order screen, it moves no control,
        // so a tap aimed at one lands on it.
        function test_the_connectivity_banner_moves_no_control() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            tryVerify(() => findChild(app, "dashboardPage") && findChild(app, "dashboardPage").loading === false, 5000);
            tryVerify(() => findChild(app, "createOrderButton_Quick") !== null, 5000);
            mouseClick(findChild(app, "createOrderButton_Quick"));
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "quickOrderPage");
            page.pageState.pickProduct(testSupport.simProduct(1));
            const names = ["frameClose", "readyButton", "chooseOrderDrop", "tableButton", "menuWidget"];
            const where = name => {
                const item = child(page, name);
                const at = item.mapToItem(null, 0, 0);
                return Math.round(at.x) + "," + Math.round(at.y) + " " + Math.round(item.width) + "x" + Math.round(item.height);
            };
            wait(50);
            const before = names.map(where);
            const banner = findChild(app, "connectivityBanner");
            banner.offline = true;
            banner.shown = true;
            tryVerify(() => banner.visible && banner.body.opacity === 1, 2000, "the banner shows");
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                tryVerify(() => Theme.isDarkMode === (theme === "dark"));
                wait(350);
                waitForRendering(window);
                compare(names.map(where), before, "no control moved under the banner");
                verify(testSupport.saveScreenshot(window, "quick_order_page_connectivity_banner_" + theme));
            }
            Stores.settings.changeThemeMode("light");
            // The banner shows in the band: it lies over no control, and a tap on the product search
            // below it reaches the field.
            const search = child(page, "menuSearchField");
            const field = search.mapToItem(null, 0, 0, search.width, search.height);
            const shade = banner.body.mapToItem(null, 0, 0, banner.body.width, banner.body.height);
            verify(shade.y >= 0 && shade.y + shade.height <= UiUtils.messageBandHeight, "the banner in the band: " + JSON.stringify(shade));
            verify(field.y >= UiUtils.messageBandHeight, "the search below the band: " + JSON.stringify(field));
            mouseClick(window, field.x + field.width / 2, field.y + field.height / 2);
            tryVerify(() => search.inputItem.activeFocus, 2000, "the tap reached the field");
            keyClick("a");
            tryCompare(search, "text", "a", 2000);
            banner.shown = false;
            tryVerify(() => !banner.visible, 2000);
            compare(names.map(where), before, "nor when it goes");
        }

        // A message on an order screen rests beside its action row and pay switch, never on them:
        // while the order is composed, and on its pay panel once it is sent.
        function test_a_toast_leaves_the_action_row_and_the_pay_switch_free() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            tryVerify(() => findChild(app, "dashboardPage") && findChild(app, "dashboardPage").loading === false, 5000);
            tryVerify(() => findChild(app, "createOrderButton_Quick") !== null, 5000);
            mouseClick(findChild(app, "createOrderButton_Quick"));
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "quickOrderPage");
            page.pageState.pickProduct(testSupport.simProduct(1));
            const band = findChild(app, "toastHost");
            const checkClear = (stage, names) => {
                Toast.show(qsTr("toastMessage.paymentNotKeptDiscountStayed") + " " + stage, "ERROR");
                tryCompare(band, "opened", true, 3000);
                const toast = band.mapToItem(null, 0, 0, band.width, band.height);
                verify(toast.x >= 0 && toast.y + toast.height <= window.height, stage + ": inside the window");
                let looked = 0;
                for (const name of names) {
                    const item = findChild(page, name);
                    if (!item || !item.visible)
                        continue;
                    ++looked;
                    const r = item.mapToItem(null, 0, 0, item.width, item.height);
                    const apart = r.x + r.width <= toast.x || toast.x + toast.width <= r.x ||
                                  r.y + r.height <= toast.y || toast.y + toast.height <= r.y;
                    verify(apart, stage + ": " + name + " " + JSON.stringify(r) + " under the toast " + JSON.stringify(toast));
                }
                verify(looked >= 3, stage + ": the controls were looked at");
                for (const theme of ["light", "dark"]) {
                    Stores.settings.changeThemeMode(theme);
                    tryVerify(() => Theme.isDarkMode === (theme === "dark"));
                    wait(350);
                    verify(testSupport.saveScreenshot(window, "quick_order_page_toast_" + stage + "_" + theme));
                }
                Stores.settings.changeThemeMode("light");
                Toast.close();
                tryVerify(() => !Toast.visible, 3000);
            };
            checkClear("composing", ["frameClose", "readyButton", "chooseOrderDrop", "tableButton", "quickActions"]);
            mouseClick(ready(page));
            tryVerify(() => page.store.orderId > 0, 5000, "sent");
            tryVerify(() => findChild(page, "payTabBar") !== null && findChild(page, "payTabBar").visible, 5000);
            wait(400);
            checkClear("paying", ["frameClose", "quickActions", "payTabBar", "payField_Cash", "payField_Card",
                                  "payButton"]);
        }

        function test_screenshots_in_both_themes() {
            const unpaid = quickOrder({});
            const paid = quickOrder({paymentStatus: "Paid", customerId: 3});
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const page = withLine();
                page.pageState.pickProduct(testSupport.simProduct(4));
                mouseClick(child(page, "tableButton"));
                wait(20);
                verify(testSupport.saveScreenshot(page, "quick_order_page_composing_" + theme));
                mouseClick(child(page, "chooseOrderDrop"));
                wait(350);
                verify(testSupport.saveScreenshot(page, "quick_order_page_drop_down_" + theme));
                page.destroy();
                const unpaidPage = open(unpaid);
                tryCompare(child(unpaidPage, "payLoader"), "opacity", 1, 3000);
                // The order's number whole in the header, in every language.
                const face = child(child(unpaidPage, "chooseOrderDrop"), "faceText");
                verify(!face.truncated, face.text + " is cut");
                verify(testSupport.saveScreenshot(unpaidPage, "quick_order_page_unpaid_" + theme));
                unpaidPage.destroy();
                const paidPage = open(paid);
                tryCompare(child(paidPage, "paidViewLoader"), "opacity", 1, 3000);
                verify(testSupport.saveScreenshot(paidPage, "quick_order_page_paid_" + theme));
                // The customers list of a paid order lies under the lock.
                paidPage.store.setTabActiveIndex("CUSTOMERS");
                tryVerify(() => findChild(paidPage, "customersListLock") !== null
                                && findChild(paidPage, "customersListLock").visible, 3000);
                wait(350);
                verify(testSupport.saveScreenshot(paidPage, "quick_order_page_paid_customers_" + theme));
                paidPage.destroy();
            }
        }
    }
}
