import QtQuick
import QtTest
import Quorvel

// Messages where staff meet them, at 1280 × 720: each kind, in its longest Estonian and Russian
// wording, shows in the band along the window's top, its words on two lines at most ("More" holds
// the rest), its close and button inside the band; beside an open card with the filter popup open,
// on the quick-order screen and its pay tab with three companies' blocks, over the pickup's time
// panel, with the Accept dialog
// open, on the shift page and in Settings, no
// control lies under the band and a tap on each control reaches it. A message whose queue empties
// keeps its height and its button's place, and the button takes no tap while its message is new.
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
        name: "ToastsOnScreens"
        when: windowShown

        function isShown(item) { return probe.isShown(item) }
        function shown(root, name) { return probe.shown(root, name) }
        function waitShown(root, name) {
            tryVerify(() => shown(root, name) !== null, 5000, name + " shown");
            return shown(root, name);
        }
        function rect(item) { return probe.rect(item) }
        function band() {
            return findChild(window, "toastHost");
        }
        function popupLayer() {
            return UiHost.popupLayerOf(window.parent);
        }
        function seenRect(item) { return probe.seenRect(item) }
        // A tap in the middle of the control lands on it (or on what it is made of).
        // Popups and dialogs lie in the popup layer above the screens.
        function reaches(control, stage) {
            const missed = probe.missedTap(window.parent, control);
            verify(missed === null, stage + ": " + missed);
        }
        // Every control on the screen and in the open dialogs and popups lies below the band.
        function noControlUnderBand(stage, least) {
            const bottom = rect(band()).y + band().height;
            const seen = probe.controlsAbove([findChild(window, "navigator"), popupLayer()], bottom);
            compare(seen.above.join("; "), "", stage + ": under the band");
            verify(seen.looked >= (least || 5), stage + ": the controls were looked at (" + seen.looked + ")");
        }
        // At rest in the band: the band's own height at the window's top, the words on two lines
        // at most with "More" when they are cut, the close and the button inside the band.
        function inBand(stage) {
            tryCompare(band(), "opened", true, 3000);
            const box = rect(band());
            compare(box.y, 0, stage);
            compare(box.height, UiUtils.messageBandHeight, stage);
            const content = band().contentItem;
            const text = findChild(content, "toastText");
            compare(text.text, Toast.message);
            verify(text.lineCount <= 2, stage + ": " + text.lineCount + " lines");
            compare(findChild(content, "toastMore").visible, text.truncated, stage + ": More");
            for (const name of ["toastText", "toastClose", "toastAction", "toastMore", "toastWaiting"]) {
                const item = findChild(content, name);
                if (!item || !isShown(item))
                    continue;
                const r = rect(item);
                verify(r.x >= box.x - 0.5 && r.y >= box.y - 0.5 && r.x + r.width <= box.x + box.width + 0.5
                       && r.y + r.height <= box.y + box.height + 0.5,
                       stage + ": " + name + " " + JSON.stringify(r) + " outside the band " + JSON.stringify(box));
                if (name === "toastClose" || name === "toastAction" || name === "toastMore")
                    verify(r.height >= 40, stage + ": " + name + " " + r.height + " px tall");
            }
            return box;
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
        // Waits until the item stands still in the window (a slide, a scroll or an opening ended):
        // two readings apart in time find it at the same place.
        function settled(item) {
            let last = null;
            tryVerify(() => {
                const p = item.mapToItem(window, 0, 0);
                const still = last !== null && last.x === p.x && last.y === p.y;
                last = { x: p.x, y: p.y };
                return still;
            }, 5000, "settled in place");
        }
        // A section that came in: its control is seen whole and stands still (the section before
        // it has slid away).
        function sectionIn(item) {
            tryVerify(() => {
                const seen = seenRect(item);
                return probe.isShown(item) && seen.width >= item.width - 0.5 && seen.height >= item.height - 0.5
                       && !findChild(window, "navigator").busy;
            }, 5000, "the section came in");
            settled(item);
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
        // The longest of each kind: a routine refusal, a lasting money message, a printer's with
        // its button, the drawer's.
        function raiseEach(check) {
            Toast.show(qsTr("errors.splitOutcomeUnknown"), "ERROR");
            check("routine");
            Toast.clearAll();
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "1 234.50 €", "1 199.90 €", "34.60 €"]);
            check("money");
            Toast.clearAll();
            testSupport.raisePrinterBack("Köögi printer 192.168.100.200", 12, ["101 - 11", "102 - 12", "103 - 13"],
                                         ["104 - 14", "105 - 15"]);
            tryVerify(() => band().opened && shown(band().contentItem, "toastAction"), 3000, "the printer offers its button");
            check("printer");
            Toast.clearAll();
            testSupport.raiseLasting("toastMessage.drawerPrinterNotReached", []);
            check("drawer");
            Toast.clearAll();
        }
        function languages() {
            return [{ tag: "et", language: "et", country: "EE" }, { tag: "ru", language: "ru", country: "RU" }];
        }

        function initTestCase() {
            verify(testSupport.startBackend());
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
            testSupport.setActionSettleMs(600);
            Translation.setLocale("en", "US");
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.orders)
                Stores.orders.ordersSearchState.cancelSearch();
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        // An open card, then the board's filter popup over it: the message leaves both free.
        function test_1_each_kind_beside_an_open_card_and_the_filter_popup_data() { return languages() }
        function test_1_each_kind_beside_an_open_card_and_the_filter_popup(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            const id = Stores.orders.newOrdersModel.data(Stores.orders.newOrdersModel.index(0, 0), 257);
            tryVerify(() => shown(app, "orderCard_" + id) && shown(app, "orderCard_" + id).expanded, 3000, "open card");
            const card = shown(app, "orderCard_" + id);
            raiseEach(stage => {
                inBand(data.tag + " card " + stage);
                noControlUnderBand(data.tag + " card " + stage);
                for (const name of ["boardTab_NEW", "ordersFilterButton", "searchButton"])
                    reaches(waitShown(app, name), data.tag + " card " + stage);
            });
            mouseClick(waitShown(app, "ordersFilterButton"));
            const popup = waitShown(window.parent, "ordersFilterPopup");
            // The panel opens under its button, below the band as the button is.
            const filterButton = findChild(app, "ordersFilterButton");
            tryVerify(() => Math.abs(popup.mapToItem(window, 0, 0).y
                                     - (filterButton.mapToItem(window, 0, 0).y + filterButton.offset.y)) < 1,
                      3000, "the filter panel opens under its button");
            settled(waitShown(popup, "applyFiltersButton"));
            raiseEach(stage => {
                inBand(data.tag + " filter " + stage);
                noControlUnderBand(data.tag + " filter " + stage);
                reaches(waitShown(popup, "applyFiltersButton"), data.tag + " filter " + stage);
                if (stage === "printer" || stage === "money")
                    inBothThemes("band_board_filter_" + stage + "_" + data.tag);
            });
        }

        // The list layout of the board: its chips, filter and search stay free of the band.
        function test_1b_each_kind_over_the_list_layout_data() { return languages() }
        function test_1b_each_kind_over_the_list_layout(data) {
            const app = openBoard();
            Stores.settings.changeViewMode("LIST");
            Translation.setLocale(data.language, data.country);
            settled(waitShown(app, "listChips"));
            raiseEach(stage => {
                inBand(data.tag + " list " + stage);
                noControlUnderBand(data.tag + " list " + stage);
                for (const name of ["listChips", "ordersFilterButton", "searchButton"])
                    reaches(waitShown(app, name), data.tag + " list " + stage);
                if (stage === "printer")
                    inBothThemes("band_list_layout_" + stage + "_" + data.tag);
            });
            Stores.settings.changeViewMode("BOARD");
        }

        function test_2_each_kind_on_the_quick_order_screen_data() { return languages() }
        function test_2_each_kind_on_the_quick_order_screen(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            mouseClick(waitShown(app, "createOrderButton_Quick"));
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "quickOrderPage");
            page.pageState.pickProduct(testSupport.simProduct(1));
            raiseEach(stage => {
                inBand(data.tag + " " + stage);
                noControlUnderBand(data.tag + " " + stage);
                for (const name of ["readyButton", "frameClose"])
                    reaches(waitShown(page, name), data.tag + " " + stage);
                if (stage === "printer")
                    inBothThemes("band_quick_order_" + stage + "_" + data.tag);
            });
        }

        // The quick order's pay tab with three companies' blocks (two fiscal entities and the
        // lines of none): Pay whole on screen, no control cut, nothing under the band.
        function test_2b_each_kind_over_the_pay_tab_with_three_companies_data() { return languages() }
        function test_2b_each_kind_over_the_pay_tab_with_three_companies(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            mouseClick(waitShown(app, "createOrderButton_Quick"));
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "quickOrderPage");
            for (const product of [1, 3, 4])
                page.pageState.pickProduct(testSupport.simProduct(product));
            mouseClick(waitShown(page, "readyButton"));
            tryVerify(() => page.store.orderId > 0, 5000, "sent");
            waitShown(page, "payTabBar");
            for (const block of ["paymentBlock_1", "paymentBlock_2", "paymentBlock_-1"])
                waitShown(page, block);
            const pay = waitShown(page, "payButton");
            settled(pay);
            raiseEach(stage => {
                inBand(data.tag + " " + stage);
                noControlUnderBand(data.tag + " " + stage);
                const r = rect(pay), seen = seenRect(pay);
                verify(r.height >= 40 && r.y >= UiUtils.messageBandHeight && r.y + r.height <= window.height,
                       stage + ": Pay " + JSON.stringify(r));
                compare(JSON.stringify(seen), JSON.stringify(r), stage + ": Pay is not cut");
                for (const name of ["payButton", "frameClose"])
                    reaches(waitShown(page, name), data.tag + " " + stage);
                if (stage === "money" || stage === "printer")
                    inBothThemes("band_pay_tab_three_blocks_" + stage + "_" + data.tag);
            });
        }

        // The pickup's time panel: its first row of presets and its Cook below the band.
        function test_2c_each_kind_over_the_pickup_time_panel_data() { return languages() }
        function test_2c_each_kind_over_the_pickup_time_panel(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            mouseClick(waitShown(app, "createOrderButton_PickUp"));
            tryVerify(() => findChild(app, "pickupPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "pickupPage");
            page.pageState.pickProduct(testSupport.simProduct(1));
            mouseClick(waitShown(page, "cookButton"));
            tryCompare(findChild(page, "pickerLoader"), "opacity", 1);
            const picker = waitShown(page, "timePicker");
            raiseEach(stage => {
                inBand(data.tag + " " + stage);
                noControlUnderBand(data.tag + " " + stage);
                for (const name of ["preset_1", "preset_15", "pickerConfirm"]) {
                    const control = waitShown(picker, name);
                    verify(control.height >= 40, name);
                    reaches(control, data.tag + " " + stage);
                }
                if (stage === "printer" || stage === "money")
                    inBothThemes("band_pickup_time_panel_" + stage + "_" + data.tag);
            });
        }

        // The Accept dialog of a web-shop order: its presets, its close and its Accept below the band.
        function test_3_each_kind_over_the_accept_dialog_data() { return languages() }
        function test_3_each_kind_over_the_accept_dialog(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            tryVerify(() => Stores.orders.newOrdersModel.indexOfOrder(101) >= 0, 5000);
            mouseClick(waitShown(app, "boardTab_NEW"));
            const list = shown(waitShown(app, "orderColumn_NEW"), "orderList");
            list.positionViewAtIndex(Stores.orders.newOrdersModel.indexOfOrder(101), ListView.Beginning);
            // The list settles where it was sent before the tap.
            settled(waitShown(waitShown(app, "orderCard_101"), "acceptButton"));
            mouseClick(waitShown(waitShown(app, "orderCard_101"), "acceptButton"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            const sheet = UiUtils.openDialogs[0].content;
            compare(sheet.objectName, "acceptOnlineOrderPage");
            verify(rect(UiUtils.openDialogs[0].contentItem).y >= UiUtils.messageBandHeight, "the sheet lies below the band");
            raiseEach(stage => {
                inBand(data.tag + " " + stage);
                noControlUnderBand(data.tag + " " + stage);
                for (const name of ["preset_10", "onlineConfirm"])
                    reaches(waitShown(sheet, name), data.tag + " " + stage);
                if (stage === "printer" || stage === "routine")
                    inBothThemes("band_accept_dialog_" + stage + "_" + data.tag);
            });
            // A tap on the band takes nothing from the dialog under the dim.
            testSupport.raiseLasting("toastMessage.drawerPrinterNotReached", []);
            inBand("tap");
            mouseClick(band(), band().width / 2, 4);
            verify(UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].opened, "the dialog stays");
        }

        // The shift page's cash operations and Settings' language buttons lie below the band: a tap
        // on "Russian" switches the language, it never lands on a message.
        function test_4_shift_page_and_settings() {
            const app = openBoard();
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "12.50 €", "9.90 €", "2.60 €"]);
            AppRouter.navigateSection("ShiftRoute");
            const operations = waitShown(app, "operationManagementButton");
            sectionIn(operations);
            inBand("shift");
            // The menu button and the desk's three.
            noControlUnderBand("shift", 4);
            reaches(operations, "shift");
            // Measured where it comes to rest: the desk's actions may still slide in.
            const closeDesk = waitShown(app, "closeCashDeskButton");
            settled(closeDesk);
            tryVerify(() => !findChild(window, "navigator").busy, 5000, "the navigator at rest");
            reaches(closeDesk, "shift");
            inBothThemes("band_shift_page");

            Stores.settings.selectMenuItem(0);
            AppRouter.navigateSection("SettingsRoute");
            const russian = waitShown(app, "languageRadio_ru");
            sectionIn(russian);
            inBand("settings");
            noControlUnderBand("settings");
            for (const name of ["languageRadio_en", "languageRadio_et", "languageRadio_uk", "languageRadio_ru"])
                reaches(waitShown(app, name), "settings");
            inBothThemes("band_settings_page");
            mouseClick(russian);
            compare(Translation.currentLocale, "ru-RU");
            verify(Toast.visible, "the message stays");
        }

        // A lasting message is read in the language chosen after it came, its order and amounts kept.
        function test_5_a_language_switch_rewords_the_message() {
            openBoard();
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "12.50 €", "9.90 €", "2.60 €"]);
            inBand("english");
            const english = Toast.message;
            Translation.setLocale("ru", "RU");
            const russian = qsTr("toastMessage.takenOverCost").replace("{}", "123 - 45").replace("{}", "12.50 €")
                                                             .replace("{}", "9.90 €").replace("{}", "2.60 €");
            verify(russian !== english);
            tryCompare(Toast, "message", russian, 2000);
            compare(findChild(band().contentItem, "toastText").text, russian);
            testSupport.raisePrinterBack("Kitchen", 2, [], []);
            Translation.setLocale("et", "EE");
            tryVerify(() => Toast.actionLabel === qsTr("toastMessage.printMissedSlips").replace("{}", "2"), 2000,
                      Toast.actionLabel);
        }

        // The printer's message with one behind it: when the one behind goes, the count goes and
        // nothing else moves, and a tap at the button's place still presses it. A button that has
        // just come under the finger takes no tap for its first 0.6 s.
        function test_6_a_message_whose_queue_empties_keeps_its_height_and_its_buttons_place() {
            const app = openBoard();
            const navigatorTop = rect(findChild(app, "navigator")).y;
            testSupport.raiseLasting("toastMessage.paymentNotKept", []);
            // Words long enough to be cut: "More" shows beside the count.
            testSupport.raisePrinterBack("Köögi printer 192.168.100.200", 12, ["101 - 11", "102 - 12"], ["104 - 14"]);
            inBand("two");
            const content = band().contentItem;
            verify(shown(content, "toastWaiting"), "the count shows");
            const action = shown(content, "toastAction");
            const before = JSON.stringify(rect(action));
            const closeBefore = JSON.stringify(rect(findChild(content, "toastClose")));
            const more = shown(content, "toastMore");
            verify(more, "the words are cut and offer More");
            const moreBefore = JSON.stringify(rect(more));
            const heightBefore = band().height;
            inBothThemes("band_printer_with_one_behind");
            testSupport.settleLasting("toastMessage.paymentNotKept", []);
            tryVerify(() => Toast.waiting === 0, 2000);
            waitForRendering(window);
            compare(shown(content, "toastWaiting"), null, "the count went");
            compare(band().height, heightBefore);
            compare(JSON.stringify(rect(action)), before, "the button stayed");
            compare(JSON.stringify(rect(findChild(content, "toastClose"))), closeBefore, "the close stayed");
            compare(JSON.stringify(rect(more)), moreBefore, "More stayed");
            compare(rect(findChild(app, "navigator")).y, navigatorTop, "the screen stayed");
            inBothThemes("band_printer_alone");
            const serial = Toast.serial;
            mouseClick(action);
            tryVerify(() => !Toast.visible || Toast.serial !== serial, 2000, "the tap at the old place pressed it");

            // A new message whose button comes where a tap is aimed: the tap presses nothing. The
            // settle time is widened for the tap as it comes, then put back for the settled one.
            testSupport.setActionSettleMs(5000);
            testSupport.raisePrinterBack("Bar", 2, [], []);
            tryVerify(() => shown(band().contentItem, "toastAction") !== null, 2000);
            const fresh = Toast.serial;
            mouseClick(shown(band().contentItem, "toastAction"));
            compare(Toast.serial, fresh, "pressed as it came");
            verify(Toast.visible);
            testSupport.setActionSettleMs(600);
            wait(650);
            mouseClick(shown(band().contentItem, "toastAction"));
            tryVerify(() => !Toast.visible || Toast.serial !== fresh, 2000, "pressed once settled");
            // When no message shows the band keeps its height: the screen never moves.
            Toast.clearAll();
            tryVerify(() => !Toast.visible, 2000);
            compare(band().height, UiUtils.messageBandHeight);
            compare(rect(findChild(app, "navigator")).y, navigatorTop);
        }
    }
}
