import QtQuick
import QtTest
import Quorvel

// The orders board against the local backend and its hub: the cash-desk gate, the panels'
// placeholders, the search and the badges, the cards' expansion and actions, the reject
// confirmation, the open-order road, the products tab, pull-to-refresh; with screenshots of the
// board, the products tab and the reject dialog in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "MenuPage"
        when: windowShown

        function collect(item, test, found) {
            if (!item)
                return;
            if (test(item))
                found.push(item);
            const kids = item.children;
            if (!kids)
                return;
            for (let i = 0; i < kids.length; ++i)
                collect(kids[i], test, found);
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
            for (const item of found)
                if (isShown(item))
                    return item;
            return null;
        }
        function waitShown(root, name) {
            tryVerify(() => shown(root, name) !== null, 5000, name + " shown");
            return shown(root, name);
        }
        // The card of a listed order, scrolled into its column's view.
        function card(app, orderId) {
            const sections = { NEW: Stores.orders.newOrdersModel, SCHEDULED: Stores.orders.scheduledOrdersModel,
                               IN_PREPARATION: Stores.orders.inPrepOrdersModel,
                               READY: Stores.orders.readyOrdersModel, DELIVERY: Stores.orders.deliveryOrdersModel };
            for (const status in sections) {
                const row = sections[status].indexOfOrder(orderId);
                if (row < 0)
                    continue;
                const panel = waitShown(app, "boardTab_" + status);
                mouseClick(panel);
                const list = inside(waitShown(app, "orderColumn_" + status), "orderList");
                list.positionViewAtIndex(row, ListView.Beginning);
                break;
            }
            return waitShown(app, "orderCard_" + orderId);
        }
        function inside(root, name) {
            const found = [];
            collect(root, item => item.objectName === name, found);
            return found.length > 0 ? found[0] : null;
        }
        function screenshot(name) {
            waitForRendering(window);
            verify(testSupport.saveScreenshot(window, name), name);
        }
        function inBothThemes(name) {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                screenshot(name + "_" + mode);
            }
            Stores.settings.changeThemeMode("light");
        }
        function openBoard(userId) {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(userId));
            waitShown(app, "dashboardPage");
            tryVerify(() => findChild(app, "dashboardPage").loading === false, 5000, "started");
            waitShown(app, "menuPage");
            return app;
        }
        function openStartedBoard() {
            const app = openBoard(1);
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            waitShown(app, "ordersBoardView");
            tryVerify(() => !Stores.orders.hasLoading, 5000, "the board fetched");
            tryVerify(() => Stores.orders.newOrdersModel.count === 4, 5000);
            return app;
        }
        function expandedIds() {
            const ids = [];
            for (const model of [Stores.orders.newOrdersModel, Stores.orders.scheduledOrdersModel,
                                 Stores.orders.inPrepOrdersModel, Stores.orders.readyOrdersModel,
                                 Stores.orders.deliveryOrdersModel])
                for (let i = 0; i < model.count; ++i)
                    if (model.data(model.index(i, 0), 260 /* isExpanded */))
                        ids.push(model.data(model.index(i, 0), 257 /* orderId */));
            return ids.sort();
        }
        function statusRequests() {
            return testSupport.simRequestCount("PUT", "/v1/mobile/orders/UpdateOrderStatus");
        }

        function initTestCase() {
            verify(testSupport.startBackend());
        }
        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.seedSimOrders();
        }
        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.orders)
                Stores.orders.ordersSearchState.cancelSearch();
            if (Stores.settings)
                Stores.settings.changeViewMode("BOARD");
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_without_an_open_cash_desk_no_order_shows() {
            // The waiter has no desk open and may not open one.
            const app = openBoard(2);
            const gate = waitShown(app, "boardOpenCashDesk");
            verify(!inside(gate, "openCashDeskButton").enabled);
            verify(shown(app, "ordersBoardView") === null);
            wait(200);
            const found = [];
            collect(app, item => item.objectName.startsWith("orderCard_") && isShown(item), found);
            compare(found.length, 0);
        }

        function test_2_board_badges_search_and_expansion() {
            const app = openStartedBoard();
            // New and scheduled cards come expanded; the badges count whole sections.
            const newAndScheduled = [];
            for (const model of [Stores.orders.newOrdersModel, Stores.orders.scheduledOrdersModel])
                for (let i = 0; i < model.count; ++i)
                    newAndScheduled.push(model.data(model.index(i, 0), 257));
            compare(expandedIds(), newAndScheduled.sort());
            const badge = inside(waitShown(app, "boardTab_NEW"), "tabBadge");
            compare(badge.text, "4");
            inBothThemes("menu_board");

            // One tap collapses an expanded card; another expands it again.
            const shop = card(app, 101);
            verify(shop.expanded);
            mouseClick(shop, shop.width - 30, 20);
            tryVerify(() => !shop.expanded);
            mouseClick(shop, shop.width - 30, 20);
            tryVerify(() => shop.expanded);

            // A search in capitals finds what its lower case finds; the badges keep their counts.
            Stores.orders.ordersSearchState.activateSearch();
            Stores.orders.ordersSearchState.updateQuery("MARTEN");
            const newList = inside(waitShown(app, "orderColumn_NEW"), "orderList");
            tryVerify(() => newList.count === 1, 3000, "one New order matches");
            verify(card(app, 103));
            Stores.orders.ordersSearchState.updateQuery("no such order");
            tryVerify(() => newList.count === 0, 3000);
            compare(badge.text, "4");
            Stores.orders.ordersSearchState.cancelSearch();
            tryVerify(() => newList.count === 4);

            // The list layout takes the board away and collapses every card; back on the board the
            // New and Scheduled cards are expanded again.
            Stores.settings.changeViewMode("LIST");
            waitShown(app, "ordersPageView");
            tryVerify(() => shown(app, "ordersBoardView") === null, 3000);
            compare(expandedIds().length, 0);
            Stores.settings.changeViewMode("BOARD");
            waitShown(app, "ordersBoardView");
            compare(expandedIds(), newAndScheduled.sort());
        }

        // The board stays on screen through a theme change: its card buttons take the new
        // theme's colours at once, and again when switched back.
        function test_2b_card_buttons_follow_a_theme_change() {
            const app = openStartedBoard();
            const shop = card(app, 101);
            for (const mode of ["dark", "light"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                for (const [name, colour] of [["acceptButton", "YELLOW"], ["rejectButton", "RED"]]) {
                    const button = waitShown(shop, name);
                    const style = Theme.buttonStyle(colour, "SMALL", false);
                    verify(Qt.colorEqual(button.background.color, style.background),
                           mode + " " + name + ": " + button.background.color + " not " + style.background);
                    verify(Qt.colorEqual(button.labelColor, style.foreground), mode + " " + name + " label");
                }
                screenshot("menu_board_after_switch_" + mode);
            }
        }

        // The contrast the strokes of a word reach as drawn against the fill behind it (small words
        // are drawn smoothed and may never reach their colour).
        function drawnRatio(label, fillItem) {
            const p = fillItem.mapToItem(null, 3, fillItem.height / 2);
            return testSupport.strokeContrast(label, testSupport.windowPixel(fillItem, p.x, p.y));
        }
        function shownAll(root, name) {
            const found = [];
            collect(root, item => item.objectName === name && isShown(item), found);
            return found;
        }
        // Paid, unpaid and refunded badges on the board's cards and the list's status and payment
        // chips read at 4.5:1 as drawn, in both themes.
        function test_2c_badges_and_chips_read_as_drawn() {
            const app = openStartedBoard();
            // A paid order's card in view, beside the unpaid ones.
            card(app, 124);
            const faint = [];
            let measured = 0;
            for (const layout of ["BOARD", "LIST"]) {
                Stores.settings.changeViewMode(layout);
                waitShown(app, layout === "BOARD" ? "ordersBoardView" : "ordersPageView");
                for (const mode of ["dark", "light"]) {
                    Stores.settings.changeThemeMode(mode);
                    tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                    wait(350);
                    waitForRendering(window);
                    const words = [];
                    for (const name of ["paymentBadge", "rowPaymentChip", "rowStatusChip"])
                        for (const fill of shownAll(app, name)) {
                            const label = inside(fill, name === "rowStatusChip" ? "rowStatusText" : "badgeText");
                            if (label.text.length > 0)
                                words.push([fill, label]);
                        }
                    for (const [fill, label] of words) {
                        const ratio = drawnRatio(label, fill);
                        // A word scrolled out of its list's view draws nothing here.
                        if (ratio < 1.2)
                            continue;
                        ++measured;
                        if (ratio < 4.5)
                            faint.push(layout + " " + mode + " \"" + label.text + "\" " + ratio.toFixed(2));
                    }
                }
            }
            Stores.settings.changeThemeMode("light");
            verify(measured >= 12, measured + " words measured");
            compare(faint.join(", "), "", "words drawn under 4.5:1");
        }

        function test_3_panels_show_their_placeholders_while_their_sections_load() {
            const app = openStartedBoard();
            testSupport.delaySimRequests("GET", "/orders", 1500, 5);
            Stores.orders.getAllOrders();
            for (const i of [0, 1, 2])
                tryVerify(() => isShown(inside(inside(app, "boardPanel_" + i), "columnPlaceholder")), 3000,
                          "panel " + i + " placeholder");
            inBothThemes("menu_board_loading");
            tryVerify(() => !Stores.orders.hasLoading, 5000);
            tryVerify(() => isShown(inside(inside(app, "boardPanel_1"), "columnContent")), 3000);
        }

        function test_4_ready_moves_the_card_at_once_and_a_tick_keeps_the_cards() {
            const app = openStartedBoard();
            const tableCard = card(app, 106);
            mouseClick(tableCard, tableCard.width - 30, 20);
            tryVerify(() => tableCard.expanded);
            waitShown(tableCard, "expandedOrderDetails");
            const quickCard = card(app, 107);

            // A tick: the same card objects, the expanded one still open.
            Stores.orders.updateData();
            wait(50);
            verify(card(app, 106) === tableCard);
            verify(card(app, 107) === quickCard);
            verify(tableCard.expanded);

            const before = statusRequests();
            const button = inside(quickCard, "primaryButton");
            compare(button.text, qsTr("keywords.ready"));
            mouseClick(button);
            tryVerify(() => Stores.orders.readyOrdersModel.indexOfOrder(107) >= 0, 1000, "moved at once");
            verify(Stores.orders.inPrepOrdersModel.indexOfOrder(107) < 0);
            tryVerify(() => statusRequests() === before + 1, 5000, "the status request was sent");
        }

        // A step waits for the server: the card shows it busy meanwhile. A step whose order ended
        // elsewhere (the board not told yet) is refused with the reason, and the card leaves.
        function test_4b_a_card_step_is_busy_until_the_server_took_it_and_a_refusal_says_why() {
            const app = openStartedBoard();
            const quickCard = card(app, 107);
            const button = inside(quickCard, "primaryButton");
            testSupport.delaySimRequests("GET", "/v1/mobile/orders/107", 3000, 1);
            mouseClick(button);
            tryVerify(() => button.isLoading, 1000, "busy while the server is asked");
            inBothThemes("menu_board_card_busy");
            tryVerify(() => Stores.orders.readyOrdersModel.indexOfOrder(107) >= 0, 8000, "moved once taken");

            testSupport.holdSimHubEvents();
            testSupport.changeSimOrder(106, "orderStatus", "Canceled");
            const tableCard = card(app, 106);
            const before = statusRequests();
            mouseClick(inside(tableCard, "primaryButton"));
            tryVerify(() => Toast.visible && Toast.message.length > 0, 5000, "staff are told why");
            wait(800);
            // A routine refusal names the card it refused.
            verify(Toast.message.startsWith(qsTr("toastMessage.aboutOrder").split("{}")[0] + "106 - "), Toast.message);
            verify(Toast.message.endsWith(qsTr("toastMessage.orderEndedElsewhere")), Toast.message);
            tryVerify(() => Stores.orders.inPrepOrdersModel.indexOfOrder(106) < 0, 3000, "the card left");
            compare(statusRequests(), before, "nothing sent");
            inBothThemes("menu_board_step_refused");
            testSupport.releaseSimHubEvents();
            // The longest of the gate's other messages read whole beside the board.
            Toast.show(qsTr("toastMessage.orderEndedOnTheWay").replace("{}", "2.50 €"), "ERROR");
            wait(800); // slid in
            inBothThemes("menu_board_ended_on_the_way");
            Toast.show(qsTr("toastMessage.paymentNotAddingUp"), "ERROR");
            wait(800);
            inBothThemes("menu_board_payment_not_adding_up");
            Toast.close();
        }

        // A refused Delivered keeps the Bolt card as it was: the button stays under the finger and
        // "Not delivered" below it, so a second tap on the same spot presses Delivered again.
        function test_4c_a_refused_delivered_moves_no_control_of_its_card() {
            const app = openStartedBoard();
            testSupport.changeSimOrderElsewhere(117, "orderStatus", "InDelivery");
            tryVerify(() => Stores.orders.deliveryOrdersModel.indexOfOrder(117) >= 0, 5000);
            const boltCard = card(app, 117);
            // Unfolded, as staff open a delivery to read its lines.
            if (expandedIds().indexOf(117) < 0)
                Stores.orders.toggleExpandedOrder(117);
            tryVerify(() => boltCard.expanded, 3000);
            const delivered = waitShown(boltCard, "primaryButton");
            const link = waitShown(boltCard, "notDeliveredLink");
            const where = item => {
                const at = item.mapToItem(null, 0, 0);
                return [Math.round(at.x), Math.round(at.y), Math.round(item.width), Math.round(item.height)].join(",");
            };
            wait(400);
            // Scrolled until its buttons show, as staff would.
            let list = boltCard.parent;
            while (list && list.contentY === undefined)
                list = list.parent;
            const below = link.mapToItem(null, 0, link.height).y - (window.height - 40);
            if (below > 0)
                list.contentY += below;
            wait(400);
            const before = [where(delivered), where(link), Math.round(boltCard.height)];
            testSupport.holdSimHubEvents();
            testSupport.changeSimOrder(117, "paymentStatus", "UnPaid");
            // The read before the step is slow: staff tap again on the busy button.
            testSupport.delaySimRequests("GET", "/v1/mobile/orders/117", 1500, 1);
            const sent = statusRequests();
            mouseClick(delivered);
            tryVerify(() => delivered.isLoading, 2000);
            mouseClick(delivered);
            tryVerify(() => Toast.visible && Toast.message.length > 0, 5000, "staff are told why");
            tryVerify(() => !delivered.isLoading, 5000);
            wait(400);
            compare(statusRequests(), sent, "nothing sent");
            verify(boltCard.expanded, "a tap on the busy button did not fold the card");
            compare([where(delivered), where(link), Math.round(boltCard.height)], before,
                    "the card kept its layout");
            inBothThemes("menu_board_bolt_delivered_refused");
            testSupport.releaseSimHubEvents();
            Toast.close();
        }

        // Another device takes a line off a Bolt delivery and books it unpaid: Delivered is refused, the card redraws
        // shorter, "Not delivered" coming up under the finger. A second tap at the same spot presses
        // nothing; a tap on the link a moment later asks before it ends the order.
        function test_4d_a_second_tap_after_a_refused_delivered_presses_nothing() {
            const app = openStartedBoard();
            const one = JSON.parse(testSupport.simOrderJson(117)).orderProducts;
            const two = one.concat([Object.assign({}, one[0], { id: 9117, quantity: 1 })]);
            testSupport.changeSimOrderElsewhere(117, "orderProducts", two);
            testSupport.changeSimOrderElsewhere(117, "orderStatus", "InDelivery");
            tryVerify(() => Stores.orders.deliveryOrdersModel.indexOfOrder(117) >= 0, 5000);
            const boltCard = card(app, 117);
            if (expandedIds().indexOf(117) < 0)
                Stores.orders.toggleExpandedOrder(117);
            tryVerify(() => boltCard.expanded, 3000);
            const delivered = waitShown(boltCard, "primaryButton");
            const link = waitShown(boltCard, "notDeliveredLink");
            wait(400);
            let list = boltCard.parent;
            while (list && list.contentY === undefined)
                list = list.parent;
            const below = link.mapToItem(null, 0, link.height).y - (window.height - 40);
            if (below > 0)
                list.contentY += below;
            wait(400);
            const spot = delivered.mapToItem(null, delivered.width / 2, delivered.height - 8);
            const tall = boltCard.height;
            testSupport.holdSimHubEvents();
            testSupport.changeSimOrder(117, "orderProducts", one);
            testSupport.changeSimOrder(117, "paymentStatus", "UnPaid");
            const sent = statusRequests();
            mouseClick(window, spot.x, spot.y);
            tryVerify(() => Toast.visible && Toast.message.length > 0, 5000, "staff are told why");
            tryVerify(() => !delivered.isLoading, 5000);
            tryVerify(() => boltCard.height < tall, 5000, "the card shows the server's copy at once");
            wait(320);
            const linkAt = link.mapToItem(null, 0, 0, link.width, link.height);
            verify(spot.y >= linkAt.y && spot.y <= linkAt.y + linkAt.height,
                   "the link came under the finger: " + JSON.stringify(linkAt) + " " + spot.y);
            mouseClick(window, spot.x, spot.y);
            wait(300);
            compare(UiUtils.openDialogs.length, 0, "the second tap pressed nothing");
            compare(statusRequests(), sent, "nothing sent");
            inBothThemes("menu_board_bolt_line_removed_refused");
            mouseClick(link);
            tryVerify(() => UiUtils.openDialogs.length === 1, 2000, "Not delivered asks first");
            mouseClick(waitShown(UiUtils.openDialogs[0].content, "notDeliveredNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 2000);
            compare(statusRequests(), sent, "nothing sent on no");
            compare(JSON.parse(testSupport.simOrderJson(117)).orderStatus, "InDelivery");
            testSupport.releaseSimHubEvents();
            Toast.close();
        }

        function test_5_a_hub_created_order_appears_expanded() {
            const app = openStartedBoard();
            const id = testSupport.announceWebShopOrder();
            tryVerify(() => Stores.orders.newOrdersModel.indexOfOrder(id) >= 0, 5000);
            tryVerify(() => card(app, id).expanded, 3000);
        }

        // An order arriving above the open card staff are about to press: the card's Accept keeps
        // its place to the pixel, in the frame the order arrives, and the column's tab says what came
        // above while it is above the first card in view: not in a search that shows none of it, and
        // no more once the column shows it, by a scroll or a drag.
        function test_5b_an_order_arriving_above_an_open_card_leaves_its_accept_in_place() {
            const app = openStartedBoard();
            const model = Stores.orders.newOrdersModel;
            mouseClick(waitShown(app, "boardTab_NEW"));
            const list = inside(waitShown(app, "orderColumn_NEW"), "orderList");
            // The last card, open: a web-shop order arrives above it.
            const workedRow = model.count - 1;
            list.positionViewAtIndex(workedRow, ListView.Beginning);
            const workedId = model.data(model.index(workedRow, 0), 257 /* orderId */);
            const worked = waitShown(app, "orderCard_" + workedId);
            if (expandedIds().indexOf(workedId) < 0)
                Stores.orders.toggleExpandedOrder(workedId);
            tryVerify(() => worked.expanded, 3000);
            // The card's Accept (an online order's), else its step button.
            const stepOf = () => shown(worked, "acceptButton") || shown(worked, "primaryButton")
                                 || shown(worked, "cookButton");
            tryVerify(() => stepOf() !== null, 5000, "the open card shows its step");
            const accept = stepOf();
            // The open card's foot at the column's foot: its step shows, and the cards above it too,
            // where the new order lands.
            list.positionViewAtIndex(workedRow, ListView.End);
            const yOf = () => accept.mapToItem(null, 0, 0).y;
            // The list and the card stand still: two readings apart in time agree.
            let last = null;
            tryVerify(() => {
                const y = yOf();
                const still = y === last;
                last = y;
                return still;
            }, 5000, "the open card stands still");
            const before = yOf();
            verify(before > 0 && before < window.height, "the Accept is in view: " + before);
            // Every frame drawn while the order arrives: none shows the Accept elsewhere.
            const drawn = [];
            const onFrame = () => drawn.push(yOf());
            window.Window.window.frameSwapped.connect(onFrame);
            const id = testSupport.announceWebShopOrder();
            tryVerify(() => model.indexOfOrder(id) >= 0, 5000);
            waitShown(app, "tabNote");
            wait(600);
            window.Window.window.frameSwapped.disconnect(onFrame);
            verify(drawn.length > 0, "frames were drawn while the order arrived");
            verify(model.indexOfOrder(id) < model.indexOfOrder(workedId), "the order landed above the open card");
            compare(yOf(), before, "the Accept kept its place");
            for (const y of drawn)
                compare(y, before, "no frame moved the Accept");
            const note = waitShown(app, "tabNote");
            compare(note.text, qsTr("orderStatus.newOrderAbove"));
            inBothThemes("menu_board_order_arrived_above_open_card");
            // A search that shows nothing above: nothing is said to be above.
            Stores.orders.ordersSearchState.activateSearch();
            Stores.orders.ordersSearchState.updateQuery("no such order");
            tryVerify(() => shown(app, "tabNote") === null, 3000, "an empty column has nothing above");
            Stores.orders.ordersSearchState.cancelSearch();
            // Another order arrives above the open card, at the column's foot again (its cards were
            // made anew after the search); then the column is brought to its top without a drag:
            // the order is seen, and the note goes.
            list.positionViewAtIndex(model.indexOfOrder(workedId), ListView.End);
            const again = waitShown(app, "orderCard_" + workedId);
            const stepAgain = () => shown(again, "acceptButton") || shown(again, "primaryButton")
                                    || shown(again, "cookButton");
            tryVerify(() => stepAgain() !== null, 5000, "the open card shows its step again");
            const button = stepAgain();
            last = null;
            tryVerify(() => {
                const y = button.mapToItem(null, 0, 0).y;
                const still = y === last;
                last = y;
                return still;
            }, 5000, "the open card stands still again");
            const second = testSupport.announceWebShopOrder();
            tryVerify(() => model.indexOfOrder(second) >= 0, 5000);
            waitShown(app, "tabNote");
            list.positionViewAtBeginning();
            tryVerify(() => shown(app, "tabNote") === null, 3000, "the note goes once the order is in view");
            verify(!list.moving, "no drag took it away");
        }

        function test_6_reject_asks_first() {
            const app = openStartedBoard();
            const shop = card(app, 101);
            const before = statusRequests();
            const ask = () => {
                mouseClick(inside(shop, "rejectButton"));
                tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
                tryCompare(UiUtils.openDialogs[0], "opened", true);
                return UiUtils.openDialogs[0];
            };
            let dialog = ask();
            inBothThemes("menu_reject_dialog");
            mouseClick(inside(dialog.content, "rejectDialogNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            dialog = ask();
            dialog.finish(undefined); // a tap outside
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            wait(100);
            verify(Stores.orders.newOrdersModel.indexOfOrder(101) >= 0, "declining or dismissing keeps the order");
            compare(statusRequests(), before);

            dialog = ask();
            mouseClick(inside(dialog.content, "rejectDialogYes"));
            tryVerify(() => Stores.orders.newOrdersModel.indexOfOrder(101) < 0, 3000, "rejected");
            tryVerify(() => statusRequests() === before + 1, 5000);
        }

        function test_7_opening_orders() {
            const app = openStartedBoard();
            // An online order's Accept opens its accept dialog.
            mouseClick(inside(card(app, 101), "acceptButton"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            const sheet = UiUtils.openDialogs[0].content;
            compare(sheet.objectName, "acceptOnlineOrderPage");
            compare(inside(sheet, "orderIdText").text, "101 - 1");
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);

            // An unpaid table's PAY opens the online-order dialog.
            const unpaid = card(app, 119);
            mouseClick(inside(unpaid, "primaryButton"));
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            compare(UiUtils.openDialogs[0].content.objectName, "editOnlineOrderPage");
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);

            // An own table's edit link opens its order screen.
            const shop = card(app, 101);
            mouseClick(shop, shop.width - 30, 20);
            tryVerify(() => !shop.expanded);
            const table = card(app, 106);
            mouseClick(table, table.width - 30, 20);
            const link = waitShown(table, "editLink");
            mouseClick(link);
            tryVerify(() => AppRouter.topRouteName === "DineinOrderRoute", 3000);

            // Back on the board every card is as it was: the table open, the collapsed New card closed.
            tryVerify(() => shown(app, "ordersBoardView") === null, 3000, "the board is hidden");
            const before = expandedIds();
            verify(before.indexOf(106) >= 0 && before.indexOf(101) < 0, before);
            AppRouter.pop();
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 3000);
            waitShown(app, "ordersBoardView");
            wait(50);
            compare(expandedIds(), before);
        }

        function test_8_products_tab_and_pull_to_refresh() {
            const app = openStartedBoard();
            const tab = waitShown(app, "boardTab_PRODUCTS");
            const rows = () => {
                const state = inside(app, "productIngredientsList").pageState;
                return state.productRows.length;
            };
            mouseClick(tab);
            const list = waitShown(app, "productIngredientsList");
            tryVerify(() => list.count > 0, 3000);
            compare(inside(tab, "tabBadge").text, String(rows()));
            compare(list.count, rows());
            inBothThemes("menu_products_tab");

            // Pulled past its threshold, the products list refetches the in-preparation section.
            const inPrepGets = () => testSupport.simRequestCount("GET", "/v1/mobile/orders");
            let before = inPrepGets();
            mousePress(list, list.width / 2, 20);
            for (let y = 40; y <= 260; y += 20) {
                mouseMove(list, list.width / 2, y, 16);
            }
            mouseRelease(list, list.width / 2, 260);
            tryVerify(() => inPrepGets() === before + 1, 5000, "one section refetched");

            // A column's pull refetches the whole board.
            mouseClick(waitShown(app, "boardTab_IN_PREPARATION"));
            const column = inside(waitShown(app, "orderColumn_IN_PREPARATION"), "orderList");
            tryVerify(() => !Stores.orders.hasLoading, 5000);
            before = inPrepGets();
            mousePress(column, column.width / 2, 20);
            for (let y = 40; y <= 260; y += 20)
                mouseMove(column, column.width / 2, y, 16);
            mouseRelease(column, column.width / 2, 260);
            tryVerify(() => inPrepGets() === before + 5, 5000, "all five sections refetched");
        }

        // ---- the list layout ----
        function openList() {
            const app = openStartedBoard();
            Stores.settings.changeViewMode("LIST");
            const page = waitShown(app, "ordersPageView");
            tryVerify(() => shown(app, "ordersBoardView") === null, 3000);
            return page;
        }
        function chipCount(page, status) {
            return Number(inside(waitShown(page, "statusChip_" + status), "chipCount").text);
        }
        function listRow(page, orderId) {
            const list = inside(page, "ordersList");
            const index = Stores.orders.listViewOrdersModel.indexOfOrder(orderId);
            if (index < 0)
                return null;
            list.positionViewAtIndex(index, ListView.Beginning);
            return waitShown(page, "orderRow_" + orderId);
        }
        function openPane(row) {
            mouseClick(inside(row, "rowArrow"));
            tryCompare(row.swipe, "position", -1, 2000);
            tryCompare(row.swipe, "complete", true, 2000);
        }
        function tapAction(row, name) {
            mouseClick(waitShown(row, "rowAction_" + name));
            tryCompare(row.swipe, "position", 0, 2000);
        }

        // The list's chips lie below the message band, never under a message.
        function test_9b_a_toast_leaves_the_list_chips_free() {
            const page = openList();
            let root = page;
            while (root.parent)
                root = root.parent;
            const host = findChild(root, "toastHost");
            verify(host, "the toast host");
            Toast.show(qsTr("toastMessage.paymentNotKeptDiscountStayed"), "ERROR");
            tryCompare(host, "opened", true, 3000);
            const toast = host.mapToItem(null, 0, 0, host.width, host.height);
            const chips = waitShown(page, "listChips");
            let looked = 0;
            for (let i = 0; i < chips.children.length; ++i) {
                const chip = chips.children[i];
                if (!chip.visible || chip.width === 0 || !chip.objectName)
                    continue;
                ++looked;
                const r = chip.mapToItem(null, 0, 0, chip.width, chip.height);
                const apart = r.x + r.width <= toast.x || toast.x + toast.width <= r.x ||
                              r.y + r.height <= toast.y || toast.y + toast.height <= r.y;
                verify(apart, chip.objectName + " " + JSON.stringify(r) + " under the toast " + JSON.stringify(toast));
            }
            verify(looked >= 3, "the chips were looked at");
            inBothThemes("orders_list_toast");
            Toast.close();
            tryVerify(() => !Toast.visible, 3000);
        }

        function test_9_list_chips_counts_station_search_and_empty_state() {
            const page = openList();
            const ownerFilter = Stores.orders.ordersFilterState.boardFilterType;
            Stores.orders.changeBoardFilter("ALL_ORDERS");
            tryVerify(() => Stores.orders.scheduledOrdersModel.indexOfOrder(122) >= 0, 5000,
                      "the board shows the order without lines");
            tryVerify(() => !Stores.orders.hasLoading, 5000);
            const all = Stores.orders.tabCount("All");
            compare(chipCount(page, "All"), all);
            compare(Stores.orders.listViewOrdersModel.count, all);
            compare(Stores.orders.listViewOrdersModel.indexOfOrder(122), -1, "the list never does");

            // The search narrows the rows, never the counts, and an empty result is no empty state.
            Stores.orders.ordersSearchState.updateQuery("Marten");
            tryVerify(() => inside(page, "ordersList").count === 1, 3000);
            compare(chipCount(page, "All"), all);
            Stores.orders.ordersSearchState.updateQuery("no such order");
            tryVerify(() => inside(page, "ordersList").count === 0, 3000);
            verify(shown(page, "ordersListEmpty") === null);
            Stores.orders.ordersSearchState.cancelSearch();

            // The bar station keeps orders with bar lines, counted again; New has none left.
            Stores.orders.updateStation(2, "Baar");
            tryVerify(() => chipCount(page, "All") < all, 3000);
            compare(chipCount(page, "All"), Stores.orders.listViewOrdersModel.count);
            mouseClick(waitShown(page, "statusChip_DELIVERY"));
            tryCompare(Stores.orders, "selectedDashboardStatus", "DELIVERY");
            compare(chipCount(page, "DELIVERY"), 0);
            waitShown(page, "ordersListEmpty");
            inBothThemes("orders_list_empty");
            mouseClick(waitShown(page, "stationChip_-1"));
            tryVerify(() => chipCount(page, "DELIVERY") > 0, 3000);
            verify(shown(page, "ordersListEmpty") === null);
            mouseClick(waitShown(page, "statusChip_All"));

            // Any section loading covers the list area.
            testSupport.delaySimRequests("GET", "/orders", 800, 5);
            Stores.orders.getAllOrders();
            waitShown(page, "listPlaceholder");
            tryVerify(() => !Stores.orders.hasLoading, 5000);
            tryVerify(() => shown(page, "listPlaceholder") === null, 3000);
            Stores.orders.changeBoardFilter(ownerFilter);
        }

        function test_10_list_pane_survives_ticks_and_updates_and_closes_on_a_chip() {
            const page = openList();
            const row = listRow(page, 104);
            verify(row.row.canInteract);
            openPane(row);
            const pane = waitShown(row, "actionPane");
            fuzzyCompare(pane.width, row.width * 0.24, 1);
            verify(listRow(page, 109) === null || !listRow(page, 109).row.canInteract,
                   "another employee's table cannot be swiped");

            Stores.orders.updateData();
            Stores.orders.updateOrderKitchenPrintStatus(106, false);
            wait(100);
            verify(listRow(page, 104) === row);
            compare(row.swipe.position, -1, "a tick and another row's update keep the pane open");
            inBothThemes("orders_list_open_pane");

            mouseClick(waitShown(page, "statusChip_SCHEDULED"));
            tryCompare(row.swipe, "position", 0, 2000);
            compare(inside(page, "ordersList").contentY, inside(page, "ordersList").originY);
        }

        // One pane open at a time; a tap on another row closes it and opens that row's details. The
        // kitchen checkbox takes a tap anywhere in its finger-sized box, beside the small square too.
        function test_10b_list_another_row_closes_the_open_pane() {
            const page = openList();
            const first = listRow(page, 104);
            openPane(first);
            const second = listRow(page, 106);
            openPane(second);
            tryCompare(first.swipe, "position", 0, 2000);
            compare(second.swipe.position, -1);

            const other = listRow(page, 107);
            mouseClick(other, other.width / 2, 20);
            tryCompare(second.swipe, "position", 0, 2000);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            compare(UiUtils.openDialogs[0].content.objectName, "orderDetailsDialog");
            verify(other.isHighlighted);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);

            // The first of these rows that offers the kitchen receipt, scrolled into view.
            let box = null;
            for (const id of [107, 106, 119, 104]) {
                const candidate = inside(listRow(page, id), "rowKitchenPrint");
                if (candidate && candidate.visible) {
                    box = candidate;
                    break;
                }
            }
            verify(box, "a row with the kitchen checkbox");
            verify(box.width >= 40 && box.height >= 40, box.width + " x " + box.height);
            const was = box.checked;
            mouseClick(box, 3, box.height - 3);
            tryCompare(box, "checked", !was, 2000);
            // A second tap that soon would be a double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50);
            mouseClick(box, box.width - 3, 3);
            tryCompare(box, "checked", was, 2000);
        }

        function test_11_list_confirmations_reject_and_print() {
            const page = openList();
            const before = statusRequests();
            const cancelRow = listRow(page, 104);
            const ask = () => {
                openPane(cancelRow);
                tapAction(cancelRow, "CANCEL");
                tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
                tryCompare(UiUtils.openDialogs[0], "opened", true);
                return UiUtils.openDialogs[0];
            };
            let dialog = ask();
            mouseClick(inside(dialog.content, "cancelActionNo"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            dialog = ask();
            dialog.finish(undefined); // a tap beside
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            wait(100);
            compare(statusRequests(), before, "no answer, no change");
            dialog = ask();
            compare(inside(dialog.content, "cancelActionYes").buttonColor, "RED", "a destructive yes");
            mouseClick(inside(dialog.content, "cancelActionYes"));
            tryVerify(() => Stores.orders.listViewOrdersModel.indexOfOrder(104) < 0, 3000, "canceled");
            tryVerify(() => statusRequests() === before + 1, 5000);

            const patches = () => testSupport.simRequestCount("PATCH", "/v1/mobile/orders/101");
            const rejectRow = listRow(page, 101);
            openPane(rejectRow);
            tapAction(rejectRow, "REJECT");
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            mouseClick(inside(UiUtils.openDialogs[0].content, "rejectDialogYes"));
            tryVerify(() => Stores.orders.listViewOrdersModel.indexOfOrder(101) < 0, 3000, "rejected");
            tryVerify(() => statusRequests() === before + 2, 5000);
            // Without a reason the rejection changes nothing else: no update is sent before its steps.
            compare(patches(), 0, "no update that changes nothing");

            // PRINT sends the customer receipt to the printer.
            verify(testSupport.useFakeReceiptPrinter());
            const jobs = testSupport.fakePrinterPictureJobs();
            const printRow = listRow(page, 106);
            openPane(printRow);
            tapAction(printRow, "PRINT");
            tryVerify(() => testSupport.fakePrinterPictureJobs() === jobs + 1, 5000, "one receipt printed");
        }

        // Each status keeps a chip of its own colour, and the chip's text reads on it, in both themes.
        function test_11b_list_status_chips_keep_their_colours() {
            const page = openList();
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                const fills = {};
                const model = Stores.orders.listViewOrdersModel;
                for (let i = 0; i < model.count; ++i) {
                    const row = listRow(page, model.data(model.index(i, 0), 257 /* orderId */));
                    const chip = inside(row, "rowStatusChip");
                    const label = inside(chip, "rowStatusText");
                    fills[row.row.orderStatus] = chip.color.toString();
                    verify(Theme.contrast(label.color, chip.color) >= 4.5,
                           mode + " " + row.row.orderStatus + " chip text");
                }
                const shown = ["New", "InPreparation", "Ready"].map(status => fills[status]);
                verify(shown.every(fill => fill !== undefined), mode + ": rows of every status");
                compare(new Set(shown).size, 3, mode + ": three different chip colours " + shown);
            }
            Stores.settings.changeThemeMode("light");
        }

        function test_12_list_details_dialog_highlights_its_row() {
            const page = openList();
            const row = listRow(page, 107);
            mouseClick(row, row.width / 2, 20);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            const dialog = UiUtils.openDialogs[0].content;
            compare(dialog.objectName, "orderDetailsDialog");
            verify(row.isHighlighted);
            inBothThemes("orders_list_details");
            mouseClick(inside(dialog, "detailsClose"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            tryVerify(() => !row.isHighlighted, 2000);
            mouseClick(row, row.width / 2, 20);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            UiUtils.openDialogs[0].finish(undefined);
            tryVerify(() => !row.isHighlighted, 2000, "however it closes");
        }

        function openDetailsOf(page, orderId) {
            const row = listRow(page, orderId);
            verify(row, "row " + orderId);
            mouseClick(row, row.width / 2, 20);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            return UiUtils.openDialogs[0];
        }
        // The amount row of the details' summary: its last "total" or "to pay" row.
        function amountToPay(dialog) {
            const lines = inside(dialog.content, "detailsSummary").lines;
            let value = "";
            for (const line of lines)
                if (line.label === "dataTable.total" || line.label === "orderCustomFilter.toPay")
                    value = line.value;
            return value;
        }

        function test_13_list_details_show_every_kind_and_follow_the_order() {
            const page = openList();
            // Table, quick, own delivery, web-shop pickup and Bolt delivery: each shows its lines.
            for (const id of [119, 107, 104, 101, 102]) {
                const dialog = openDetailsOf(page, id);
                const check = inside(dialog.content, "detailsCheck");
                verify(check.model.rows.length > 0, "lines of " + id);
                tryVerify(() => inside(check, "checkPaper").height > 100, 2000, "the bill of " + id + " shows");
                if (id === 119)
                    inBothThemes("orders_list_details_table");
                dialog.finish(undefined);
                tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            }

            // Open while the shop changes what its order costs: the amount follows (a web-shop order
            // costs what the shop charged; an offline one is priced by its lines).
            const dialog = openDetailsOf(page, 101);
            const before = amountToPay(dialog);
            testSupport.changeSimOrder(101, "totalPrice", 77);
            tryVerify(() => amountToPay(dialog) !== before && amountToPay(dialog).indexOf("77.00") >= 0, 5000,
                      "the amount follows the order");
            dialog.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
        }
    
        // A bill taller than the dialog scrolls and says so: the bar stays shown and the lower edge
        // fades while more lies below; at the end the last payment and the note are in view.
        function test_14_details_dialog_scrolls_to_its_last_row_with_a_cue() {
            const page = openList();
            compare(page.Window.window.width, 1280);
            compare(page.Window.window.height, 720);
            const method = (id, name) => ({id: id, name: name, isOfflineActive: true, isOnlineActive: false, branchId: 1});
            testSupport.changeSimOrderElsewhere(107, "note", Array(14).fill("Kitchen note line").join("\n"));
            testSupport.changeSimOrderElsewhere(107, "orderPaymentMethods", [
                {paymentMethodId: 1, amount: 23.6, paymentMethod: method(1, "Cash")},
                {paymentMethodId: 2, amount: 2.52, paymentMethod: method(2, "Card")}]);
            const dialog = openDetailsOf(page, 107);
            const check = inside(dialog.content, "detailsCheck");
            const flick = inside(check, "checkFlick");
            tryVerify(() => flick.height > 100 && flick.contentHeight > flick.height, 3000, "the bill overflows");
            const lastPayment = inside(check, "totalsRow_Card");
            verify(lastPayment, "the second payment row");
            const note = inside(dialog.content, "detailsNote");
            const inView = item => {
                const top = item.mapToItem(flick, 0, 0).y;
                return top >= 0 && top + item.height <= flick.height + 1;
            };
            verify(!inView(note), "the note starts below the fold");
            verify(inside(check, "checkScrollCue").visible, "a cue shows that more lies below");
            verify(inside(check, "checkScrollBar").visible, "the scroll bar shows");
            inBothThemes("orders_list_details_overflow");

            flick.contentY = flick.contentHeight - flick.height;
            tryVerify(() => inView(lastPayment) && inView(note), 2000, "the last rows come into view");
            tryVerify(() => !inside(check, "checkScrollCue").visible, 2000, "no cue at the end");
            inBothThemes("orders_list_details_overflow_end");
            dialog.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
        }
    }
}
