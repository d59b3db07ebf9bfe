import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The new-order page over the sim: its first state, the tabs, closing and what closing reloads.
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
        NewOrderPage { anchors.fill: parent; type: "Online" }
    }

    TestCase {
        name: "NewOrderPage"
        when: windowShown

        property int pops: 0

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            pops = 0;
        }
        function open() {
            const page = createTemporaryObject(pageComponent, window, {popAction: () => pops += 1});
            verify(page);
            wait(20);
            return page;
        }
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function statuses(page) {
            return page.store.labels.map(l => l.type + ":" + l.status).join(" ");
        }
        function tapTab(page, index) {
            const tabs = child(page, "newOrderTabs");
            mouseClick(tabs, tabs.width * (index + 0.5) / 3, tabs.height / 2);
        }
        function dialogButton(name) {
            tryVerify(() => UiUtils.openDialogs.length === 1);
            const dialog = UiUtils.openDialogs[0];
            tryCompare(dialog, "progress", 1);
            return child(dialog.content, name);
        }

        function test_first_state_and_tabs() {
            const page = open();
            compare(page.store.orderStatus, "None");
            compare(page.store.orderId, -1);
            compare(statuses(page), "RECEIPT:InProgress CUSTOMERS:Pending PAY:Pending");
            verify(child(page, "noDishes").visible);
            verify(child(page, "cookButton").isDisabled);
            verify(child(page, "menuWidget").visible);

            // The active tab tapped again changes nothing.
            tapTab(page, 0);
            compare(statuses(page), "RECEIPT:InProgress CUSTOMERS:Pending PAY:Pending");
            tapTab(page, 2);
            compare(statuses(page), "RECEIPT:Pending CUSTOMERS:Pending PAY:InProgress");
            compare(child(page, "rightPanes").currentIndex, 2);
            verify(child(page, "payPanelHost").visible);
            verify(child(page, "paymentDetails").visible);
            tapTab(page, 1);
            compare(statuses(page), "RECEIPT:Pending CUSTOMERS:InProgress PAY:Pending");
            verify(child(page, "customersList").visible);
            // The payment panel lives only while its tab is shown.
            compare(findChild(page, "payTab"), null);

            // Cook pressed: the picker takes the menu's place.
            tapTab(page, 0);
            page.store.isCookPressed = true;
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            const picker = child(page, "timePicker");
            tryVerify(() => picker.visible, 2000, "picker " + page.activeTab + " " + picker.parent.visible + " " + picker.width);
            page.store.isCookPressed = false;
            tryCompare(child(page, "menuLoader"), "opacity", 1);
        }

        function test_close_asks_for_an_unsent_order() {
            const page = open();
            mouseClick(child(page, "newOrderClose"));
            mouseClick(dialogButton("closeDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(pops, 0);

            // A tap outside the question counts as no.
            mouseClick(child(page, "newOrderClose"));
            dialogButton("closeDialogNo");
            mouseClick(window, 5, 5);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(pops, 0);

            mouseClick(child(page, "newOrderClose"));
            mouseClick(dialogButton("closeDialogYes"));
            // The answer reaches the page once the dialog's promise settles.
            tryVerify(() => pops === 1);
            compare(UiUtils.openDialogs.length, 0);
        }

        function test_close_while_busy_is_ignored() {
            const page = open();
            page.store.loadingState.startLoading();
            mouseClick(child(page, "newOrderClose"));
            wait(50);
            compare(UiUtils.openDialogs.length, 0);
            compare(pops, 0);
            page.store.loadingState.stopLoading();
        }

        function test_closing_reloads_the_first_page_of_customers() {
            const page = open();
            const before = testSupport.simRequestTargets("GET", "/customers").length;
            page.destroy();
            // A busy machine may take longer than QtTest's default 5 s for the request to go out.
            tryVerify(() => testSupport.simRequestTargets("GET", "/customers").length === before + 1, 30000);
            const target = testSupport.simRequestTargets("GET", "/customers")[before];
            verify(target.indexOf("offset=0") >= 0, target);
            verify(target.indexOf("filter.Search=&") >= 0 || target.indexOf("filter.Search") < 0, target);
        }

        function test_screenshots_in_both_themes() {
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const page = open();
                // Two dishes, so the bill above the totals on PAY lists them.
                testSupport.loadSimMenu();
                page.pickProduct(testSupport.simProduct(1));
                page.pickProduct(testSupport.simProduct(3));
                for (const tab of [0, 1, 2]) {
                    tapTab(page, tab);
                    wait(20);
                    verify(testSupport.saveScreenshot(page, "new_order_page_tab" + tab + "_" + theme));
                }
                tapTab(page, 0);
                page.store.isCookPressed = true;
                tryCompare(child(page, "pickerLoader"), "opacity", 1);
                wait(20);
                verify(testSupport.saveScreenshot(page, "new_order_page_picker_" + theme));
                page.destroy();
            }
        }
    }
}
