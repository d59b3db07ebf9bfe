import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The dine-in page over the sim: a new order at the first table, an order opened on its pay tab,
// the guest list, the cook lock and a busy page; with screenshots of each tab and the picker in
// both themes.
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
            const page = open(testSupport.simOrder(106));
            page.store.isCookPressed = true;
            tryCompare(child(page, "cookLock"), "opacity", 1);
            verify(child(page, "timePicker").visible);
            verify(!page.pageState.isTabBarEnabled);
            page.store.isCookPressed = false;

            page.store.loadingState.startLoading();
            tryVerify(() => page.pageState.isBusy);
            mouseClick(child(page, "frameClose"));
            compare(pops, 0);
            page.store.loadingState.stopLoading();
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
            }
            Stores.settings.changeThemeMode("light");
        }
    }
}
