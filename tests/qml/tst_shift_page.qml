import QtQuick
import QtTest
import Quorvel

// The shift tab and its operations page over a cash desk with in-memory requests.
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
        name: "ShiftPage"
        when: windowShown

        // The test cases run before the host's own completion attaches it.
        function initTestCase() { CashDeskDialogs.attachHost(true) }
        function cleanupTestCase() { CashDeskDialogs.attachHost(false) }

        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
        }

        function init() {
            // No message is left from another test.
            Toast.clearAll();
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            cashDeskSupport.reset(["VIEW_POS_SESSIONS", "MANAGE_POS_SESSIONS"], true);
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, window);
            verify(page);
            waitForRendering(page);
            return page;
        }
        function child(parentItem, name) {
            const item = findChild(parentItem, name);
            verify(item, name);
            return item;
        }
        function topDialog() {
            tryVerify(() => UiUtils.openDialogs.length > 0, 2000);
            const host = UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
            tryCompare(host, "opened", true);
            return host.content;
        }
        function amountOf(block, index) {
            return block.block.rows[index].amount;
        }

        function test_figures_of_the_open_desk() {
            cashDeskSupport.addDeskTransaction("PAY_IN", 20, "Cash");
            cashDeskSupport.addDeskTransaction("PAY_IN", 15, "Card");
            cashDeskSupport.addDeskTransaction("Sales", 50, "Cash");
            cashDeskSupport.addDeskTransaction("Sales", 30, "Card");
            cashDeskSupport.addDeskTransaction("PAY_OUT", 10, "Cash");
            cashDeskSupport.addDeskTransaction("SafeDrop", 40, "Card");
            cashDeskSupport.openDesk(100);
            const page = openPage();
            compare(child(page, "shiftNumber").value, "41");
            compare(child(page, "shiftOpened").value, "05/03/2024   07:09");
            const income = child(page, "incomeBlock");
            // Only the Cash row, but the total counts every method.
            compare(income.block.rows.length, 1);
            verify(income.block.total.indexOf("35.00") >= 0, income.block.total);
            verify(amountOf(income, 0).indexOf("20.00") >= 0);
            const revenue = child(page, "revenueBlock");
            compare(revenue.block.rows.map(r => r.labelKey),
                    ["paymentMethodTypes.card", "paymentMethodTypes.cash", "paymentMethodTypes.online"]);
            verify(amountOf(revenue, 0).indexOf("30.00") >= 0);
            // 100 + 50 + 20 - 10 - 40
            verify(child(page, "expectedAmountRow").amount.indexOf("120.00") >= 0);
            verify(!child(page, "deskBlock").isBlurred);
        }

        function test_permission_gates() {
            cashDeskSupport.reset(["VIEW_POS_SESSIONS"], true);
            let page = openPage();
            verify(!child(page, "openCashDeskButton").tapEnabled);
            cashDeskSupport.openDesk(0);
            waitForRendering(page);
            verify(child(page, "checkList").visible);
            verify(!child(page, "shiftActions").visible);

            cashDeskSupport.reset(["VIEW_POS_SESSIONS", "MANAGE_POS_SESSIONS"], true);
            page = openPage();
            verify(child(page, "openCashDeskButton").tapEnabled);
            cashDeskSupport.openDesk(0);
            waitForRendering(page);
            verify(child(page, "shiftActions").visible);
            // The drawer button follows the drawer setting.
            compare(child(page, "openDrawerButton").visible, Stores.settings.drawerOpen);

            cashDeskSupport.reset(["MANAGE_POS_SESSIONS"], true);
            cashDeskSupport.openDesk(0);
            page = openPage();
            compare(findChild(page, "checkList"), null);
            compare(findChild(page, "openCashDeskWidget"), null);
        }

        function test_blur_hides_the_desk_figures_only() {
            cashDeskSupport.reset(["VIEW_POS_SESSIONS", "MANAGE_POS_SESSIONS"], false);
            cashDeskSupport.openDesk(100);
            const page = openPage();
            verify(child(page, "deskBlock").isBlurred);
            verify(child(page, "shiftNumber").visible);
            compare(child(page, "shiftNumber").value, "41");
        }

        function operationsPage(listed) {
            cashDeskSupport.listTransactions(listed);
            cashDeskSupport.addCategory("Tips", "PAY_IN", true);
            cashDeskSupport.addCategory("Income", "PAY_IN", false);
            cashDeskSupport.addCategory("Supplies", "PAY_OUT", true);
            cashDeskSupport.openDesk(100);
            const page = openPage();
            mouseClick(child(page, "operationManagementButton"));
            const sheet = topDialog();
            compare(sheet.objectName, "transactionsPage");
            tryVerify(() => findChild(sheet, "transactionsListView") !== null, 2000);
            return sheet;
        }
        function scrollToEnd(list) {
            list.positionViewAtEnd();
            list.contentY = list.contentY + 1;
            wait(0);
        }

        function test_paging_at_20_and_21_records() {
            let sheet = operationsPage(20);
            let list = child(sheet, "transactionsListView");
            tryCompare(list, "count", 20);
            scrollToEnd(list);
            wait(50);
            compare(cashDeskSupport.pageRequests(), 1);
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0);

            sheet = operationsPage(21);
            list = child(sheet, "transactionsListView");
            tryCompare(list, "count", 20);
            scrollToEnd(list);
            tryCompare(list, "count", 21);
            compare(cashDeskSupport.pageRequests(), 3);
            list.positionViewAtBeginning();
            waitForRendering(list);
            const row = child(list, "transactionRow_0");
            // Stamped 07:09 UTC: 09:09 in the terminal's clock.
            compare(child(row, "created").text, "05/03/24    09:09");
            // Money in is green and money out red, each shaded as far as it takes to read.
            const income = child(row, "amount").color, outgo = child(child(list, "transactionRow_1"), "amount").color;
            verify(income.g > income.r && outgo.r > outgo.g, income + " " + outgo);
            for (const amount of [income, outgo])
                verify(Theme.contrast(amount, Theme.colors.background) >= 4.5, String(amount));
        }

        function test_operation_form_rules_and_booking() {
            const sheet = operationsPage(3);
            let form = child(sheet, "operationWidget");
            const confirm = () => child(child(sheet, "operationWidget"), "confirmButton");
            verify(!confirm().tapEnabled);
            const amount = child(form, "amountField");
            mouseClick(amount.inputItem);
            keyClick(Qt.Key_Period);
            compare(amount.text, "0.");
            verify(!confirm().tapEnabled);
            form.pageState.selectPaymentMethod("Cash");
            verify(confirm().tapEnabled);
            compare(form.pageState.categoryNames, ["Tips"]);

            const note = child(form, "noteBox");
            note.text = "x".repeat(512);
            compare(child(form, "noteError").text, "Note is too long");
            verify(!confirm().tapEnabled);
            note.text = "x".repeat(511);
            verify(!child(form, "noteError").visible);
            verify(confirm().tapEnabled);

            mouseClick(child(form, "typeButton_PAY_OUT"));
            compare(amount.text, "");
            compare(note.text, "");
            compare(form.pageState.categoryNames, ["Supplies"]);
            verify(!confirm().tapEnabled);

            mouseClick(child(form, "typeButton_SafeDrop"));
            tryCompare(child(form, "categoryDropDown").parent, "visible", false);
            mouseClick(amount.inputItem);
            keyClick(Qt.Key_4);
            keyClick(Qt.Key_0);
            verify(confirm().tapEnabled);
            mouseClick(confirm());
            tryVerify(() => cashDeskSupport.createdAmounts().length === 1);
            compare(cashDeskSupport.createdAmounts(), [40]);
            tryVerify(() => findChild(sheet, "transactionsListView") !== null);
            const list = child(sheet, "transactionsListView");
            tryCompare(list, "count", 4);
            form = child(sheet, "operationWidget");
            compare(child(form, "amountField").text, "");
            compare(form.pageState.selectedType, "SafeDrop");
            verify(cashDeskSupport.calls().indexOf("openDrawer") >= 0);

            const before = cashDeskSupport.calls().filter(c => c === "getSession").length;
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tryVerify(() => cashDeskSupport.calls().filter(c => c === "getSession").length === before + 1);
        }

        function test_dark_dividers_stand_out_from_their_card() {
            cashDeskSupport.openDesk(100);
            const page = openPage();
            Stores.settings.changeThemeMode("dark");
            tryVerify(() => Theme.isDarkMode);
            const card = child(page, "checkList");
            verify(!Qt.colorEqual(child(card, "checkListDivider").color, card.color));
            Stores.settings.changeThemeMode("light");
        }

        function test_the_time_column_is_whole_in_a_1024_window() {
            window.width = 1024;
            const sheet = operationsPage(3);
            tryVerify(() => findChild(sheet, "transactionRow_0") !== null, 2000);
            const created = child(findChild(sheet, "transactionRow_0"), "created");
            verify(created.text.length > 0);
            verify(created.contentWidth <= created.width + 0.5,
                   "time " + created.contentWidth + " in a column of " + created.width);
            window.width = 1280;
        }
    }
}
