import QtQuick
import QtTest
import Quorvel

// The dialogs and the PIN screen in the 656 px left under the message band at 1280 × 720, in
// Estonian and Russian with the longest message in the band: the split dialog, the online order's
// side sheet, a history entry's details, the cash operation sheet and the PIN step. Nothing lies
// under the band; content that does not fit scrolls above the action; each main action and close
// stays whole in view, at least 40 px tall, and a tap reaches it. Screenshots in both themes.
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
        name: "BandFitDialogs"
        when: windowShown

        function waitShown(root, name) {
            tryVerify(() => probe.shown(root, name) !== null, 5000, name + " shown");
            return probe.shown(root, name);
        }
        function band() {
            return findChild(window, "toastHost");
        }
        function topDialog() {
            tryVerify(() => UiUtils.openDialogs.length > 0, 3000);
            const host = UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
            tryCompare(host, "opened", true);
            // Slid and scaled in.
            tryCompare(host, "progress", 1, 3000);
            return host;
        }
        // The longest message there is: a printer back with its slips to print, one behind it.
        function raiseLongest() {
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "1 234.50 €", "1 199.90 €", "34.60 €"]);
            testSupport.raisePrinterBack("Köögi printer 192.168.100.200", 12, ["101 - 11", "102 - 12", "103 - 13"],
                                         ["104 - 14", "105 - 15"]);
            tryVerify(() => band().opened && probe.shown(band().contentItem, "toastAction"), 3000);
            compare(probe.rect(band()).height, UiUtils.messageBandHeight);
        }
        // The whole window below the band: no control, word or picture above it; each named control
        // whole in view, 40 px tall at least and reached by a tap; every list or form that holds
        // more than its height scrolls, and the named controls stay out of it unless the whole
        // page scrolls. Returns the free height, the room left below the lowest named control and
        // how many lists hold more than their height.
        function fits(root, names, stage, pageScrolls) {
            let lowest = 0;
            let scrolled = 0;
            const top = UiUtils.messageBandHeight;
            const seen = probe.controlsAbove([findChild(window, "navigator"), UiHost.popupLayerOf(window.parent)], top);
            compare(seen.above.join("; "), "", stage + ": under the band");
            verify(seen.looked >= 5, stage + ": controls looked at " + seen.looked);
            // Nor any word or picture of it.
            for (const item of probe.allShown(root, item => ("text" in item && "font" in item)
                                                            || ("source" in item && "status" in item))) {
                const r = probe.seenRect(item);
                if (r.width > 0 && r.height > 0)
                    verify(r.y >= top - 0.5, stage + ": " + item + " " + JSON.stringify(r) + " under the band");
            }
            for (const name of names) {
                const control = waitShown(root, name);
                const r = probe.rect(control);
                verify(r.y >= top - 0.5 && r.y + r.height <= window.height + 0.5,
                       stage + ": " + name + " " + JSON.stringify(r) + " out of view");
                const seenPart = probe.seenRect(control);
                verify(Math.abs(seenPart.width - r.width) < 0.5 && Math.abs(seenPart.height - r.height) < 0.5,
                       stage + ": " + name + " " + JSON.stringify(r) + " is cut to " + JSON.stringify(seenPart));
                verify(r.height >= 40, stage + ": " + name + " " + r.height + " px tall");
                lowest = Math.max(lowest, r.y + r.height);
                const missed = probe.missedTap(window.parent, control);
                verify(missed === null, stage + ": " + missed);
            }
            for (const list of probe.allShown(root, item => "contentHeight" in item && "flickableDirection" in item)) {
                if (list.contentHeight <= list.height + 0.5)
                    continue;
                ++scrolled;
                verify(list.interactive, stage + ": " + list + " " + list.objectName + " holds "
                       + list.contentHeight + " px in " + list.height + " px and does not scroll");
                const r = probe.seenRect(list);
                verify(r.y >= top - 0.5 && r.y + r.height <= window.height + 0.5,
                       stage + ": the scrolled " + list.objectName + " " + JSON.stringify(r) + " out of view");
                for (const name of names)
                    verify(pageScrolls === true || !probe.within(waitShown(root, name), list),
                           stage + ": " + name + " scrolls away");
            }
            return { free: window.height - top, left: Math.round(window.height - lowest), scrolled: scrolled };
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
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            waitShown(app, "ordersBoardView");
            tryVerify(() => !Stores.orders.hasLoading, 5000, "the board fetched");
            return app;
        }
        function languages() {
            return [{ tag: "et", language: "et", country: "EE" }, { tag: "ru", language: "ru", country: "RU" }];
        }
        function measured(what, tag, fit) {
            console.info("free height under the band: " + what + " (" + tag + "): " + fit.free + " px, "
                         + fit.left + " px left below its lowest action, " + fit.scrolled + " list(s) scrolled");
            return fit;
        }

        function initTestCase() {
            verify(testSupport.startBackend());
            testSupport.seedSimHistory();
        }
        function cleanupTestCase() {
            Translation.setLocale("en", "US");
            testSupport.dropBackendStores();
        }
        function init() {
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.seedSimOrders();
        }
        function cleanup() {
            Toast.clearAll();
            Translation.setLocale("en", "US");
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        // A long Ready pickup split from its screen's menu.
        function test_split_dialog_data() { return languages() }
        function test_split_dialog(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            const order = testSupport.addSimPickup({ status: "Ready", extraLines: 14 });
            waitShown(app, "ordersBoardView").openOrder(order, true);
            const page = waitShown(app, "pickupPage");
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            raiseLongest();
            page.pageState.chooseMenuEntry(1);
            const dialog = topDialog().content;
            measured("split dialog", data.tag, fits(dialog, ["splitCloseButton", "placeSplitButton", "addSplitButton"],
                                                    data.tag + " split"));
            inBothThemes("band_split_dialog_" + data.tag);
        }

        // The online order's side sheet of an unpaid table at Ready, its pay panel open.
        function test_edit_online_dialog_data() { return languages() }
        function test_edit_online_dialog(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            raiseLongest();
            waitShown(app, "ordersBoardView").openOrder(testSupport.simOrder(119), false);
            const sheet = topDialog().content;
            compare(sheet.objectName, "editOnlineOrderPage");
            measured("edit online dialog, pay panel", data.tag, fits(sheet, ["sheetClose", "payButton"],
                                                                     data.tag + " online"));
            inBothThemes("band_edit_online_dialog_" + data.tag);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);

            // A web-shop order accepted for tomorrow: its cooking time, courier and Update.
            waitShown(app, "ordersBoardView").openOrder(testSupport.simOrder(105), false);
            const accepted = topDialog().content;
            compare(accepted.objectName, "editOnlineOrderPage");
            measured("edit online dialog, accepted", data.tag, fits(accepted, ["sheetClose", "onlineConfirm"],
                                                                    data.tag + " online accepted"));
            inBothThemes("band_edit_online_dialog_accepted_" + data.tag);
        }

        function test_history_details_data() { return languages() }
        function test_history_details(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            AppRouter.navigateSection("OrderHistoryRoute");
            const page = waitShown(app, "orderHistoryPage");
            tryVerify(() => !page.busy && page.store.ordersHistoryFiltered.count > 0, 5000, "first page");
            tryVerify(() => page.mapToItem(window, 0, 0).x === 0, 3000);
            raiseLongest();
            mouseClick(waitShown(page, "historyRow_0"));
            const sheet = topDialog().content;
            compare(sheet.objectName, "orderInfoWidget");
            waitShown(sheet, "infoNumber");
            measured("history details", data.tag, fits(sheet, ["sheetClose", "historyPrintButton"], data.tag + " history"));
            inBothThemes("band_history_details_" + data.tag);
        }

        function test_cash_operation_data() { return languages() }
        function test_cash_operation(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            AppRouter.navigateSection("ShiftRoute");
            const operations = waitShown(app, "operationManagementButton");
            tryVerify(() => !findChild(app, "navigator").busy && operations.mapToItem(window, 0, 0).x + operations.width
                            <= window.width, 3000, "the section has slid in");
            wait(300);
            mouseClick(operations);
            const sheet = topDialog().content;
            const form = waitShown(sheet, "operationWidget");
            raiseLongest();
            measured("cash operation", data.tag, fits(sheet, ["sheetClose", "confirmButton"], data.tag + " operation"));
            inBothThemes("band_cash_operation_" + data.tag);
            // A note too long: its error line comes under the note, the form grows.
            form.form.descriptionText = "x".repeat(600);
            tryVerify(() => probe.shown(form, "noteError") !== null, 2000);
            fits(sheet, ["sheetClose", "confirmButton"], data.tag + " operation with the note's error");
            inBothThemes("band_cash_operation_note_error_" + data.tag);
        }

        // The PIN step after the account signed in: the employees and the keypad.
        function test_pin_screen_data() { return languages() }
        function test_pin_screen(data) {
            const app = createTemporaryObject(appComponent, window);
            Translation.setLocale(data.language, data.country);
            waitShown(app, "loginButton");
            tryVerify(() => findChild(app, "navigator") && !findChild(app, "navigator").busy, 3000);
            wait(500);
            // Typed into the fields: the road there is another test's.
            for (const field of [{ name: "usernameField", text: "demo@quorvel.test" }, { name: "passwordField", text: "demo" }]) {
                const input = waitShown(app, field.name).inputItem;
                input.forceActiveFocus();
                tryVerify(() => input.activeFocus, 2000);
                for (const c of field.text)
                    keyClick(c);
            }
            const login = waitShown(app, "loginButton");
            tryVerify(() => login.enabled, 3000, "both fields typed");
            mouseClick(login);
            const pin = waitShown(app, "pinPage");
            waitShown(app, "employee_2");
            raiseLongest();
            const fit = measured("PIN screen", data.tag, fits(pin, ["pinKey_1", "pinKey_0", "employee_1", "languageButton"],
                                                              data.tag + " pin", true));
            verify(fit.scrolled > 0, "the PIN page, taller than the room, scrolls");
            inBothThemes("band_pin_screen_" + data.tag);
            // A press that drifts on a key still types it: the page under it does not scroll away.
            const key = waitShown(app, "pinKey_5");
            const scroll = findChild(pin, "pinScroll");
            const typed = pin.loginState.pinLength;
            mousePress(key, key.width / 2, key.height / 2);
            for (let dy = 4; dy <= 24; dy += 4)
                mouseMove(key, key.width / 2, key.height / 2 - dy);
            mouseRelease(key, key.width / 2, key.height / 2 - 24);
            tryCompare(pin.loginState, "pinLength", typed + 1, 2000, "the drifting press typed its digit");
            compare(scroll.contentY, 0, "the page stayed");
        }
    }
}
