import QtQuick
import QtTest
import Quorvel

// The list layout of the orders board at the window's own size in every language: the column
// titles and each block of every row stay inside their own column, so nothing is drawn over a
// neighbour; with screenshots of each language in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "BoardListFit"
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
                if (!p.visible || p.opacity <= 0)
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
        function screenshot(name) {
            waitForRendering(window);
            verify(testSupport.saveScreenshot(window, name), name);
        }

        // The horizontal extent an item draws over, in window coordinates: a text that does not
        // fit its box spills out on the side its alignment leaves open.
        function drawnExtent(item) {
            const p = item.mapToItem(window, 0, 0);
            let left = p.x, right = p.x + item.width;
            if (item.contentWidth !== undefined && item.elide !== undefined && item.contentWidth > item.width + 0.5) {
                const spill = item.contentWidth - item.width;
                if (item.horizontalAlignment === Text.AlignHCenter) {
                    left -= spill / 2;
                    right += spill / 2;
                } else if (item.horizontalAlignment === Text.AlignRight) {
                    left -= spill;
                } else {
                    right += spill;
                }
            }
            return [left, right];
        }
        // The first shown thing inside `block` that is drawn beyond its left or right edge, as a
        // text naming it; "" when all stays inside. Clipping items cut what lies beyond them.
        function spillOf(block, label) {
            const [blockLeft, blockRight] = drawnExtent(block);
            let found = "";
            const walk = (item, clipLeft, clipRight) => {
                if (found !== "" || !item.visible || item.opacity <= 0)
                    return;
                if (item.width > 0 && item.height > 0) {
                    const [l, r] = drawnExtent(item);
                    const left = Math.max(l, clipLeft), right = Math.min(r, clipRight);
                    if (right > left && (left < blockLeft - 0.5 || right > blockRight + 0.5))
                        found = label + ": " + (item.objectName || item.text || item) + " spans " +
                                Math.round(left) + ".." + Math.round(right) + " outside " +
                                Math.round(blockLeft) + ".." + Math.round(blockRight);
                    if (item.clip) {
                        clipLeft = Math.max(clipLeft, l);
                        clipRight = Math.min(clipRight, r);
                    }
                }
                const kids = item.children || [];
                for (let i = 0; i < kids.length; ++i)
                    walk(kids[i], clipLeft, clipRight);
            };
            const kids = block.children || [];
            for (let i = 0; i < kids.length; ++i)
                walk(kids[i], -1e9, 1e9);
            return found;
        }
        function overlapOf(items, label) {
            for (let i = 1; i < items.length; ++i) {
                const [, previousRight] = drawnExtent(items[i - 1]);
                const [left] = drawnExtent(items[i]);
                if (previousRight > left + 0.5)
                    return label + ": " + (items[i - 1].text || i - 1) + " reaches " + Math.round(previousRight) +
                           " over " + (items[i].text || i) + " from " + Math.round(left);
            }
            return "";
        }

        function openList() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            tryVerify(() => findChild(app, "dashboardPage") && findChild(app, "dashboardPage").loading === false,
                      5000, "started");
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            tryVerify(() => !Stores.orders.hasLoading, 5000, "the board fetched");
            Stores.orders.changeBoardFilter("ALL_ORDERS");
            Stores.settings.changeViewMode("LIST");
            const page = waitShown(app, "ordersPageView");
            tryVerify(() => Stores.orders.listViewOrdersModel.count > 4, 5000, "rows");
            return page;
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
            Translation.setLocale("en", "US");
            Stores.settings.changeThemeMode("light");
            if (Stores.settings)
                Stores.settings.changeViewMode("BOARD");
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_titles_and_rows_keep_to_their_columns_data() {
            return [{tag: "en", language: "en", country: "US"}, {tag: "et", language: "et", country: "EE"},
                    {tag: "ru", language: "ru", country: "RU"}, {tag: "uk", language: "uk", country: "UA"}];
        }
        function test_titles_and_rows_keep_to_their_columns(data) {
            const language = data.language;
            Translation.setLocale(language, data.country);
            tryCompare(Translation, "languageCode", language);
            const page = openList();
            const header = waitShown(page, "orderListHeader");
            const list = waitShown(page, "ordersList");
            const titles = [];
            collect(header, item => item.objectName.startsWith("listTitle_") && isShown(item), titles);
            compare(titles.length, 5);
            compare(overlapOf(titles, "titles"), "");
            for (const t of titles) {
                compare(spillOf(t, "title"), "");
                verify(t.width > 0 && t.implicitWidth <= t.width, "title " + t.text + " cut");
            }

            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain);
                waitForRendering(list);
                const orderId = Stores.orders.listViewOrdersModel.data(
                    Stores.orders.listViewOrdersModel.index(i, 0), 257 /* orderId */);
                const row = waitShown(page, "orderRow_" + orderId);
                const blocks = [];
                collect(row, item => item.objectName.startsWith("rowBlock_") && isShown(item), blocks);
                compare(blocks.length, 5, "row " + orderId);
                compare(overlapOf(blocks, "row " + orderId), "");
                for (const block of blocks)
                    compare(spillOf(block, "row " + orderId + " " + block.objectName), "");
            }
            list.positionViewAtBeginning();
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(250);
                screenshot("board_list_" + language + "_" + mode);
            }
        }
    }
}
