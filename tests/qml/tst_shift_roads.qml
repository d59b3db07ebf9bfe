import QtQuick
import QtTest
import Quorvel

// A staff member's roads through the shift screens, over a cash desk with in-memory requests:
// open with a counted amount, book a pay-in and a pay-out, close with the final report; and
// close the shift from the close sheet.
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
        name: "ShiftRoads"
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
        function expected(page) {
            return child(page, "expectedAmountRow").amount;
        }
        function book(sheet, type, amount) {
            tryVerify(() => findChild(sheet, "operationWidget") !== null, 2000);
            const form = child(sheet, "operationWidget");
            mouseClick(child(form, "typeButton_" + type));
            form.pageState.selectPaymentMethod("Cash");
            const field = child(form, "amountField");
            mouseClick(field.inputItem);
            for (const c of amount)
                keyClick(c);
            mouseClick(child(form, "confirmButton"));
            tryVerify(() => findChild(sheet, "operationWidget") !== null
                      && child(sheet, "operationWidget").form.amountText === "", 2000);
        }

        function test_open_book_and_close_with_the_final_report() {
            const page = createTemporaryObject(pageComponent, window);
            cashDeskSupport.prepareShift(502);
            mouseClick(child(page, "openCashDeskButton"));
            let dialog = topDialog();
            mouseClick(child(dialog, "inputModeSegment_1"));
            mouseClick(child(child(dialog, "banknoteRow_0"), "plus"));
            mouseClick(child(child(dialog, "coinRow_0"), "plus"));
            mouseClick(child(dialog, "submitButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(cashDeskSupport.sentBalances(), [502]);
            tryVerify(() => findChild(page, "expectedAmountRow") !== null);
            verify(expected(page).indexOf("502.00") >= 0, expected(page));

            mouseClick(child(page, "operationManagementButton"));
            const sheet = topDialog();
            book(sheet, "PAY_IN", "20");
            book(sheet, "PAY_OUT", "5");
            compare(cashDeskSupport.createdAmounts(), [20, 5]);
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tryVerify(() => expected(page).indexOf("517.00") >= 0, 2000, expected(page));

            mouseClick(child(page, "closeCashDeskButton"));
            dialog = topDialog();
            mouseClick(child(dialog, "finalReportSwitch"));
            cashDeskSupport.setReport();
            // The opening chose counting; the amount is typed here.
            mouseClick(child(dialog, "inputModeSegment_0"));
            const field = child(dialog, "customAmountField");
            mouseClick(field.inputItem);
            keyClick("5");
            keyClick("1");
            keyClick("7");
            mouseClick(child(dialog, "closeCashboxButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(cashDeskSupport.sentBalances(), [502, 517]);
            compare(cashDeskSupport.printedReports(), 1);
            verify(!Stores.cashDesk.isPrintFinalReport);

            cashDeskSupport.hubEvent("shift_closed");
            tryVerify(() => cashDeskSupport.startPages().length === 1);
            compare(cashDeskSupport.startPages(), ["cashboxClosed"]);
        }

        function test_a_failed_booking_keeps_what_it_would_send_on_screen() {
            cashDeskSupport.openDesk(50);
            const page = createTemporaryObject(pageComponent, window);
            mouseClick(child(page, "operationManagementButton"));
            const sheet = topDialog();
            tryVerify(() => findChild(sheet, "operationWidget") !== null, 2000);
            let form = child(sheet, "operationWidget");
            form.pageState.selectPaymentMethod("Cash");
            mouseClick(child(form, "amountField").inputItem);
            keyClick("2");
            keyClick("0");
            cashDeskSupport.refuseBooking("{}");
            mouseClick(child(form, "confirmButton"));
            tryVerify(() => cashDeskSupport.calls().indexOf("createTransaction") >= 0, 2000);
            // The page rebuilds the form once the booking has ended.
            tryVerify(() => findChild(sheet, "operationWidget") !== null
                      && cashDeskSupport.calls().lastIndexOf("getTransactions")
                         > cashDeskSupport.calls().indexOf("createTransaction"), 2000);
            form = child(sheet, "operationWidget");
            tryCompare(child(form, "amountField"), "text", "20");
            compare(form.form.amountText, "20");
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0);
        }

        function test_close_the_shift_from_the_close_sheet() {
            cashDeskSupport.openDesk(50);
            const page = createTemporaryObject(pageComponent, window);
            mouseClick(child(page, "closeCashDeskButton"));
            const dialog = topDialog();
            mouseClick(child(dialog, "inputModeSegment_1"));
            mouseClick(child(child(dialog, "banknoteRow_3"), "plus"));
            mouseClick(child(dialog, "closeShiftButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            verify(cashDeskSupport.calls().indexOf("closeShift") >= 0);
            compare(cashDeskSupport.sentBalances(), [50]);
            compare(cashDeskSupport.printedReports(), 0);

            cashDeskSupport.hubEvent("session_closed");
            tryVerify(() => cashDeskSupport.startPages().length === 1);
            compare(cashDeskSupport.startPages(), ["sessionClosed"]);
        }
    }
}
