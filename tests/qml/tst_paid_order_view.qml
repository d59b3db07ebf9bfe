import QtQuick
import QtTest
import Quorvel

// A paid order opened with View from the board, at 1280 × 720: a delivery paid by card on another
// device, and a pickup paid first on its own screen and then sent. Neither offers Edit; no control
// changes a line (a product of the menu, a line's quantity or course button, a swipe, a long press),
// and leaving after every try never asks to cancel the order. A delivery paid while its lines were
// being changed closes its cooking-time picker, says why the change cannot be saved and asks to
// discard it on leaving.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }
    ScreenProbe { id: probe }

    TestCase {
        name: "PaidOrderView"
        when: windowShown

        function waitShown(root, name) {
            tryVerify(() => probe.shown(root, name) !== null, 5000, name + " shown");
            return probe.shown(root, name);
        }
        function openBoard() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            waitShown(app, "dashboardPage");
            tryVerify(() => findChild(app, "dashboardPage").loading === false, 5000, "started");
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            waitShown(app, "ordersBoardView");
            tryVerify(() => !Stores.orders.hasLoading, 5000, "the board fetched");
            return app;
        }
        // The card's link, on the board's column that holds the order.
        function viewFromBoard(app, orderId, label) {
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const sections = { NEW: Stores.orders.newOrdersModel, IN_PREPARATION: Stores.orders.inPrepOrdersModel,
                               READY: Stores.orders.readyOrdersModel, DELIVERY: Stores.orders.deliveryOrdersModel };
            let found = false;
            for (const status in sections) {
                const row = sections[status].indexOfOrder(orderId);
                if (row < 0)
                    continue;
                mouseClick(waitShown(app, "boardTab_" + status));
                const list = probe.shown(waitShown(app, "orderColumn_" + status), "orderList");
                list.positionViewAtIndex(row, ListView.Beginning);
                found = true;
                break;
            }
            verify(found, "order " + orderId + " on the board");
            wait(300);
            const card = waitShown(app, "orderCard_" + orderId);
            // A closed card shows its link too; an open one below its lines.
            if (!probe.shown(card, "editLink"))
                mouseClick(card, card.width - 30, 20);
            const link = waitShown(card, "editLink");
            compare(link.contentItem.text, qsTr(label || "keywords.view"));
            mouseClick(link);
        }
        function tapTab(page, index) {
            const tabs = waitShown(page, "frameTabs");
            mouseClick(tabs, tabs.width * (index + 0.5) / 3, tabs.height / 2);
        }
        // What the screen holds of the order's lines and what it costs.
        function linesOf(page) {
            const lines = probe.allShown(page, item => item.objectName.startsWith("line_"))
                               .map(l => l.objectName + " x" + (l.line || l.modelData || {}).quantity);
            return lines.join(", ") + "; " + page.pageState.totalText + " " + page.pageState.totalPrice;
        }
        // Slides the line towards the start, as a finger does, until a delete action would show.
        function swipe(line) {
            const y = 20;
            mousePress(line, line.width * 0.8, y);
            for (let i = 1; i <= 10; ++i)
                mouseMove(line, line.width * 0.8 - line.width * 0.05 * i, y);
            mouseRelease(line, line.width * 0.3, y);
            wait(300);
        }
        // Presses every control of the receipt tab that could change a line; after each the
        // lines, the total and the mode stay as they were.
        function tryEveryControl(page, what) {
            const before = linesOf(page);
            const unchanged = stage => {
                wait(50);
                while (UiUtils.openDialogs.length > 0)
                    UiUtils.openDialogs[0].finish(undefined);
                compare(linesOf(page), before, what + ": " + stage);
                verify(!page.store.isEditingProducts, what + ": " + stage + " starts no edit");
            };
            compare(probe.shown(page, "editLinesButton"), null, what + ": no Edit");
            // A product of the menu.
            const product = probe.allShown(page, item => item.objectName.startsWith("menuProduct_"))[0];
            verify(product, what + ": the menu shows its products");
            mouseClick(product);
            unchanged("a product of the menu");
            // A line's quantity, its course button, its price: none is offered, and a tap on the
            // line, a long press and a swipe change nothing.
            for (const prefix of ["disheQuantityButton", "addGroupButton_", "slideDelete"])
                compare(probe.allShown(page, item => item.objectName.startsWith(prefix)).length, 0,
                        what + ": " + prefix);
            // A hand-priced line's price cell shows the order's status: a tap opens no keypad and
            // says why, as the other controls do.
            for (const price of probe.allShown(page, item => item.objectName === "dishePriceButton")) {
                Toast.clearAll();
                mouseClick(price);
                wait(100);
                compare(UiUtils.openDialogs.length, 0, what + ": the price cell opened a keypad");
                tryVerify(() => Toast.visible && Toast.message.indexOf(qsTr("toastMessage.paidOrderLinesLocked")) >= 0,
                          3000, what + ": the price cell says why: " + Toast.message);
                unchanged("a tap on a price");
            }
            const line = probe.allShown(page, item => item.objectName.startsWith("line_"))[0];
            verify(line, what + ": the lines show");
            mouseClick(line, line.width / 3, 20);
            unchanged("a tap on a line");
            mousePress(line, line.width / 3, 20);
            wait(900);
            mouseRelease(line, line.width / 3, 20);
            unchanged("a long press on a line");
            swipe(line);
            compare(probe.allShown(page, item => item.objectName === "slideDelete").length, 0, what + ": swiped");
            unchanged("a swipe");
        }
        function pay(orderId) {
            const total = JSON.parse(testSupport.simOrderJson(orderId)).totalPrice + 4;
            testSupport.changeSimOrderElsewhere(orderId, "orderPaymentMethods",
                                                [{paymentMethodId: 2, amount: total, fiscalizationEntityId: 1}]);
            testSupport.changeSimOrderElsewhere(orderId, "paymentStatus", "Paid");
        }
        function inBothThemes(name) {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                waitForRendering(window);
                verify(testSupport.saveScreenshot(window, name + "_" + mode), name);
            }
            Stores.settings.changeThemeMode("light");
        }
        // Closing leaves at once: nothing was changed, so nothing is asked, least of all to cancel.
        function closes(page, what) {
            mouseClick(waitShown(page, "frameClose"));
            wait(300);
            for (const d of UiUtils.openDialogs)
                verify(findChild(d.content, "cancelDialogYes") === null, what + ": closing asks to cancel the order");
            compare(UiUtils.openDialogs.length, 0, what + ": closing asks nothing");
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 3000, what + ": left");
        }

        function initTestCase() {
            verify(testSupport.startBackend());
        }
        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        function init() {
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.seedSimOrders();
        }
        function cleanup() {
            Toast.clearAll();
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        // Delivery 125, in the kitchen, paid by card on another device.
        function test_a_delivery_paid_elsewhere() {
            const app = openBoard();
            // Its first line hand-priced, so its price cell shows.
            const lines = JSON.parse(testSupport.simOrderJson(125)).orderProducts;
            lines[0].product.allowManualPrice = true;
            lines[0].product.isManualPrice = true;
            testSupport.changeSimOrderElsewhere(125, "orderProducts", lines);
            pay(125);
            viewFromBoard(app, 125);
            tryVerify(() => AppRouter.topRouteName === "DeliveryOrderRoute", 3000);
            const page = waitShown(app, "deliveryOrderPage");
            tryVerify(() => page.pageState.isPaid, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            tapTab(page, 2);
            tryCompare(page.store, "selectedTab", "RECEIPT", 2000);
            verify(probe.allShown(page, item => item.objectName === "dishePriceButton").length > 0,
                   "the hand-priced line shows its price cell");
            tryEveryControl(page, "delivery");
            inBothThemes("paid_delivery_view");
            closes(page, "delivery");
            compare(testSupport.simRequestCount("PATCH", "/v1/mobile/orders/125"), 0);
        }

        // Delivery 125 being edited (a line swiped away) when the card payment lands from another
        // device: Edit goes, the change is not saved and says why, and closing asks to discard it.
        function test_a_delivery_paid_elsewhere_while_edited() {
            const app = openBoard();
            viewFromBoard(app, 125, "keywords.edit");
            tryVerify(() => AppRouter.topRouteName === "DeliveryOrderRoute", 3000);
            const page = waitShown(app, "deliveryOrderPage");
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            tapTab(page, 2);
            tryCompare(page.store, "selectedTab", "RECEIPT", 2000);
            mouseClick(waitShown(page, "editLinesButton"));
            tryVerify(() => page.store.isEditingProducts, 2000);
            const coffee = waitShown(page, "slidable_3_0");
            swipe(coffee);
            tryVerify(() => coffee.swipe.complete, 2000);
            const remove = waitShown(coffee, "slideDelete");
            const p = remove.mapToItem(window, remove.width / 2, remove.height / 2);
            mouseClick(window, p.x, p.y);
            tryVerify(() => probe.shown(page, "line_3_0") === null, 2000, "the coffee went");

            // Cook opens the picker that would send the change; the payment lands meanwhile.
            mouseClick(waitShown(page, "cookButton"));
            tryCompare(findChild(page, "pickerLoader"), "opacity", 1);
            pay(125);
            tryVerify(() => page.pageState.isPaid, 3000);
            tryVerify(() => !page.store.isCookPressed, 2000, "the picker closes");
            compare(probe.shown(page, "editLinesButton"), null, "no Edit, no Cancel");
            Toast.clearAll();
            mouseClick(waitShown(page, "cookButton"));
            tryVerify(() => Toast.visible && Toast.message.indexOf(qsTr("toastMessage.paidOrderChangeNotSaved")) >= 0,
                      3000, "the change is not saved, and staff are told why");
            // Nothing offers to save it by pressing again.
            compare(Toast.message.indexOf(qsTr("errors.changeNotSaved").split("{}")[0]), -1, Toast.message);
            verify(!page.store.isCookPressed, "no picker under the lock");
            inBothThemes("delivery_paid_while_edited");
            compare(testSupport.simRequestCount("PATCH", "/v1/mobile/orders/125"), 0);

            mouseClick(waitShown(page, "frameClose"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000, "closing asks");
            const question = UiUtils.openDialogs[0].content;
            compare(findChild(question, "cancelDialogYes"), null, "never to cancel the order");
            compare(findChild(question, "confirmationQuestion").text, qsTr("orderInfo.discardChanges"));
            mouseClick(waitShown(question, "discardDialogYes"));
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 3000, "left");
            compare(testSupport.simRequestCount("PATCH", "/v1/mobile/orders/125"), 0);
        }

        // A pickup paid in cash on its pay tab before it was sent, then sent to the kitchen.
        function test_a_pickup_paid_first_and_sent() {
            const app = openBoard();
            mouseClick(waitShown(app, "createOrderButton_PickUp"));
            tryVerify(() => findChild(app, "pickupPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            let page = findChild(app, "pickupPage");
            mouseClick(waitShown(page, "menuProduct_1"));
            mouseClick(waitShown(page, "menuProduct_4"));
            tryVerify(() => page.pageState.hasLines, 2000);
            tapTab(page, 2);
            tryCompare(page.store, "selectedTab", "PAY", 2000);
            const block = probe.allShown(page, item => item.objectName.startsWith("paymentBlock_"))[0];
            const cash = waitShown(block, "payField_Cash");
            cash.textField.inputItem.forceActiveFocus();
            tryVerify(() => cash.textField.inputItem.activeFocus);
            for (const c of "50")
                keyClick(c);
            tryVerify(() => page.store.canPay, 2000);
            mouseClick(waitShown(page, "payButton"));
            tryVerify(() => page.pageState.hasPayments, 3000, "paid before it was sent");
            tapTab(page, 0);
            tryCompare(page.store, "selectedTab", "RECEIPT", 2000);
            mouseClick(waitShown(page, "cookButton"));
            mouseClick(waitShown(waitShown(page, "timePicker"), "pickerConfirm"));
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 5000, "sent");
            const id = testSupport.lastSimOrderId();
            const sent = JSON.parse(testSupport.simOrderJson(id));
            compare(sent.orderStatus, "InPreparation");
            compare(sent.paymentStatus, "Paid");
            tryVerify(() => Stores.orders.inPrepOrdersModel.indexOfOrder(id) >= 0, 5000, "on the board");

            viewFromBoard(app, id);
            tryVerify(() => AppRouter.topRouteName === "PickupRoute", 3000);
            page = waitShown(app, "pickupPage");
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            tryVerify(() => page.store.orderId === id && page.pageState.isPaid, 3000);
            compare(page.store.selectedTab, "RECEIPT");
            tryEveryControl(page, "pickup");
            inBothThemes("paid_first_pickup_view");
            closes(page, "pickup");
            compare(testSupport.simRequestCount("PATCH", "/v1/mobile/orders/" + id), 0);
        }
    }
}
