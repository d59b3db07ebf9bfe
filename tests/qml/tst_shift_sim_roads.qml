import QtQuick
import QtTest
import Quorvel

// A staff member's two shift roads through the whole application against the local backend and
// its hub: sign in, open the desk with a counted amount, book a pay-in and a pay-out, close the
// desk with the final report on the network printer; and open the desk, then close the shift
// from the close sheet. Each road starts with no shift open and ends signed out.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "ShiftSimRoads"
        when: windowShown

        // The visible item of that name (pages fading out are ignored).
        function shown(root, name) {
            const found = [];
            collect(root, name, found);
            for (const item of found)
                if (isShown(item))
                    return item;
            return null;
        }
        function collect(item, name, found) {
            if (!item)
                return;
            if (item.objectName === name)
                found.push(item);
            const kids = item.children;
            if (!kids)
                return;
            for (let i = 0; i < kids.length; ++i)
                collect(kids[i], name, found);
        }
        function isShown(item) {
            for (let p = item; p; p = p.parent)
                if (!p.visible || p.opacity < 1)
                    return false;
            return true;
        }
        function waitShown(root, name) {
            tryVerify(() => shown(root, name) !== null, 5000, name + " shown");
            return shown(root, name);
        }
        function child(parentItem, name) {
            tryVerify(() => findChild(parentItem, name) !== null, 3000, name);
            return findChild(parentItem, name);
        }
        function typeText(text) {
            for (const c of text)
                keyClick(c);
        }
        function topDialog() {
            tryVerify(() => UiUtils.openDialogs.length > 0, 3000);
            const host = UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
            tryCompare(host, "opened", true);
            return host.content;
        }
        function expected() {
            return child(window, "expectedAmountRow").amount;
        }

        // From the start page, whether it asks for the login or (with a stored session) the PIN.
        function signInAsManager(app) {
            tryVerify(() => shown(app, "usernameField") !== null || shown(app, "pinKey_1") !== null, 5000);
            if (shown(app, "usernameField") !== null) {
                mouseClick(shown(app, "usernameField").inputItem);
                typeText("demo@quorvel.test");
                mouseClick(waitShown(app, "passwordField").inputItem);
                typeText("demo");
                const loginButton = waitShown(app, "loginButton");
                tryVerify(() => loginButton.enabled);
                mouseClick(loginButton);
            }
            mouseClick(waitShown(app, "employee_1"));
            for (const d of "1111")
                mouseClick(waitShown(app, "pinKey_" + d));
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 5000);
            waitShown(app, "dashboardPage");
        }
        function openShiftPage(app) {
            mouseClick(waitShown(app, "drawerButton"));
            mouseClick(waitShown(window.parent, "drawerEntry_ShiftRoute"));
            waitShown(app, "shiftPage");
            // Clicks land where the page has come to rest.
            tryVerify(() => findChild(app, "section_ShiftRoute").x === 0, 3000);
            tryVerify(() => !findChild(app, "navigator").busy, 3000);
        }
        function openDeskWithBanknotes(app, rows) {
            mouseClick(waitShown(app, "openCashDeskButton"));
            const dialog = topDialog();
            mouseClick(child(dialog, "inputModeSegment_1"));
            for (const row of rows)
                mouseClick(child(child(dialog, row), "plus"));
            mouseClick(child(dialog, "submitButton"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 5000);
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            // A toast (the printer's reconnection) takes taps where it shows: let it go.
            Toast.close();
            tryVerify(() => !Toast.visible, 3000);
        }
        function book(sheet, type, amount) {
            const form = child(sheet, "operationWidget");
            mouseClick(child(form, "typeButton_" + type));
            form.pageState.selectPaymentMethod("Cash");
            mouseClick(child(form, "amountField").inputItem);
            typeText(amount);
            mouseClick(child(form, "confirmButton"));
            tryVerify(() => child(sheet, "operationWidget").form.amountText === "", 5000, type + " booked");
        }
        function backOnTheStartPage(app, toastKey) {
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 10000);
            tryCompare(Toast, "message", qsTr(toastKey), 5000);
            // The session stays signed in: the start page asks for the PIN.
            waitShown(app, "employee_1");
        }

        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.clearSimShifts();
        }
        // Whatever happened, the next test starts signed out.
        function cleanup() {
            Translation.setLocale("en", "US");
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => testSupport.preference("quorvel.userId") === "", 5000);
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_open_book_and_close_the_desk_with_the_final_report() {
            const app = createTemporaryObject(appComponent, window);
            signInAsManager(app);
            verify(testSupport.useFakeReceiptPrinter());
            openShiftPage(app);
            verify(!Stores.cashDesk.isCashDeskOpened, "no shift is open");

            openDeskWithBanknotes(app, ["banknoteRow_0", "coinRow_0"]);
            tryVerify(() => expected().indexOf("502.00") >= 0, 5000, expected());

            mouseClick(waitShown(app, "operationManagementButton"));
            const sheet = topDialog();
            book(sheet, "PAY_IN", "20");
            book(sheet, "PAY_OUT", "5");
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            tryVerify(() => expected().indexOf("517.00") >= 0, 5000, expected());

            mouseClick(waitShown(app, "closeCashDeskButton"));
            const dialog = topDialog();
            mouseClick(child(dialog, "finalReportSwitch"));
            compare(testSupport.preference("quorvel.finalPrint"), "true");
            mouseClick(child(dialog, "inputModeSegment_0"));
            mouseClick(child(dialog, "customAmountField").inputItem);
            typeText("517");
            const picturesBefore = testSupport.fakePrinterPictureJobs();
            mouseClick(child(dialog, "closeCashboxButton"));

            tryVerify(() => testSupport.fakePrinterPictureJobs() === picturesBefore + 1, 10000,
                      "the final report printed");
            backOnTheStartPage(app, "cashdesk.cashdeskClosed");
            compare(testSupport.fakePrinterPictureJobs(), picturesBefore + 1);
        }

        function test_2_open_the_desk_and_close_the_shift_from_the_close_sheet() {
            const app = createTemporaryObject(appComponent, window);
            signInAsManager(app);
            openShiftPage(app);
            openDeskWithBanknotes(app, ["banknoteRow_3"]);

            mouseClick(waitShown(app, "closeCashDeskButton"));
            const dialog = topDialog();
            mouseClick(child(dialog, "closeShiftButton"));
            backOnTheStartPage(app, "cashdesk.shiftClosed");
        }

        // The drawer's counted amount typed into the open or close dialog.
        function typeAmount(dialog, amount) {
            mouseClick(child(dialog, "inputModeSegment_0"));
            mouseClick(child(dialog, "customAmountField").inputItem);
            typeText(amount);
        }
        function closeTheDeskWithTheReport(app, counted) {
            mouseClick(waitShown(app, "closeCashDeskButton"));
            const dialog = topDialog();
            // The switch shows the choice kept on this device: on it goes.
            if (!Stores.cashDesk.isPrintFinalReport)
                mouseClick(child(dialog, "finalReportSwitch"));
            tryVerify(() => Stores.cashDesk.isPrintFinalReport);
            typeAmount(dialog, counted);
            const pictures = testSupport.fakePrinterPictureJobs();
            mouseClick(child(dialog, "closeCashboxButton"));
            tryVerify(() => testSupport.fakePrinterPictureJobs() === pictures + 1, 10000, "the final report printed");
            // The shift stays open: the start page says the desk closed.
            backOnTheStartPage(app, "cashdesk.cashdeskClosed");
        }
        // Open again after the desk closed: the backend asks for a new shift, and the question's Open
        // starts it with the counted balance. Returns the question's words.
        function openAgainInANewShift(app, counted) {
            mouseClick(waitShown(app, "openCashDeskButton"));
            const dialog = topDialog();
            typeAmount(dialog, counted);
            mouseClick(child(dialog, "submitButton"));
            tryVerify(() => UiUtils.openDialogs.length === 2, 5000, "the new-shift question opened");
            const question = topDialog();
            compare(question.objectName, "openNewShift");
            const words = question.model.text;
            // The question's buttons lie inside its box, where a tap is the question's own.
            const host = UiUtils.openDialogs[1];
            const open = child(question, "newShiftOpenButton");
            const foot = open.mapToItem(host.contentItem, 0, open.height);
            verify(foot.y <= host.contentItem.height + 0.5,
                   "the Open button ends at " + foot.y + ", below the question's box of " + host.contentItem.height);
            const pulses = testSupport.fakePrinterDrawerPulses();
            const started = testSupport.simRequestCount("POST", "/v1/mobile/sessions/StartNewShift");
            // A tap beside the question leaves it asked: only its buttons answer it.
            mouseClick(app, 20, app.height - 20);
            wait(300);
            compare(UiUtils.openDialogs.length, 2, "the question stays after a tap beside it");
            compare(testSupport.simRequestCount("POST", "/v1/mobile/sessions/StartNewShift"), started);
            mouseClick(open);
            tryVerify(() => UiUtils.openDialogs.length === 0, 5000, "both dialogs closed");
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000, "the desk is open");
            tryCompare(Toast, "message", qsTr("cashdesk.cashdeskOpened"), 3000);
            compare(testSupport.simRequestCount("POST", "/v1/mobile/sessions/StartNewShift"), started + 1);
            tryVerify(() => testSupport.fakePrinterDrawerPulses() > pulses, 5000, "the drawer opened");
            return words;
        }

        // The till's whole day: open the desk, take cash, close the desk with the final report, open it
        // again (a new shift, as the backend asks), take cash, close the shift. Each step as the sim
        // holds it, and its words.
        function test_4_the_till_opens_again_after_its_desk_closed_data() {
            return [{tag: "en", language: "en", country: "US"}, {tag: "et", language: "et", country: "EE"},
                    {tag: "ru", language: "ru", country: "RU"}];
        }
        function test_4_the_till_opens_again_after_its_desk_closed(data) {
            Translation.setLocale(data.language, data.country);
            const app = createTemporaryObject(appComponent, window);
            signInAsManager(app);
            verify(testSupport.useFakeReceiptPrinter());
            openShiftPage(app);
            openDeskWithBanknotes(app, ["banknoteRow_2"]);
            let shifts = testSupport.simShifts();
            compare(shifts.length, 1);
            compare(shifts[0].desks[0].opening, 100);

            mouseClick(waitShown(app, "operationManagementButton"));
            let sheet = topDialog();
            book(sheet, "PAY_IN", "20");
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            closeTheDeskWithTheReport(app, "120");
            shifts = testSupport.simShifts();
            verify(!shifts[0].closed, "only the desk closed");
            verify(shifts[0].desks[0].closed);
            compare(shifts[0].desks[0].closing, 120);

            signInAsManager(app);
            // The printing store is new after the start page: the till's printer again.
            verify(testSupport.useFakeReceiptPrinter());
            openShiftPage(app);
            verify(!Stores.cashDesk.isCashDeskOpened);
            testSupport.takeSimAnnouncements();
            const words = openAgainInANewShift(app, "80");
            verify(words.indexOf("Quorvel Kitchen OÜ") >= 0, words);
            shifts = testSupport.simShifts();
            compare(shifts.length, 2);
            verify(shifts[0].closed, "the old shift ended");
            verify(!shifts[1].closed);
            compare(shifts[1].desks.length, 1);
            compare(shifts[1].desks[0].opening, 80);
            tryVerify(() => expected().indexOf("80.00") >= 0, 5000, expected());

            mouseClick(waitShown(app, "operationManagementButton"));
            sheet = topDialog();
            book(sheet, "PAY_IN", "15");
            sheet.close();
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            tryVerify(() => expected().indexOf("95.00") >= 0, 5000, expected());
            mouseClick(waitShown(app, "closeCashDeskButton"));
            const dialog = topDialog();
            typeAmount(dialog, "95");
            mouseClick(child(dialog, "closeShiftButton"));
            backOnTheStartPage(app, "cashdesk.shiftClosed");
            shifts = testSupport.simShifts();
            verify(shifts[1].closed, "the day's shift closed");
            compare(shifts[1].desks[0].closing, 95);
        }

        // The new shift ends another company's desk that is still open: the question names it, and
        // the hub tells that company's terminal its shift closed.
        function test_5_a_new_shift_names_and_ends_another_companys_open_desk() {
            const app = createTemporaryObject(appComponent, window);
            signInAsManager(app);
            verify(testSupport.useFakeReceiptPrinter());
            openShiftPage(app);
            openDeskWithBanknotes(app, ["banknoteRow_3"]);
            testSupport.openSimDeskOf(2, 3, 40);
            closeTheDeskWithTheReport(app, "50");
            signInAsManager(app);
            // The printing store is new after the start page: the till's printer again.
            verify(testSupport.useFakeReceiptPrinter());
            openShiftPage(app);
            testSupport.takeSimAnnouncements();
            const words = openAgainInANewShift(app, "50");
            verify(words.indexOf("Quorvel Bar OÜ") >= 0, "the open desk is named: " + words);
            const told = testSupport.takeSimAnnouncements().map(e => e.toLowerCase());
            verify(told.indexOf("session_closed 2") >= 0, "the bar's terminal is told: " + told);
            verify(told.indexOf("session_closed 1") < 0, "this terminal is not sent away: " + told);
            const shifts = testSupport.simShifts();
            verify(shifts[0].desks[1].closed, "the bar's desk closed with the old shift");
        }

        function test_3_a_toast_shows_above_the_open_sheet_and_a_sign_out_closes_the_sheet() {
            const app = createTemporaryObject(appComponent, window);
            signInAsManager(app);
            openShiftPage(app);
            openDeskWithBanknotes(app, ["banknoteRow_3"]);
            mouseClick(waitShown(app, "operationManagementButton"));
            const sheet = topDialog();
            const sheetHost = UiUtils.openDialogs[0];

            Toast.show("Printer already added", "ERROR");
            const toast = child(app, "toastHost");
            tryCompare(toast, "opened", true);
            const text = child(toast.contentItem, "toastText");
            const sheetTop = sheetHost.contentItem.mapToItem(window, 0, 0).y;
            verify(text.mapToItem(window, 0, text.height).y <= sheetTop, "the message lies above the sheet");
            verify(text.visible && text.text === "Printer already added");
            mouseClick(text);
            verify(sheetHost.opened, "a tap on the toast does not close the sheet below");

            // A sign-out forced by the session (a refused token renewal ends the same way).
            Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000, "no sheet stays over the start page");
        }
    }
}
