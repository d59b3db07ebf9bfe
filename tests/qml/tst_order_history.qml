import QtQuick
import QtTest
import Quorvel

// The order-history section against the local backend with its seeded past orders: the table
// and its paging and sorting, the periods with the range picker, the filter panel, and the
// details sheet with its reprint; with screenshots of each in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "OrderHistory"
        when: windowShown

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
        function screenshot(name) {
            waitForRendering(window);
            verify(testSupport.saveScreenshot(window, name), name);
        }
        // `check(mode)`, when given, runs in each theme before its screenshot.
        function inBothThemes(name, check) {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                if (check)
                    check(mode);
                screenshot(name + "_" + mode);
            }
            Stores.settings.changeThemeMode("light");
        }
        function historyTargets() {
            return testSupport.simRequestTargets("GET", "/order-history");
        }
        function topDialog() {
            tryVerify(() => UiUtils.openDialogs.length > 0, 3000);
            const host = UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
            tryCompare(host, "opened", true);
            return host;
        }
        // The dashboard of the demo's manager on its history section, the first page in.
        function openHistory() {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            const dashboard = waitShown(app, "dashboardPage");
            tryVerify(() => dashboard.loading === false, 5000, "started");
            mouseClick(waitShown(app, "drawerButton"));
            const drawer = findChild(app, "dashboardDrawer");
            tryVerify(() => drawer.position === 1, 3000, "drawer open");
            mouseClick(waitShown(window.parent, "drawerEntry_OrderHistoryRoute"));
            tryVerify(() => !drawer.visible, 3000, "the drawer closes");
            const page = waitShown(app, "orderHistoryPage");
            tryVerify(() => !page.busy && page.store.ordersHistoryFiltered.count > 0, 5000, "first page");
            // The section has slid in.
            tryVerify(() => page.mapToItem(window, 0, 0).x === 0, 3000);
            return page;
        }
        function rowIds(page) {
            const list = findChild(page, "historyListView");
            const ids = [];
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain);
                ids.push(findChild(list, "historyRow_" + i).entryId);
            }
            list.positionViewAtBeginning();
            return ids;
        }

        function initTestCase() {
            verify(testSupport.startBackend());
            testSupport.seedSimHistory();
        }
        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            verify(testSupport.startBackend());
        }
        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_the_table_pages_once_to_the_end_and_sorts() {
            const before = historyTargets().length;
            const page = openHistory();
            const list = findChild(page, "historyListView");
            compare(page.store.ordersHistoryFiltered.count, 20);
            compare(historyTargets().length, before + 1);
            verify(historyTargets()[before].includes("offset=0&limit=20"));
            verify(shown(page, "historyEmptyState") === null);
            const first = waitShown(page, "historyRow_0");
            verify(findChild(first, "numberCell").text.includes(" - "));
            // Every status reads on its row in the theme switched to with the page open.
            inBothThemes("order_history_list", mode => {
                for (let i = 0; i < list.count; ++i) {
                    const row = findChild(list, "historyRow_" + i);
                    if (!row)
                        continue;
                    const status = findChild(row, "statusCell");
                    verify(Theme.contrast(status.color, Theme.colors.background) >= 4.5,
                           mode + " " + status.text + " " + status.color);
                }
            });

            // Today has 24 orders: reaching the end asks for offset 20 once, however often.
            for (let i = 0; i < 3; ++i) {
                list.contentY = list.originY;
                list.contentY = list.contentHeight - list.height + list.originY;
                wait(20);
            }
            tryCompare(page.store.ordersHistoryFiltered, "count", 24, 5000);
            list.contentY = list.originY;
            list.contentY = list.contentHeight - list.height + list.originY;
            wait(100);
            const targets = historyTargets().slice(before);
            compare(targets.length, 2, "one request for the second page");
            verify(targets[1].includes("offset=20&limit=20"));

            // A pull from the top asks for the page the paging record points at: after the last
            // page an empty one, and the list stays.
            list.positionViewAtBeginning();
            mouseDrag(list, list.width / 2, 40, 0, 300);
            tryVerify(() => historyTargets().length === before + 3, 5000, "the pull asks once");
            verify(historyTargets()[before + 2].includes("offset=40&limit=20"));
            tryVerify(() => !page.store.refreshLoading.isLoading, 5000);
            compare(page.store.ordersHistoryFiltered.count, 24);

            // Newest first as loaded; one flip puts the oldest first, the next newest first again.
            const loaded = rowIds(page);
            const sort = waitShown(page, "historySortButton");
            compare(findChild(sort, "historySortIcon").asset, "assets/icons/Sort_reverse.png");
            mouseClick(sort);
            compare(findChild(sort, "historySortIcon").asset, "assets/icons/Sort.png");
            compare(rowIds(page), loaded.slice().reverse());
            mouseClick(sort);
            compare(rowIds(page), loaded);
        }

        // The second column holds the order's id and daily number: its title names no shift, in
        // any language.
        function test_1b_the_number_column_is_not_titled_as_a_shift() {
            const page = openHistory();
            const title = waitShown(page, "historyHeader_shiftPage.number");
            const shiftWords = [["en", "US", "shift"], ["et", "EE", "vahetus"], ["ru", "RU", "смен"], ["uk", "UA", "змін"]];
            for (const [language, country, word] of shiftWords) {
                Translation.setLocale(language, country);
                tryCompare(Translation, "languageCode", language);
                verify(title.text.length > 0 && !title.text.toLowerCase().includes(word), language + ": " + title.text);
            }
            Translation.setLocale("en", "US");
        }

        function test_2_custom_period_falls_back_when_dismissed_and_shows_a_picked_range() {
            const page = openHistory();
            const chip = findChild(page, "customRangeChip");
            compare(chip.opacity, 0);

            mouseClick(waitShown(page, "filterTab_CUSTOM"));
            const picker = topDialog();
            compare(page.store.ordersHistoryFiltered.count, 0, "the table empties at once");
            compare(findChild(page, "customRangeText").text, qsTr("orderCustomFilter.customDate"));
            tryCompare(chip, "opacity", 1);
            inBothThemes("order_history_range_picker");

            // Dismissed without a range: today again, fetched afresh.
            picker.finish(undefined);
            tryCompare(page.store, "receiptsFilterType", "TODAY");
            tryVerify(() => page.store.ordersHistoryFiltered.count === 20, 5000);

            // A range before the seeded fortnight: nothing, so the empty state.
            mouseClick(waitShown(page, "filterTab_CUSTOM"));
            const calendar = findChild(topDialog().content, "historyCalendar");
            const start = new Date();
            start.setHours(0, 0, 0, 0);
            start.setDate(start.getDate() - 25);
            const end = new Date(start);
            end.setDate(end.getDate() + 2);
            calendar.apply(start, end);
            calendar.close();
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            compare(page.store.receiptsFilterType, "CUSTOM");
            compare(findChild(page, "customRangeText").text,
                    Qt.formatDate(start, "dd.MM") + " - " + Qt.formatDate(end, "dd.MM"));
            tryVerify(() => !page.busy, 5000);
            waitShown(page, "historyEmptyState");
            inBothThemes("order_history_empty");
        }

        function test_3_the_filter_panel_applies_its_choices_and_clears_them() {
            const page = openHistory();
            const button = waitShown(page, "historyFilterButton");
            verify(!findChild(button, "historyFilterDot").visible);
            mouseClick(button);
            waitShown(page, "filterPanel");
            mouseClick(waitShown(page, "filterTab_Rejected"));
            const field = findChild(page, "employesFieldText");
            compare(field.text, qsTr("shiftPage.name"));
            mouseClick(waitShown(page, "employesFieldBox"));
            const employee = waitShown(window.parent, "employee_0");
            mouseClick(employee);
            compare(field.text, employee.modelData);
            mouseClick(waitShown(page, "filterTab_Online"));
            inBothThemes("order_history_filter_panel");

            const before = historyTargets().length;
            mouseClick(waitShown(page, "historyFilterApply"));
            tryVerify(() => historyTargets().length === before + 1, 5000);
            verify(historyTargets()[before].includes("&orderStatus=Rejected&createdUserId="), historyTargets()[before]);
            verify(historyTargets()[before].includes("&mode=Online&offset=0"));
            verify(shown(page, "filterPanel") === null, "apply closes the panel");
            verify(findChild(button, "historyFilterDot").visible);

            // Cleared but closed by the cross: nothing changes.
            mouseClick(button);
            verify(waitShown(page, "filterTab_Rejected").isSelected, "the panel opens with the applied status");
            mouseClick(waitShown(page, "historyFilterClearAll"));
            verify(!findChild(page, "filterTab_Rejected").isSelected);
            mouseClick(waitShown(page, "historyFilterClose"));
            verify(shown(page, "filterPanel") === null);
            verify(findChild(button, "historyFilterDot").visible);

            mouseClick(button);
            mouseClick(waitShown(page, "historyFilterClearAll"));
            mouseClick(waitShown(page, "historyFilterApply"));
            tryVerify(() => historyTargets().length === before + 2, 5000);
            verify(!historyTargets()[before + 1].includes("orderStatus"));
            verify(!findChild(button, "historyFilterDot").visible);
        }

        function test_0_the_section_shows_its_own_placeholder_while_the_terminal_starts() {
            testSupport.delaySimRequests("GET", "/sessions", 1500, 1);
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            const dashboard = waitShown(app, "dashboardPage");
            verify(dashboard.loading);
            mouseClick(waitShown(app, "drawerButton"));
            mouseClick(waitShown(window.parent, "drawerEntry_OrderHistoryRoute"));
            waitShown(app, "shimmerOrderHistory");
            verify(shown(app, "orderHistoryPage") === null, "no page while the terminal starts");
            tryVerify(() => !dashboard.loading, 5000);
            waitShown(app, "orderHistoryPage");
        }

        function test_4_a_row_opens_its_details_and_reprints_the_receipt() {
            const page = openHistory();
            verify(testSupport.useFakeReceiptPrinter());
            const row = waitShown(page, "historyRow_0");
            const number = findChild(row, "numberCell").text;
            mouseClick(row);
            const sheet = topDialog().content;
            compare(sheet.objectName, "orderInfoWidget");
            const shownNumber = waitShown(sheet, "infoNumber");
            compare(shownNumber.text, number);
            const timeline = waitShown(sheet, "orderHistoryTimeline");
            verify(timeline.steps.length >= 2);
            compare(findChild(findChild(timeline, "timelineStep_0"), "stepLabel").text, qsTr("orderStatus.new"));
            inBothThemes("order_history_details");

            const jobs = testSupport.fakePrinterPictureJobs();
            mouseClick(waitShown(sheet, "historyPrintButton"));
            tryVerify(() => testSupport.fakePrinterPictureJobs() === jobs + 1, 10000, "the receipt is printed");
        }
    }
}
