import QtQuick
import QtTest
import Quorvel

// The online-order side dialogs opened from the board against the local backend: a New order
// accepted with a cooking time, the edit dialog's menu and its awaited cancel, the payment panel
// of an order taken in the house and a payment that fails over it; with screenshots of the dialogs
// in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "OnlineOrderDialogs"
        when: windowShown

        function collect(item, test, found) {
            if (!item)
                return;
            if (test(item))
                found.push(item);
            const kids = item.children;
            if (!kids)
                return;
            for (let i = 0; i < kids.length; ++i)
                collect(kids[i], test, found);
        }
        function isShown(item) {
            for (let p = item; p; p = p.parent)
                if (!p.visible || p.opacity < 1)
                    return false;
            return true;
        }
        function shown(root, name) {
            const found = [];
            collect(root, item => item.objectName === name, found);
            for (const item of found)
                if (isShown(item))
                    return item;
            return null;
        }
        function waitShown(root, name) {
            tryVerify(() => shown(root, name) !== null, 5000, name + " shown");
            return shown(root, name);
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
        function openBoard() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            waitShown(app, "dashboardPage");
            tryVerify(() => findChild(app, "dashboardPage").loading === false, 5000, "started");
            waitShown(app, "menuPage");
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            waitShown(app, "ordersBoardView");
            tryVerify(() => !Stores.orders.hasLoading, 5000, "the board fetched");
            tryVerify(() => Stores.orders.newOrdersModel.count === 4, 5000);
            return app;
        }
        // The record of a listed order, as the board hands it to its opener.
        function record(model, orderId) {
            const row = model.indexOfOrder(orderId);
            verify(row >= 0, "order " + orderId + " listed");
            return model.data(model.index(row, 0), 262 /* orderRecord */);
        }
        function openDialog(app, order, name) {
            shown(app, "ordersBoardView").openOnlineDialog(order, name);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            return UiUtils.openDialogs[0].content;
        }
        function statusRequests() {
            return testSupport.simRequestCount("PUT", "/v1/mobile/orders/UpdateOrderStatus");
        }

        function initTestCase() {
            verify(testSupport.startBackend());
        }
        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.seedSimOrders();
        }
        function cleanup() {
            testSupport.setClientTimeout(0);
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_accept_places_a_new_order_with_its_cooking_time() {
            const app = openBoard();
            // The card scrolled into its column's view.
            mouseClick(waitShown(app, "boardTab_NEW"));
            const list = shown(waitShown(app, "orderColumn_NEW"), "orderList");
            list.positionViewAtIndex(Stores.orders.newOrdersModel.indexOfOrder(101), ListView.Beginning);
            mouseClick(waitShown(waitShown(app, "orderCard_101"), "acceptButton"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            const sheet = UiUtils.openDialogs[0].content;
            compare(sheet.objectName, "acceptOnlineOrderPage");
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            compare(waitShown(sheet, "orderIdText").text, "101 - 1");
            // A new order wanted as soon as possible says so; no time is set yet.
            compare(waitShown(sheet, "orderForWord").text, qsTr("orderInfo.asap"));
            compare(shown(sheet, "orderForTime"), null);
            verify(waitShown(sheet, "infoKitchenSwitch"));
            compare(shown(sheet, "onlineOrderMenu"), null);
            // The order's dishes stand on the bill above its totals.
            const bill = waitShown(sheet, "infoBill");
            verify(bill.model.rows.filter(r => r.kind === "line").length > 0, "dishes on the bill");
            verify(shown(bill, "paymentTotals"));
            mouseClick(waitShown(sheet, "preset_10"));
            inBothThemes("online_accept_dialog");

            const before = statusRequests();
            mouseClick(waitShown(sheet, "onlineConfirm"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 5000, "the dialog closes once placed");
            compare(statusRequests(), before + 1);
            tryVerify(() => Stores.orders.inPrepOrdersModel.indexOfOrder(101) >= 0, 5000, "cooking");
        }

        // A web-shop delivery whose online payment is not confirmed yet cannot be placed; the
        // reason stands beside the grey button, inside the window.
        function test_1b_an_unconfirmed_online_payment_says_why_it_cannot_be_placed() {
            const app = openBoard();
            const id = testSupport.announceOnlineOrder("Shop", "delivery");
            tryVerify(() => Stores.orders.newOrdersModel.indexOfOrder(id) >= 0, 5000, "the order listed");
            const sheet = openDialog(app, record(Stores.orders.newOrdersModel, id), OnlineOrderDialogs.accept);
            const confirm = waitShown(sheet, "onlineConfirm");
            verify(confirm.isDisabled);
            const reason = waitShown(sheet, "onlineConfirmReason");
            compare(reason.text, qsTr("acceptWidget.paymentNotConfirmed"));
            // Also while the connectivity banner shows in the band above the sheet: it moves nothing.
            let placed = null;
            for (const withBanner of [false, true]) {
                if (withBanner) {
                    const banner = findChild(app, "connectivityBanner");
                    banner.offline = true;
                    banner.shown = true;
                    tryVerify(() => banner.visible, 2000, "the banner shows");
                    waitForRendering(window);
                }
                const box = reason.mapToItem(null, 0, 0, reason.width, reason.height);
                const button = confirm.mapToItem(null, 0, 0, confirm.width, confirm.height);
                verify(button.y >= 0 && button.y + button.height <= window.height,
                       "button from " + button.y + " to " + (button.y + button.height) + ", banner " + withBanner);
                if (placed)
                    compare(button.y, placed.y, "the banner moved the button");
                placed = button;
                verify(box.y >= 0 && box.y + box.height <= window.height, "reason below the fold at " + box.y);
                verify(box.y < button.y + button.height && button.y < box.y + box.height, "reason beside the button");
                verify(box.x + box.width <= button.x, "reason before the button");
                inBothThemes(withBanner ? "online_accept_unconfirmed_payment_banner" : "online_accept_unconfirmed_payment");
            }
        }

        function test_2_edit_menu_and_an_awaited_cancel() {
            const app = openBoard();
            const sheet = openDialog(app, record(Stores.orders.scheduledOrdersModel, 104),
                                     OnlineOrderDialogs.edit);
            compare(sheet.objectName, "editOnlineOrderPage");
            verify(waitShown(sheet, "courierDropDown"));
            inBothThemes("online_edit_dialog");

            const menu = waitShown(sheet, "onlineOrderMenu");
            mouseClick(menu);
            tryVerify(() => menu.entries.length === 3);
            const cancel = waitShown(UiHost.contentItemOf(sheet), "onlineMenuEntry2");
            // A refused cancel leaves the dialog open.
            testSupport.failSimRequest("PUT", "/orders/UpdateOrderStatus");
            mouseClick(cancel);
            tryVerify(() => UiUtils.openDialogs.length === 2, 3000);
            tryCompare(UiUtils.openDialogs[1], "opened", true);
            mouseClick(waitShown(UiUtils.openDialogs[1].content, "cancelDialogYes"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            wait(300);
            compare(UiUtils.openDialogs.length, 1);
            compare(UiUtils.openDialogs[0].content, sheet);

            mouseClick(menu);
            mouseClick(waitShown(UiHost.contentItemOf(sheet), "onlineMenuEntry2"));
            tryVerify(() => UiUtils.openDialogs.length === 2, 3000);
            tryCompare(UiUtils.openDialogs[1], "opened", true);
            mouseClick(waitShown(UiUtils.openDialogs[1].content, "cancelDialogYes"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 5000, "closed once cancelled");
            tryVerify(() => Stores.orders.scheduledOrdersModel.indexOfOrder(104) < 0, 5000);
        }

        function test_3_an_order_taken_in_the_house_shows_the_payment_panel() {
            const app = openBoard();
            const sheet = openDialog(app, record(Stores.orders.inPrepOrdersModel, 106), OnlineOrderDialogs.edit);
            const panel = waitShown(sheet, "onlinePayPanel");
            compare(shown(sheet, "onlineTimePicker"), null);
            // Every amount field lies inside the window.
            const fields = [];
            collect(panel, item => item.objectName.startsWith("payField_") && isShown(item), fields);
            verify(fields.length > 0);
            for (const f of fields) {
                const box = f.mapToItem(null, 0, 0, f.width, f.height);
                verify(box.x >= 0 && box.x + box.width <= window.width,
                       f.objectName + " from " + box.x + " to " + (box.x + box.width));
            }
            inBothThemes("online_edit_dialog_pay");
        }

        // The backend stops answering while Pay runs: the message that the server did not answer
        // and the payment may have been booked shows over the dialog, and so does the banner,
        // which names the silent server, not the internet (the network is up).
        function test_4_a_failed_pay_says_so_over_the_dialog() {
            const app = openBoard();
            const sheet = openDialog(app, record(Stores.orders.inPrepOrdersModel, 106), OnlineOrderDialogs.edit);
            const panel = waitShown(sheet, "onlinePayPanel");
            const cash = shown(panel, "payField_Cash").textField.inputItem;
            // Focused, the field takes what is still to pay.
            cash.forceActiveFocus();
            tryVerify(() => cash.text !== "", 2000);
            window.forceActiveFocus();
            const pay = shown(panel, "payButton");
            tryVerify(() => !pay.isDisabled, 2000);

            // The update is applied, its answer comes after the client stopped waiting.
            testSupport.setClientTimeout(800);
            testSupport.delaySimRequests("PATCH", "/orders/106", 2000, 1);
            // A toast of this press, not one left from before it.
            const toasts = Toast.serial;
            mouseClick(pay);
            verify(pay.isLoading);
            tryVerify(() => Toast.serial > toasts && Toast.visible && Toast.type === "ERROR", 5000);
            compare(Toast.message, qsTr("toastMessage.ofOrder").replace("{}", qsTr("errors.changeOutcomeUnknown"))
                                                        .replace("{}", "106 - 6"));
            compare(UiUtils.openDialogs.length, 1, "the dialog stays");
            // In the band above the dialog's scrim: the toast in its own colour, the banner in red.
            const toast = findChild(app, "toastHost");
            tryVerify(() => toast.opened, 2000);
            const banner = findChild(app, "connectivityBanner");
            tryVerify(() => banner.shown && banner.offline, 2000);
            compare(findChild(banner.body, "connectivityBannerText").text, qsTr("errors.serverSilent"));
            wait(400);
            waitForRendering(window);
            const toastCorner = toast.mapToItem(null, toast.width / 2, 3);
            const toastPixel = testSupport.windowPixel(window, toastCorner.x, toastCorner.y);
            verify(Qt.colorEqual(toastPixel, Toast.backgroundColor), "toast shows " + toastPixel);
            // Red while offline; green once a later request got its answer.
            const bannerBody = banner.body;
            const bannerEdge = bannerBody.mapToItem(null, 8, bannerBody.height / 2);
            const bannerPixel = testSupport.windowPixel(window, bannerEdge.x, bannerEdge.y);
            verify(Qt.colorEqual(bannerPixel, bannerBody.color), "banner shows " + bannerPixel);
            // Both lie in the band: the screens and the open dialog start below it, whatever shows there.
            compare(UiUtils.openDialogs[0].contentItem.mapToItem(null, 0, 0).y, UiUtils.messageBandHeight);
            compare(findChild(app, "navigator").mapToItem(null, 0, 0).y, UiUtils.messageBandHeight);
            verify(testSupport.saveScreenshot(window, "online_edit_dialog_pay_failed"));
        }
    }
}
