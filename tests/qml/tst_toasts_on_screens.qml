import QtQuick
import QtTest
import Quorvel

// Messages where staff meet them, at 1280 × 720: each kind, in its longest Estonian and Russian
// wording, reads whole beside an open board card and on the quick-order screen with its close and
// its button inside the window; it leaves free the board's tabs under the open search bar, an open
// dialog's card and the shift page's cash operations; it holds its place when a dialog closes; it
// is worded again when the language changes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }
    Component {
        id: restDialog
        DeliveredRestDialog {}
    }

    TestCase {
        name: "ToastsOnScreens"
        when: windowShown

        function collect(item, test, found) {
            if (!item)
                return;
            if (test(item))
                found.push(item);
            for (let i = 0; item.children && i < item.children.length; ++i)
                collect(item.children[i], test, found);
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
            return found.find(isShown) || null;
        }
        function waitShown(root, name) {
            tryVerify(() => shown(root, name) !== null, 5000, name + " shown");
            return shown(root, name);
        }
        function rect(item) {
            return item.mapToItem(null, 0, 0, item.width, item.height);
        }
        function apart(a, b) {
            return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        }
        function popup() {
            return findChild(window, "toastHost").popup;
        }
        function toastRect() {
            const bg = popup().background;
            return rect(bg);
        }
        // Slid in and at rest.
        function settled() {
            tryCompare(popup(), "opened", true, 3000);
            tryCompare(findChild(window, "toastHost"), "offset", 0, 3000);
            wait(100);
            waitForRendering(window);
        }
        // Words, close and button inside the window and inside the toast; the words not cut.
        function readsWhole(stage) {
            settled();
            const box = toastRect();
            verify(box.x >= 0 && box.y >= 0 && box.x + box.width <= window.width + 0.5
                   && box.y + box.height <= window.height + 0.5, stage + ": toast " + JSON.stringify(box));
            const content = popup().contentItem;
            for (const name of ["toastText", "toastClose", "toastAction"]) {
                const item = findChild(content, name);
                if (!item || !item.visible)
                    continue;
                const r = rect(item);
                verify(r.x >= box.x - 0.5 && r.y >= box.y - 0.5 && r.x + r.width <= box.x + box.width + 0.5
                       && r.y + r.height <= box.y + box.height + 0.5,
                       stage + ": " + name + " " + JSON.stringify(r) + " outside the toast " + JSON.stringify(box));
            }
            const text = findChild(content, "toastText");
            compare(text.text, Toast.message);
            verify(!text.truncated, stage + ": the words are cut");
            verify(text.contentHeight <= text.height + 0.5, stage + ": words below their box");
            verify(text.lineCount >= 1);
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
            verify(findChild(popup().contentItem, "toastAction").visible, "the printer offers its button");
            check("printer");
            Toast.clearAll();
            testSupport.raiseLasting("toastMessage.drawerPrinterNotReached", []);
            check("drawer");
            Toast.clearAll();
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
            Translation.setLocale("en", "US");
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.orders)
                Stores.orders.ordersSearchState.cancelSearch();
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_each_kind_reads_whole_beside_an_open_card_data() {
            return [{ tag: "et", language: "et", country: "EE" }, { tag: "ru", language: "ru", country: "RU" }];
        }
        function test_1_each_kind_reads_whole_beside_an_open_card(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            const id = Stores.orders.newOrdersModel.data(Stores.orders.newOrdersModel.index(0, 0), 257);
            tryVerify(() => shown(app, "orderCard_" + id) && shown(app, "orderCard_" + id).expanded, 3000, "open card");
            raiseEach(stage => {
                const box = readsWhole(data.tag + " " + stage);
                for (const status of ["NEW", "IN_PREPARATION", "READY"]) {
                    const tab = shown(app, "boardTab_" + status);
                    if (tab)
                        verify(apart(rect(tab), box), stage + ": over the " + status + " tab");
                }
                if (stage === "printer" || stage === "money")
                    inBothThemes("toast_board_" + stage + "_" + data.tag);
            });
        }

        function test_2_each_kind_reads_whole_on_the_quick_order_screen_data() {
            return test_1_each_kind_reads_whole_beside_an_open_card_data();
        }
        function test_2_each_kind_reads_whole_on_the_quick_order_screen(data) {
            const app = openBoard();
            Translation.setLocale(data.language, data.country);
            mouseClick(waitShown(app, "createOrderButton_Quick"));
            tryVerify(() => findChild(app, "quickOrderPage") !== null, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
            const page = findChild(app, "quickOrderPage");
            page.pageState.pickProduct(testSupport.simProduct(1));
            raiseEach(stage => {
                const box = readsWhole(data.tag + " " + stage);
                for (const name of ["readyButton", "quickActions", "frameClose"]) {
                    const item = shown(page, name);
                    if (item)
                        verify(apart(rect(item), box), stage + ": over " + name);
                }
                if (stage === "printer")
                    inBothThemes("toast_quick_order_" + stage + "_" + data.tag);
            });
        }

        // With the search bar open the tabs sit lower: the message still leaves them free. Over the
        // courier's question it rests beside the dialog's card, and stays there once it closes.
        function test_3_search_bar_and_an_open_dialog_stay_free() {
            const app = openBoard();
            mouseClick(waitShown(app, "searchButton"));
            const field = waitShown(app, "ordersSearchField");
            tryVerify(() => findChild(app, "ordersSearchWidget").height > 0, 2000);
            wait(400);
            testSupport.raiseLasting("toastMessage.paymentNotKeptDiscountStayed", []);
            let box = readsWhole("search");
            let tabs = 0;
            for (const status of ["NEW", "SCHEDULED", "IN_PREPARATION", "READY", "DELIVERY", "PRODUCTS"]) {
                const tab = shown(app, "boardTab_" + status);
                if (!tab)
                    continue;
                ++tabs;
                verify(apart(rect(tab), box), status + " tab " + JSON.stringify(rect(tab)) + " under " + JSON.stringify(box));
            }
            verify(tabs >= 2);
            verify(apart(rect(field), box), "over the search field");
            inBothThemes("toast_board_search_open");

            UiUtils.open(restDialog, findChild(app, "ordersBoardView"),
                         { question: qsTr("toastMessage.deliveredPlanNotDue"),
                           methods: [{ id: 2, name: "Card" }, { id: 1, name: "Cash" }] }, true, false);
            tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 3000);
            wait(1200);
            box = toastRect();
            const card = UiUtils.openDialogs[0].content;
            verify(apart(rect(card), box), "dialog " + JSON.stringify(rect(card)) + " under " + JSON.stringify(box));
            inBothThemes("toast_over_the_rest_dialog");
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 2000);
            wait(300);
            compare(JSON.stringify(toastRect()), JSON.stringify(box), "the toast held its place");
        }

        // The give-back message names the cash operations: raised on the board, it moves clear of
        // them once staff open the shift page.
        function test_4_the_shift_pages_cash_operations_stay_free() {
            const app = openBoard();
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "12.50 €", "9.90 €", "2.60 €"]);
            settled();
            // Staff go where the message sends them.
            AppRouter.navigateSection("ShiftRoute");
            const operations = waitShown(app, "operationManagementButton");
            wait(1400);
            const box = readsWhole("shift");
            verify(apart(rect(operations), box), "over the cash operations");
            verify(apart(rect(waitShown(app, "closeCashDeskButton")), box), "over close");
            inBothThemes("toast_shift_page");
        }

        // A lasting message is read in the language chosen after it came, its order and amounts kept.
        function test_5_a_language_switch_rewords_the_message() {
            const app = openBoard();
            testSupport.raiseLasting("toastMessage.takenOverCost", ["123 - 45", "12.50 €", "9.90 €", "2.60 €"]);
            settled();
            const english = Toast.message;
            Translation.setLocale("ru", "RU");
            const russian = qsTr("toastMessage.takenOverCost").replace("{}", "123 - 45").replace("{}", "12.50 €")
                                                             .replace("{}", "9.90 €").replace("{}", "2.60 €");
            verify(russian !== english);
            tryCompare(Toast, "message", russian, 2000);
            compare(findChild(popup().contentItem, "toastText").text, russian);
            testSupport.raisePrinterBack("Kitchen", 2, [], []);
            Translation.setLocale("et", "EE");
            tryVerify(() => Toast.actionLabel === qsTr("toastMessage.printMissedSlips").replace("{}", "2"), 2000,
                      Toast.actionLabel);
        }
    }
}
