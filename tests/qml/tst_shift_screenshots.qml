import QtQuick
import QtTest
import Quorvel

// Pictures of the shift tab, its sheets and the cash-desk dialogs in both themes, saved as
// build artifacts for review.
Item {
    id: window
    width: 1280
    height: 720

    CashDeskDialogHost {
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        ShiftPage { anchors.fill: parent }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "ShiftScreenshots"
        when: windowShown

        // The test cases run before the host's own completion attaches it.
        function initTestCase() { CashDeskDialogs.attachHost(true) }
        function cleanupTestCase() { CashDeskDialogs.attachHost(false) }

        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            Stores.settings.changeThemeMode("light");
        }

        function save(name) {
            wait(100);
            const root = window.Window.contentItem;
            waitForRendering(root);
            const path = cashDeskSupport.screenshotPath(name);
            grabImage(root).save(path);
            verify(cashDeskSupport.fileExists(path), path);
        }
        function topDialog() {
            tryVerify(() => UiUtils.openDialogs.length > 0, 2000);
            const host = UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
            tryCompare(host, "opened", true);
            tryCompare(host, "progress", 1);
            return host.content;
        }

        function test_screens_data() {
            return [{ tag: "light", theme: "light" }, { tag: "dark", theme: "dark" }];
        }
        function test_screens(data) {
            Stores.settings.changeThemeMode(data.theme);
            cashDeskSupport.reset(["VIEW_POS_SESSIONS", "MANAGE_POS_SESSIONS"], true);
            cashDeskSupport.addDeskTransaction("PAY_IN", 20, "Cash");
            cashDeskSupport.addDeskTransaction("Sales", 50, "Cash");
            cashDeskSupport.addDeskTransaction("Sales", 30, "Card");
            cashDeskSupport.addDeskTransaction("PAY_OUT", 10, "Cash");
            cashDeskSupport.listTransactions(6);
            cashDeskSupport.addCategory("Supplies", "PAY_OUT", true);

            const page = createTemporaryObject(pageComponent, window);
            save("shift_page_closed_" + data.theme);

            cashDeskSupport.prepareShift(0);
            mouseClick(findChild(page, "openCashDeskButton"));
            topDialog();
            save("open_cash_desk_dialog_custom_" + data.theme);
            mouseClick(findChild(UiUtils.openDialogs[0].content, "inputModeSegment_1"));
            save("open_cash_desk_dialog_banknotes_" + data.theme);
            UiUtils.openDialogs[0].content.model.counting.onChangedInputMode(0);
            mouseClick(findChild(UiUtils.openDialogs[0].content, "submitButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);

            cashDeskSupport.openDesk(100);
            waitForRendering(page);
            save("shift_page_open_" + data.theme);

            mouseClick(findChild(page, "closeCashDeskButton"));
            topDialog();
            save("close_cash_desk_sheet_custom_" + data.theme);
            mouseClick(findChild(UiUtils.openDialogs[0].content, "inputModeSegment_1"));
            save("close_cash_desk_sheet_banknotes_" + data.theme);
            UiUtils.openDialogs[0].content.model.counting.onChangedInputMode(0);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);

            mouseClick(findChild(page, "operationManagementButton"));
            const sheet = topDialog();
            tryVerify(() => findChild(sheet, "transactionsListView") !== null, 2000);
            mouseClick(findChild(sheet, "transactionRow_0"));
            save("operations_page_" + data.theme);
        }
    }
}
