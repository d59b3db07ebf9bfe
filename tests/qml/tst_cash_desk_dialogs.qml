import QtQuick
import QtTest
import Quorvel

// The open and close cash-desk dialogs over a cash desk with in-memory requests.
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
        name: "CashDeskDialogs"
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
        function openingDialog() {
            const page = openPage();
            cashDeskSupport.prepareShift(0);
            mouseClick(child(page, "openCashDeskButton"));
            const dialog = topDialog();
            compare(dialog.objectName, "cashDeskDialog");
            return dialog;
        }
        function typeAmount(dialog, text) {
            const field = child(dialog, "customAmountField");
            mouseClick(field.inputItem);
            for (const c of text)
                keyClick(c);
            return field;
        }
        function clearField(field) {
            field.inputItem.selectAll();
            keyClick(Qt.Key_Backspace);
        }

        function test_open_dialog_custom_empty_disables_and_banknotes_at_zero_submit() {
            const dialog = openingDialog();
            const submit = child(dialog, "submitButton");
            const field = child(dialog, "customAmountField");
            // A device that never chose starts typing, with "0" and the button enabled.
            compare(field.text, "0");
            verify(submit.tapEnabled);
            mouseClick(field.inputItem);
            compare(field.text, "");
            keyClick(Qt.Key_Period);
            verify(!submit.tapEnabled);
            clearField(field);
            verify(!submit.tapEnabled);

            mouseClick(child(dialog, "inputModeSegment_1"));
            compare(testSupport.preference("quorvel.isCashdeskCurrencyInputCustom"), "false");
            child(dialog, "banknoteRow_0");
            verify(submit.tapEnabled);
            mouseClick(submit);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(cashDeskSupport.sentBalances(), [0]);
            verify(Stores.cashDesk.isCashDeskOpened);
            compare(Toast.type, "WELL_DONE");
        }

        function test_stored_mode_comes_back_and_counts_add_up() {
            const first = openingDialog();
            mouseClick(child(first, "inputModeSegment_1"));
            mouseClick(child(first, "cancelButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);

            const dialog = openingDialog();
            compare(child(dialog, "inputModeButton").index, 1);
            const note = child(dialog, "banknoteRow_0");
            mouseClick(child(note, "plus"));
            mouseClick(child(note, "plus"));
            mouseClick(child(note, "minus"));
            const coin = child(dialog, "coinRow_2");
            const countField = child(coin, "countField");
            mouseClick(countField.inputItem);
            countField.inputItem.selectAll();
            keyClick(Qt.Key_0);
            keyClick(Qt.Key_0);
            keyClick(Qt.Key_3);
            compare(countField.text, "3");
            compare(child(coin, "rowTotal").text.indexOf("1.50") >= 0, true);
            compare(child(note, "rowTotal").text.indexOf("500") >= 0, true);
            compare(child(dialog, "countedOpeningAmount").text, "501.50");
            mouseClick(child(note, "minus"));
            mouseClick(child(note, "minus"));
            compare(child(note, "rowTotal").text, "");
            // The steps take taps a little beside their 32 px circles too (below them: the
            // first row's top edge is the list's clipped edge).
            const plus = child(note, "plus");
            mouseClick(plus, plus.width + 6, plus.height + 6);
            verify(child(note, "rowTotal").text.indexOf("500") >= 0, "a tap beside plus counts");
            const minus = child(note, "minus");
            mouseClick(minus, -6, minus.height + 6);
            compare(child(note, "rowTotal").text, "");

            mouseClick(child(dialog, "inputModeSegment_0"));
            compare(testSupport.preference("quorvel.isCashdeskCurrencyInputCustom"), "true");
            typeAmount(dialog, "12.50");
            mouseClick(child(dialog, "inputModeSegment_1"));
            mouseClick(child(dialog, "inputModeSegment_0"));
            compare(child(dialog, "customAmountField").text, "12.5");
            mouseClick(child(dialog, "submitButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(cashDeskSupport.sentBalances(), [12.5]);
        }

        function test_refused_opening_keeps_the_dialog_with_a_toast() {
            cashDeskSupport.refuseOpening('{"message": "closed_branch"}');
            const dialog = openingDialog();
            typeAmount(dialog, "40");
            mouseClick(child(dialog, "submitButton"));
            tryCompare(Toast, "visible", true);
            compare(Toast.type, "WARNING");
            compare(Toast.message, "errors.closed_branch");
            compare(UiUtils.openDialogs.length, 1);
            verify(!dialog.model.isBusy);
            verify(dialog.enabled);
            verify(!Stores.cashDesk.isCashDeskOpened);
        }

        function closeSheet() {
            cashDeskSupport.openDesk(100);
            const page = openPage();
            mouseClick(child(page, "closeCashDeskButton"));
            const sheet = topDialog();
            compare(sheet.objectName, "cashdeskCloseDialog");
            return sheet;
        }

        function test_close_sheet_buttons_busy_states_and_final_report() {
            const sheet = closeSheet();
            const closeCashbox = child(sheet, "closeCashboxButton");
            const closeShift = child(sheet, "closeShiftButton");
            const field = child(sheet, "customAmountField");
            mouseClick(field.inputItem);
            compare(field.text, "");
            verify(closeCashbox.tapEnabled);
            keyClick(Qt.Key_5);
            keyClick(Qt.Key_Backspace);
            verify(!closeCashbox.tapEnabled);
            verify(closeShift.enabled);

            const finalReport = child(sheet, "finalReportSwitch");
            verify(!finalReport.checked);
            mouseClick(finalReport);
            verify(Stores.cashDesk.isPrintFinalReport);
            compare(testSupport.preference("quorvel.finalPrint"), "true");

            // The store's busy state spins the main button and stops the whole panel.
            Stores.cashDesk.loadingState.startLoading();
            verify(closeCashbox.isLoading);
            verify(!closeShift.enabled);
            verify(!child(sheet, "closePanel").enabled);
            // Nor does a tap beside it close it while the request runs.
            mouseClick(sheet, 10, sheet.height / 2);
            compare(UiUtils.openDialogs.length, 1);
            Stores.cashDesk.loadingState.stopLoading();
            verify(closeShift.enabled);
        }

        function test_refused_closing_stays_then_closing_closes() {
            cashDeskSupport.refuseClosing('"cash_desk_busy"');
            const sheet = closeSheet();
            const field = child(sheet, "customAmountField");
            mouseClick(field.inputItem);
            keyClick(Qt.Key_9);
            keyClick(Qt.Key_5);
            mouseClick(child(sheet, "closeCashboxButton"));
            tryCompare(Toast, "message", "errors.cash_desk_busy");
            compare(Toast.type, "WARNING");
            compare(UiUtils.openDialogs.length, 1);
            verify(!sheet.model.isBusy);

            cashDeskSupport.refuseClosing("");
            mouseClick(child(sheet, "closeCashboxButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(cashDeskSupport.sentBalances(), [95, 95]);
        }

        function test_refused_shift_closing_names_the_open_desks() {
            cashDeskSupport.refuseClosing('{"item1": "you_still_have_active_cashboxes", "item2": ["Bar", "Kitchen"]}');
            const sheet = closeSheet();
            mouseClick(child(sheet, "closeShiftButton"));
            tryCompare(Toast, "type", "ERROR");
            verify(Toast.message.indexOf("Bar, Kitchen") >= 0, Toast.message);
            compare(UiUtils.openDialogs.length, 1);
            verify(!sheet.model.isFooterBusy);
            verify(child(sheet, "closeShiftButton").enabled);
        }

        function test_close_sheet_blurs_expected_and_difference_only() {
            cashDeskSupport.reset(["VIEW_POS_SESSIONS", "MANAGE_POS_SESSIONS"], false);
            const sheet = closeSheet();
            verify(sheet.model.isFinanceBlurred);
            verify(child(sheet, "expectedAndDifference").isBlurred);
            mouseClick(child(sheet, "inputModeSegment_1"));
            verify(child(sheet, "expectedAndDifference").isBlurred);
            verify(child(sheet, "countedTotal").visible);
            mouseClick(child(sheet, "inputModeSegment_0"));
            const field = child(sheet, "customAmountField");
            verify(field.visible);
        }
    }
}
