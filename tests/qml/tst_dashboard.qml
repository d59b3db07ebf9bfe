import QtQuick
import QtTest
import Quorvel

// The dashboard against the local backend and its hub: the drawer's rows by permission and the
// section each opens, the placeholders while the terminal starts, the "more" menu, the platform
// switches and their dialog; with screenshots of the drawer and the dialog in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "Dashboard"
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
        // The menu's rows are laid out one frame after it shows; a click before lands on the last row.
        function openMoreMenu() {
            mouseClick(waitShown(window.parent, "drawerMoreButton"));
            waitForItemPolished(waitShown(window.parent, "drawerChangeUser").parent);
        }
        function screenshot(name) {
            waitForRendering(window);
            verify(testSupport.saveScreenshot(window, name), name);
        }
        function inBothThemes(name) {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                screenshot(name + "_" + mode);
            }
            Stores.settings.changeThemeMode("light");
        }
        function openApp(userId) {
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(userId));
            waitShown(app, "dashboardPage");
            tryVerify(() => findChild(app, "dashboardPage").loading === false, 5000, "started");
            return app;
        }
        function openDrawer(app) {
            mouseClick(waitShown(app, "drawerButton"));
            const drawer = findChild(app, "dashboardDrawer");
            tryVerify(() => drawer.position === 1, 3000, "drawer open");
            return drawer;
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

        function test_1_drawer_rows_follow_the_permission_and_open_their_own_section() {
            // The courier may not view POS sessions: five rows, and Printers is still section 4.
            const app = openApp(4);
            const drawer = openDrawer(app);
            verify(shown(window.parent, "drawerEntry_ShiftRoute") === null);
            for (const route of ["MenuRoute", "EditMenuRoute", "OrderHistoryRoute", "PrintersRoute", "SettingsRoute"])
                waitShown(window.parent, "drawerEntry_" + route);
            mouseClick(waitShown(window.parent, "drawerEntry_PrintersRoute"));
            tryVerify(() => !drawer.visible, 3000, "the drawer closes");
            const page = findChild(app, "dashboardPage");
            compare(page.index, 4);
            waitShown(app, "printersPage");
            compare(findChild(app, "appBarTitle").text, qsTr("dashboardPage.printers"));
            compare(AppRouter.topRouteName, "DashboardRoute");

            openDrawer(app);
            const printers = waitShown(window.parent, "drawerEntry_PrintersRoute");
            verify(String(printers.color) !== String(Qt.rgba(0, 0, 0, 0)), "the printers row is highlighted");
            compare(String(waitShown(window.parent, "drawerEntry_SettingsRoute").color), String(Qt.rgba(0, 0, 0, 0)));
            verify(waitShown(window.parent, "drawerVersionLine").text.startsWith("Version: "));
        }

        function test_2_sections_show_their_placeholders_while_the_terminal_starts() {
            testSupport.delaySimRequests("GET", "/sessions", 1500, 1);
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            const page = waitShown(app, "dashboardPage");
            verify(page.loading);
            waitShown(app, "sectionPlaceholder_0");
            openDrawer(app);
            mouseClick(waitShown(window.parent, "drawerEntry_SettingsRoute"));
            waitShown(waitShown(app, "sectionPlaceholder_5"), "settingsLoading");
            verify(shown(app, "settingsPage") === null, "no section page while loading");
            tryVerify(() => !page.loading, 5000);
            waitShown(app, "settingsPage");
            // The placeholder stays behind the page, hidden: its spinner no longer turns.
            const spinner = findChild(app, "settingsSpinner");
            tryVerify(() => !spinner.visible, 2000);
            verify(!spinner.running, "a hidden spinner stops");
        }

        function test_3_more_menu_changes_the_user() {
            const app = openApp(1);
            openDrawer(app);
            openMoreMenu();
            mouseClick(waitShown(window.parent, "drawerChangeUser"));
            tryVerify(() => AppRouter.topRouteName === "InitialRoute", 5000);
            waitShown(app, "employee_1");
        }

        function test_4_platform_switch_dialog_closes_on_success_and_stays_on_failure() {
            // The demo's manager has the cash desk of the first business entity open.
            const app = openApp(1);
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            const bolt = waitShown(app, "serviceStatusBolt");
            const wolt = waitShown(app, "serviceStatusWolt");
            verify(bolt.isActive);
            verify(!wolt.isActive);
            compare(String(wolt.dotColor), String(Theme.colors.red));
            // The dots read on the app bar in the dark theme too, through every phase of the blink.
            Stores.settings.changeThemeMode("dark");
            tryVerify(() => Theme.isDarkMode);
            for (let phase = 0; phase < 3; ++phase) {
                for (const platform of [bolt, wolt]) {
                    const dot = findChild(platform, "serviceStatusDot");
                    verify(Theme.contrast(Qt.tint(Theme.styles.appBarBackground,
                                                  Theme.withOpacity(dot.color, dot.opacity)),
                                          Theme.styles.appBarBackground) >= 3, platform.objectName);
                }
                wait(650);
            }
            Stores.settings.changeThemeMode("light");

            openDrawer(app);
            inBothThemes("dashboard_drawer");
            const drawer = findChild(app, "dashboardDrawer");
            drawer.close();
            tryVerify(() => !drawer.visible, 3000, "the drawer closes");

            mouseClick(wolt);
            tryVerify(() => UiUtils.openDialogs.length === 1, 3000);
            const dialog = UiUtils.openDialogs[0];
            tryCompare(dialog, "opened", true);
            inBothThemes("dashboard_platform_dialog");
            const button = findChild(dialog.content, "serviceStatusSwitchButton");
            compare(button.text, qsTr("orderType.online"));

            testSupport.failSimRequest("PUT", "/branches/UpdateWoltOrderStatus");
            mouseClick(button);
            tryVerify(() => !Stores.serviceStatus.loadingState.isLoading, 5000);
            wait(100);
            compare(UiUtils.openDialogs.length, 1, "a refused switch keeps the dialog");
            verify(!wolt.isActive);

            mouseClick(button);
            tryVerify(() => UiUtils.openDialogs.length === 0, 5000);
            verify(wolt.isActive);
            compare(String(wolt.dotColor), String(Theme.colors.green));
            verify(testSupport.simBranchFlag("woltOrderStatus"));
        }

        // A platform's switch shows while the desk is open and the branch works with it.
        function test_6_platform_switches_follow_the_desk_and_the_subscriptions() {
            const cases = [{ bolt: true, wolt: false, desk: true },
                           { bolt: false, wolt: true, desk: true },
                           { bolt: true, wolt: true, desk: false }];
            for (const c of cases) {
                const what = JSON.stringify(c);
                testSupport.setSimPlatforms(c.bolt, c.wolt);
                // The demo's desk is open; the last case closes it.
                if (!c.desk)
                    testSupport.clearSimShifts();
                const app = openApp(1);
                tryCompare(Stores.cashDesk, "isCashDeskOpened", c.desk, 5000);
                waitShown(app, "dashboardAppBar");
                wait(50);
                compare(shown(app, "serviceStatusBolt") !== null, c.desk && c.bolt, what + " Bolt");
                compare(shown(app, "serviceStatusWolt") !== null, c.desk && c.wolt, what + " Wolt");
                Stores.auth.signOut();
                tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
                app.destroy();
            }
            testSupport.setSimPlatforms(true, true);
            testSupport.ensureSimDeskOpen();
        }

        // A message (the printers' after sign-in) shows in the band above the app bar: the bar and
        // its buttons lie below the band, where they were before it came.
        function test_7_a_toast_leaves_the_app_bar_free() {
            const app = openApp(1);
            const bar = waitShown(app, "dashboardAppBar");
            const switchUser = waitShown(app, "switchUserButton");
            const barTop = bar.mapToItem(window, 0, 0).y;
            const buttonBefore = switchUser.mapToItem(window, 0, 0);
            Toast.show("Kitchen printer is connected", "WELL_DONE");
            const band = findChild(app, "toastHost");
            tryCompare(band, "opened", true, 3000);
            const toast = band.mapToItem(window, 0, 0, band.width, band.height);
            verify(toast.y >= 0 && toast.y + toast.height <= barTop, "band " + JSON.stringify(toast) + ", app bar top " + barTop);
            compare(barTop, UiUtils.messageBandHeight);
            const close = findChild(band.contentItem, "toastClose");
            verify(close.width >= 40 && close.height >= 40);
            compare(JSON.stringify(switchUser.mapToItem(window, 0, 0)), JSON.stringify(buttonBefore), "the switch-user button did not move");
            inBothThemes("dashboard_toast");
            mouseClick(close);
            tryVerify(() => !Toast.visible, 3000);
        }

        // On the board the section tabs lie below the band: a tap meant for a tab never lands on a
        // message.
        function test_7b_a_toast_leaves_the_board_section_tabs_free() {
            const app = openApp(1);
            waitShown(app, "ordersBoardView");
            const band = findChild(app, "toastHost");
            Toast.show(qsTr("toastMessage.paymentNotKeptDiscountStayed"), "ERROR");
            tryCompare(band, "opened", true, 3000);
            const toast = band.mapToItem(window, 0, 0, band.width, band.height);
            let tabs = 0;
            for (const status of ["NEW", "SCHEDULED", "IN_PREPARATION", "READY", "DELIVERY", "PRODUCTS"]) {
                const tab = findChild(app, "boardTab_" + status);
                if (!tab || !tab.visible)
                    continue;
                ++tabs;
                const r = tab.mapToItem(window, 0, 0, tab.width, tab.height);
                verify(r.y >= toast.y + toast.height, status + " tab " + JSON.stringify(r) + " under the band " + JSON.stringify(toast));
            }
            verify(tabs >= 2, "both columns' tabs were looked at");
            inBothThemes("dashboard_toast_beside_the_tabs");
            Toast.close();
            tryVerify(() => !Toast.visible, 3000);
        }

        // The long lasting messages of a payment: two lines in the band, and the whole text, none
        // of it cut, in the dialog "More" opens; its close brings staff back with the message kept.
        function test_8_lasting_payment_toasts_read_whole() {
            const app = openApp(1);
            waitShown(app, "dashboardAppBar");
            const band = findChild(app, "toastHost");
            // The gate's longest: a payment booked on an order ended elsewhere, a delivery plan refused,
            // the money a finished or saved paid order leaves to settle.
            for (const key of ["paymentNotAddingUp", "paymentNotKeptDiscountStayed", "paymentBookedOnEndedOrder",
                               "deliveredPlanNotDue", "overpaidAfterPayment", "paymentNotKept",
                               "writtenOffOtherThanSeen", "paidElsewhereNowOverpaid"]) {
                const message = qsTr("toastMessage." + key);
                verify(message !== "toastMessage." + key, key + " is translated");
                testSupport.raiseLasting("toastMessage." + key, []);
                tryCompare(band, "opened", true, 3000);
                const text = findChild(band.contentItem, "toastText");
                verify(text.lineCount <= 2 && text.height <= band.height, key + " keeps to two lines");
                const close = findChild(band.contentItem, "toastClose");
                verify(close.mapToItem(window, close.width, 0).x <= window.width, key + "'s close mark shows");
                const more = findChild(band.contentItem, "toastMore");
                compare(more.visible, text.truncated, key + ": More shows exactly when the words are cut");
                if (more.visible) {
                    mouseClick(more);
                    tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 3000);
                    const whole = findChild(UiUtils.openDialogs[0].contentItem, "messageWordsText");
                    compare(whole.text, Toast.message);
                    verify(whole.mapToItem(window, 0, 0).y >= UiUtils.messageBandHeight, key + ": the dialog lies below the band");
                    inBothThemes("lasting_toast_" + key + "_whole");
                    mouseClick(findChild(UiUtils.openDialogs[0].contentItem, "messageWordsClose"));
                    tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
                    verify(Toast.visible, key + " stays after its words were read");
                }
                inBothThemes("lasting_toast_" + key);
                mouseClick(close);
                tryVerify(() => !Toast.visible, 3000);
            }
            // Words cut for certain: More opens them whole, once however often it is tapped.
            testSupport.raisePrinterBack("Köögi printer 192.168.100.200", 12, ["101 - 11", "102 - 12"], ["104 - 14"]);
            tryCompare(band, "opened", true, 3000);
            const more = findChild(band.contentItem, "toastMore");
            verify(more.visible, "the printer's words are cut");
            mouseClick(more);
            tryVerify(() => UiUtils.openDialogs.length === 1 && UiUtils.openDialogs[0].progress === 1, 3000);
            mouseClick(more);
            wait(100);
            compare(UiUtils.openDialogs.length, 1, "a second tap on More opens no second dialog");
            compare(findChild(UiUtils.openDialogs[0].contentItem, "messageWordsText").text, Toast.message);
            mouseClick(findChild(UiUtils.openDialogs[0].contentItem, "messageWordsClose"));
            tryVerify(() => UiUtils.openDialogs.length === 0, 3000);
            Toast.clearAll();
        }

        function test_5_board_filter_popup_dot_and_search_field() {
            const app = openApp(1);
            tryVerify(() => Stores.cashDesk.isCashDeskOpened, 5000);
            tryVerify(() => !Stores.orders.hasLoading, 5000);
            const filter = Stores.orders.ordersFilterState;
            const owner = filter.boardFilterType;
            const button = waitShown(app, "ordersFilterButton");
            const dot = findChild(button, "filterDot");
            verify(!dot.visible, "the owner part alone shows no dot");
            const fetches = () => testSupport.simRequestCount("GET", "/v1/mobile/orders");
            const openPopup = () => {
                mouseClick(button);
                const popup = waitShown(window.parent, "ordersFilterPopup");
                waitForItemPolished(popup);
                return popup;
            };
            const popupClosed = () => tryVerify(() => !button.panel.visible, 3000, "the popup closed");

            // Choosing what is applied leaves apply disabled; another choice enables it.
            let popup = openPopup();
            const apply = findChild(popup, "applyFiltersButton");
            verify(apply.isDisabled);
            mouseClick(waitShown(popup, "filterChoice_platform_ALL"));
            verify(apply.isDisabled);
            mouseClick(waitShown(popup, "filterChoice_platform_POS"));
            tryVerify(() => !apply.isDisabled);
            inBothThemes("dashboard_filter_popup");
            const before = fetches();
            mouseClick(apply);
            popupClosed();
            tryVerify(() => dot.visible, 2000, "an applied choice shows the dot");
            compare(filter.platformFilterType, "POS");
            tryVerify(() => fetches() >= before + 5, 5000, "all five sections fetched again");
            inBothThemes("dashboard_filter_dot");

            // A choice abandoned by closing is gone when the popup opens again.
            popup = openPopup();
            mouseClick(waitShown(popup, "filterChoice_mode_ONLINE"));
            tryVerify(() => !findChild(popup, "applyFiltersButton").isDisabled);
            mouseClick(waitShown(popup, "filterClose"));
            popupClosed();
            popup = openPopup();
            verify(waitShown(popup, "filterChoice_mode_ALL").selected);
            verify(!waitShown(popup, "filterChoice_mode_ONLINE").selected);

            // Clear enables apply; applying it keeps the owner part and drops the dot.
            mouseClick(waitShown(popup, "filterClear"));
            tryVerify(() => !findChild(popup, "applyFiltersButton").isDisabled);
            mouseClick(findChild(popup, "applyFiltersButton"));
            popupClosed();
            tryVerify(() => !dot.visible, 2000);
            compare(filter.boardFilterType, owner);

            // The search field shows with the focus, hands its text on, and comes back empty.
            const search = waitShown(app, "searchButton");
            mouseClick(search);
            const field = waitShown(app, "ordersSearchField");
            tryVerify(() => field.inputItem.activeFocus, 2000, "the field takes the focus");
            for (const key of ["m", "a", "r"])
                keyClick(key);
            tryCompare(Stores.orders.ordersSearchState, "searchText", "mar", 2000);
            inBothThemes("dashboard_search_field");
            mouseClick(search);
            tryCompare(Stores.orders.ordersSearchState, "searchText", "", 1000);
            const widget = findChild(app, "ordersSearchWidget");
            tryVerify(() => widget.height === 0, 2000, "the hidden field takes no room");
            mouseClick(search);
            tryVerify(() => widget.height > 0, 2000);
            compare(widget.field.text, "");
            mouseClick(search);
        }
    }
}
