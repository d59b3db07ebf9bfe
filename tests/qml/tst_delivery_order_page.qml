import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The delivery screen over the sim: the tab it opens on (also from the board's attach-delivery
// action), leaving with the cancel question, the delivery form with its fee in both panes, the
// customer's saved addresses, the refused sends of an order without zone, the status button's
// paths, the actions menu and a paid order's locks; with screenshots of the delivery form and the
// picker in both themes.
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
        DeliveryOrderPage { anchors.fill: parent }
    }
    Component {
        id: cardComponent
        OrderCardModel {}
    }
    Component {
        id: boardComponent
        MenuPageState {}
    }
    SignalSpy {
        id: leftSpy
        signalName: "left"
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "DeliveryOrderPage"
        when: windowShown

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
            testSupport.openSimDesk();
            testSupport.loadSimMenu();
            testSupport.loadSimCouriers();
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }
        function cleanup() {
            while (UiUtils.openDialogs.length > 0)
                UiUtils.openDialogs[0].finish(undefined);
        }
        function open(order, isEdit) {
            const page = createTemporaryObject(pageComponent, window, {
                order: order === undefined ? null : order,
                isEdit: isEdit === true
            });
            verify(page);
            verify(page.store);
            leftSpy.clear();
            leftSpy.target = page.pageState;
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
            return page.store.tabs.map(t => t.type + ":" + t.status).join(" ");
        }
        function tapTab(page, index) {
            const tabs = child(page, "frameTabs");
            mouseClick(tabs, tabs.width * (index + 0.5) / 3, tabs.height / 2);
        }
        function dialogButton(name) {
            tryVerify(() => UiUtils.openDialogs.length === 1);
            const dialog = UiUtils.openDialogs[0];
            tryCompare(dialog, "progress", 1);
            return child(dialog.content, name);
        }
        function choose(page, dropDown, index) {
            const drop = child(page, dropDown);
            mouseClick(drop);
            const menu = child(drop, dropDown + "Menu");
            tryCompare(menu, "opened", true);
            tryVerify(() => findChild(menu.contentItem, "item_" + index) !== null);
            mouseClick(findChild(menu.contentItem, "item_" + index));
            tryCompare(menu, "visible", false);
        }
        function withLine() {
            const page = open();
            page.pageState.pickProduct(testSupport.simProduct(1));
            verify(page.pageState.hasLines);
            return page;
        }
        function typeInto(field, text) {
            mouseClick(field);
            for (const ch of text)
                keyClick(ch);
        }

        function test_a_new_order_opens_on_customers_and_closes_at_once() {
            const page = open();
            compare(page.store.orderStatus, "None");
            compare(page.store.selectedTab, "CUSTOMERS");
            compare(statuses(page), "CUSTOMERS:InProgress DELIVERY:InProgress RECEIPT:InProgress");
            compare(page.pageState.menuEntries().map(e => e.value).join(","), "1");
            tapTab(page, 1);
            verify(child(page, "deliveryTab").visible);
            verify(child(page, "deliveryPlaceholder").visible);
            compare(child(child(page, "zoneDropDown"), "faceText").text, qsTr("deliveryTab.deliveryZone"));
            tapTab(page, 2);
            verify(child(page, "noDishes").visible);
            compare(child(page, "cookButton").text, qsTr("orderStatus.cook"));
            verify(child(page, "cookButton").isDisabled);
            // Nothing composed: the close button leaves without a question.
            mouseClick(child(page, "frameClose"));
            compare(UiUtils.openDialogs.length, 0);
            compare(leftSpy.count, 1);
        }

        function test_leaving_an_unsent_order_with_lines_asks_the_close_question() {
            const page = withLine();
            mouseClick(child(page, "frameClose"));
            // Leaving drops the unsent order: the close question, never the one that cancels an order.
            const no = dialogButton("closeDialogNo");
            compare(child(UiUtils.openDialogs[0].content, "confirmationQuestion").text,
                    qsTr("newOrderPage.areYouSureClose"));
            mouseClick(no);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(leftSpy.count, 0);

            // Busy: the close button does nothing.
            page.store.loadingState.startLoading();
            mouseClick(child(page, "frameClose"));
            wait(50);
            compare(UiUtils.openDialogs.length, 0);
            page.store.loadingState.stopLoading();

            mouseClick(child(page, "frameClose"));
            mouseClick(dialogButton("closeDialogYes"));
            tryVerify(() => leftSpy.count === 1);
        }

        function test_the_opening_tab() {
            const noCourier = testSupport.addSimDelivery({status: "Ready", customerId: 2, zoneId: 1,
                                                          address: "Vana-Viru 7, Tallinn"});
            compare(open(noCourier).store.selectedTab, "DELIVERY");
            compare(open(noCourier, true).store.selectedTab, "CUSTOMERS");
            const attached = testSupport.addSimDelivery({status: "Ready", customerId: 2, zoneId: 1, courierId: 4,
                                                         address: "Vana-Viru 7, Tallinn"});
            compare(open(attached).store.selectedTab, "CUSTOMERS");
            compare(open(testSupport.addSimDelivery({status: "InPreparation", zoneId: 1})).store.selectedTab,
                    "CUSTOMERS");
        }

        function test_the_boards_attach_delivery_action_lands_on_the_delivery_form() {
            const order = testSupport.addSimDelivery({status: "Ready", customerId: 2, zoneId: 2,
                                                      address: "Endla 3, Tallinn"});
            const card = createTemporaryObject(cardComponent, window, {order: order});
            const board = createTemporaryObject(boardComponent, window);
            compare(card.primaryLabel, qsTr("orderStatus.attachDelivery"));
            let asked = null;
            card.openOrderRequested.connect(isEdit => asked = isEdit);
            card.primaryTap();
            compare(asked, false);
            const depth = AppRouter.depth;
            board.openOrder(card.order, asked);
            compare(AppRouter.depth, depth + 1);
            const entries = AppRouter.stackEntries();
            const top = entries[entries.length - 1];
            verify(top.url.endsWith("/DeliveryOrderPage.qml"), top.url);
            compare(top.properties.isEdit, false);
            AppRouter.pop();
            const page = open(top.properties.order, top.properties.isEdit);
            compare(page.store.selectedTab, "DELIVERY");
            verify(child(page, "deliveryTab").visible);
        }

        function test_the_delivery_form_writes_zone_fee_and_courier() {
            const page = withLine();
            const subtotal = page.pageState.subtotalText;
            tapTab(page, 1);
            const street = child(page, "streetField");
            verify(!street.readOnly);
            typeInto(street, "Pikk 5");
            choose(page, "zoneDropDown", 1);
            compare(child(child(page, "zoneDropDown"), "faceText").text, "Mustamäe");
            compare(page.store.deliveryFee, 4);
            compare(child(page, "formFee").text, page.pageState.feeText);
            compare(statuses(page), "CUSTOMERS:InProgress DELIVERY:InProgress RECEIPT:InProgress");
            choose(page, "courierDropDown", 0);
            compare(statuses(page), "CUSTOMERS:InProgress DELIVERY:Done RECEIPT:InProgress");
            // Another zone: the fee follows, in the receipt's rows too.
            choose(page, "zoneDropDown", 0);
            compare(page.store.deliveryFee, 2.5);
            tapTab(page, 2);
            compare(child(page, "subtotalText").text, subtotal);
            compare(child(page, "feeText").text, page.pageState.feeText);
            compare(child(page, "totalText").text, page.pageState.totalWithFeeText);
            verify(page.pageState.totalWithFeeText !== subtotal);
            compare(page.pageState.street, "Pikk 5");
        }

        function test_saved_addresses_give_the_street() {
            // Customer 1 has three saved addresses.
            const page = open(testSupport.addSimDelivery({status: "InPreparation", customerId: 1, zoneId: 1,
                                                          courierId: 4, address: "Narva mnt 1, Tallinn"}));
            tapTab(page, 1);
            verify(child(page, "streetField").readOnly);
            verify(child(page, "entranceField").readOnly);
            tapTab(page, 0);
            const details = child(page, "orderCustomerDetails");
            tryVerify(() => details.details.hasCustomer && details.details.isAttached, 3000);
            mouseClick(child(details, "addressRow1"));
            compare(page.pageState.street, "Tartu mnt 2, Tallinn");
            compare(details.details.selectedAddressIndex, 1);
            tapTab(page, 1);
            compare(child(page, "streetField").text, "Tartu mnt 2, Tallinn");
            compare(child(page, "entranceField").text, "Entrance 2, apt 11");
        }

        function test_attaching_another_customer_warns_and_resets_the_delivery_choices() {
            const page = open(testSupport.addSimDelivery({status: "InPreparation", customerId: 2, zoneId: 1,
                                                          courierId: 4, address: "Vana-Viru 7, Tallinn"}));
            compare(page.pageState.zoneName, "Kesklinn");
            page.pageState.selectCustomer(testSupport.simCustomer(3));
            tryCompare(child(page, "customerDetailsLoader"), "opacity", 1, 3000);
            const details = child(page, "orderCustomerDetails");
            tryVerify(() => details.details.hasCustomer && !details.details.isAttached, 3000);
            mouseClick(child(details, "attachButton"));
            tryVerify(() => Toast.message === qsTr("errors.deliveryWasReset"));
            tryVerify(() => details.details.isAttached, 3000);
            compare(page.pageState.zoneName, "");
            compare(page.pageState.courierName, "");
            // With nothing chosen, the next change warns of nothing.
            compare(page.pageState.attachWarning, "");
        }

        // The whole note box takes a tap: below the first line too, on the receipt and the form.
        function test_a_tap_low_in_a_note_box_focuses_it() {
            const page = withLine();
            for (const c of [{ tab: 1, name: "deliveryNote" }, { tab: 2, name: "kitchenNote" }]) {
                tapTab(page, c.tab);
                const note = child(page, c.name);
                const edit = child(note, "noteEdit");
                verify(!edit.activeFocus, c.name);
                mouseClick(note, note.width / 2, note.height * 0.8);
                verify(edit.activeFocus, c.name + " focused from its lower half");
                keyClick("a");
                compare(edit.text, "a", c.name);
            }
        }

        // A pressed button keeps no focus that a key could use once its tab is hidden: a space
        // typed on the delivery form goes into the note and detaches nobody.
        function test_a_space_after_attach_changes_only_the_note() {
            const page = open(testSupport.addSimDelivery({status: "InPreparation", customerId: 2, zoneId: 1,
                                                          courierId: 4, address: "Vana-Viru 7, Tallinn"}));
            page.pageState.selectCustomer(testSupport.simCustomer(3));
            tryCompare(child(page, "customerDetailsLoader"), "opacity", 1, 3000);
            const details = child(page, "orderCustomerDetails");
            tryVerify(() => details.details.hasCustomer && !details.details.isAttached, 3000);
            const attach = child(details, "attachButton");
            mouseClick(attach);
            tryVerify(() => details.details.isAttached, 3000);
            verify(!attach.activeFocus, "the pressed button let the focus go");
            tapTab(page, 1);
            choose(page, "zoneDropDown", 1);
            choose(page, "courierDropDown", 0);
            const shown = Toast.serial;
            const note = child(page, "deliveryNote");
            mouseClick(note, note.width / 2, note.height * 0.8);
            keyClick(Qt.Key_Space);
            wait(50);
            compare(page.pageState.deliveryNote, " ");
            verify(details.details.isAttached, "the customer stays attached");
            compare(page.pageState.zoneName, "Mustamäe");
            verify(page.pageState.courierName.length > 0);
            compare(Toast.serial, shown, "no reset was announced");
        }

        function test_a_failed_zone_check_shows_its_message_and_sends_nothing() {
            const page = withLine();
            const posts = testSupport.simRequestTargets("POST", "/orders").length;
            // The split is refused with the check's own text.
            page.pageState.chooseMenuEntry(1);
            tryVerify(() => Toast.visible && Toast.message === "Delivery zone is required");
            compare(UiUtils.openDialogs.length, 0);
            tapTab(page, 2);
            mouseClick(child(page, "cookButton"));
            tryCompare(child(page, "pickerLoader"), "opacity", 1);
            const picker = child(page, "timePicker");
            compare(child(picker, "pickerHeader").text, qsTr("keywords.in").replace("{}", qsTr("orderType.delivery")));
            const shown = Toast.serial;
            mouseClick(child(picker, "pickerConfirm"));
            tryVerify(() => Toast.serial > shown && Toast.message === "Delivery zone is required", 3000);
            tryVerify(() => !page.store.loadingState.isLoading);
            verify(page.store.isCookPressed);
            compare(testSupport.simRequestTargets("POST", "/orders").length, posts);
            compare(leftSpy.count, 0);
        }

        function test_status_button_paths() {
            // Ready without courier: the delivery form, nothing sent.
            const page = open(testSupport.addSimDelivery({status: "Ready", customerId: 2, zoneId: 1,
                                                          address: "Vana-Viru 7, Tallinn"}));
            const patchPath = "/orders/" + page.store.orderId;
            page.store.setTabActiveIndex("RECEIPT");
            compare(child(page, "cookButton").text, qsTr("orderStatus.attachDelivery"));
            mouseClick(child(page, "cookButton"));
            compare(page.store.selectedTab, "DELIVERY");
            wait(50);
            compare(testSupport.simRequestTargets("PATCH", patchPath).length, 0);

            // With a courier chosen: sent, moved on and left.
            choose(page, "courierDropDown", 0);
            page.store.setTabActiveIndex("RECEIPT");
            const puts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length;
            mouseClick(child(page, "cookButton"));
            tryVerify(() => leftSpy.count === 1, 3000);
            tryVerify(() => testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus").length === puts + 1, 3000);
            const moved = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus");
            verify(moved[moved.length - 1].indexOf("orderStatus=InDelivery") >= 0, moved[moved.length - 1]);
            const sent = JSON.parse(testSupport.lastSimBody("PATCH", patchPath));
            compare(sent.deliveryDetails.value.courierId, 4);

            // In preparation: sent, made Ready, the screen stays.
            const cooking = open(testSupport.addSimDelivery({status: "InPreparation", customerId: 2, zoneId: 1,
                                                             courierId: 4, address: "Vana-Viru 7, Tallinn"}));
            cooking.store.setTabActiveIndex("RECEIPT");
            compare(child(cooking, "cookButton").text, qsTr("keywords.ready"));
            mouseClick(child(cooking, "cookButton"));
            tryCompare(cooking.store, "orderStatus", "Ready", 3000);
            tryVerify(() => !cooking.store.loadingState.isLoading, 3000);
            compare(leftSpy.count, 0);
        }

        // The menu's cancel leaves only once the server cancelled.
        function test_a_refused_cancel_keeps_the_screen() {
            const page = open(testSupport.addSimDelivery({status: "InPreparation", zoneId: 1}));
            testSupport.failSimRequest("PUT", "/orders/UpdateOrderStatus");
            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogYes"));
            tryVerify(() => Toast.visible, 3000);
            tryVerify(() => !page.store.isBusy, 3000);
            compare(leftSpy.count, 0);

            page.pageState.chooseMenuEntry(3);
            mouseClick(dialogButton("cancelDialogYes"));
            tryVerify(() => leftSpy.count === 1, 3000);
            const puts = testSupport.simRequestTargets("PUT", "/orders/UpdateOrderStatus");
            verify(puts[puts.length - 1].indexOf("orderStatus=Canceled") >= 0, puts[puts.length - 1]);
        }

        function test_menu_entries_and_a_paid_order_in_delivery() {
            const cooking = open(testSupport.addSimDelivery({status: "InPreparation", zoneId: 1}));
            compare(cooking.pageState.menuEntries().map(e => e.value).join(","), "0,1,2,3");
            const paid = open(testSupport.addSimDelivery({status: "InDelivery", paymentStatus: "Paid", customerId: 2,
                                                          zoneId: 1, courierId: 4, address: "Pikk 1, Tallinn"}));
            verify(paid.pageState.isPaid);
            paid.store.setTabActiveIndex("CUSTOMERS");
            verify(child(paid, "customersLock").visible);
            // The delivery form stays open to changes.
            paid.store.setTabActiveIndex("DELIVERY");
            verify(!child(paid, "streetField").readOnly);
            paid.store.setTabActiveIndex("RECEIPT");
            verify(child(paid, "receiptLock").visible);
            verify(!child(paid, "kitchenNote").fieldEnabled);
        }

        function test_screenshots_in_both_themes() {
            const withAddresses = testSupport.addSimDelivery({status: "InPreparation", customerId: 1, zoneId: 1,
                                                              courierId: 4, address: "Narva mnt 1, Tallinn"});
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const page = withLine();
                tapTab(page, 1);
                typeInto(child(page, "streetField"), "Pikk 5");
                choose(page, "zoneDropDown", 1);
                choose(page, "courierDropDown", 0);
                wait(20);
                verify(testSupport.saveScreenshot(page, "delivery_page_form_" + theme));
                tapTab(page, 2);
                mouseClick(child(page, "cookButton"));
                tryCompare(child(page, "pickerLoader"), "opacity", 1);
                wait(20);
                verify(testSupport.saveScreenshot(page, "delivery_page_picker_" + theme));
                page.destroy();
                const saved = open(withAddresses);
                const details = child(saved, "orderCustomerDetails");
                tryVerify(() => details.details.hasCustomer && !saved.pageState.customerState.loadingState.isLoading, 3000);
                wait(20);
                verify(testSupport.saveScreenshot(saved, "delivery_page_addresses_" + theme));
                saved.destroy();
            }
        }
    }
}
