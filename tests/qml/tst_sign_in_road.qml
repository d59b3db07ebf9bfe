import QtQuick
import QtTest
import Quorvel

// The whole sign-in road against the local backend: start, login, PIN on the keypad,
// dashboard, change user, PIN again, sign out, start; with screenshots of the login and PIN
// screens in both themes.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "SignInRoad"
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
        // The menu's rows are laid out one frame after it shows; a click before lands on the last row.
        function openMoreMenu() {
            mouseClick(waitShown(window.parent, "drawerMoreButton"));
            waitForItemPolished(waitShown(window.parent, "drawerChangeUser").parent);
        }
        function typeText(text) {
            for (const c of text)
                keyClick(c);
        }
        function pressPin(app, digits) {
            for (const d of digits) {
                const key = waitShown(app, "pinKey_" + d);
                mouseClick(key);
            }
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

        function cleanupTestCase() {
            testSupport.dropBackendStores();
        }
        // The first frame draws the start-up's busy mark without the controls style; it must be the
        // first page's busy indicator to the pixel, so the hand-over does not show.
        function test_startup_mark_is_the_first_pages_busy_indicator() {
            const app = createTemporaryObject(appComponent, window);
            const mark = findChild(app, "startupBusyMark");
            verify(mark);
            const indicator = createTemporaryQmlObject(
                "import QtQuick; import QtQuick.Controls.Basic; BusyIndicator { anchors.centerIn: parent }", app);
            waitForItemPolished(indicator);
            compare(mark.pen, indicator.contentItem.pen);
            compare(mark.fill, indicator.contentItem.fill);
            const a = mark.mapToItem(app, 0, 0);
            const b = indicator.contentItem.mapToItem(app, 0, 0);
            compare(Qt.rect(a.x, a.y, mark.width, mark.height),
                    Qt.rect(b.x, b.y, indicator.contentItem.width, indicator.contentItem.height));
            // Once the shell is made, its first page shows the busy state and the mark goes.
            tryVerify(() => findChild(app, "appShell") !== null);
            tryCompare(mark, "visible", false);
        }
        function test_road() {
            verify(testSupport.startBackend());
            const app = createTemporaryObject(appComponent, window);
            verify(app);

            // Start: nothing stored, so the login form.
            const username = waitShown(app, "usernameField");
            const loginButton = waitShown(app, "loginButton");
            verify(!loginButton.enabled, "disabled while the fields are empty");
            inBothThemes("login");

            mouseClick(username.inputItem);
            typeText("demo@quorvel.test");
            verify(!loginButton.enabled, "disabled with one field only");
            mouseClick(waitShown(app, "passwordField").inputItem);
            typeText("demo");
            tryVerify(() => loginButton.enabled);
            mouseClick(loginButton);

            // PIN step: the account may switch users, so its employees are listed.
            waitShown(app, "employee_1");
            waitShown(app, "employee_2");
            inBothThemes("pin");
            // The language drop-down opens whole below its finger-sized button.
            const button = waitShown(app, "languageButton");
            const languages = findChild(button, "languageMenu");
            verify(button.width >= 40 && button.height >= 40, button.width + " x " + button.height);
            mouseClick(button);
            tryCompare(languages, "opened", true);
            waitForItemPolished(languages.contentItem);
            const box = languages.background.mapToItem(window, 0, 0);
            verify(box.y >= button.mapToItem(window, 0, button.height).y, "below the button");
            verify(box.y + languages.background.height <= window.height);
            const first = languages.contentItem.children[0].mapToItem(window, 0, 0);
            verify(first.y >= box.y, "the first entry inside the box");
            inBothThemes("pin_language_menu");
            languages.close();
            tryCompare(languages, "visible", false);
            pressPin(app, "1111");
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 5000);
            waitShown(app, "dashboardPage");
            compare(Stores.auth.currentUserFullName, "Demo Manager");
            compare(Stores.auth.currentBranchName, "Quorvel Demo");

            // Change user: the PIN step again, the token kept.
            mouseClick(waitShown(app, "drawerButton"));
            openMoreMenu();
            mouseClick(waitShown(window.parent, "drawerChangeUser"));
            tryVerify(() => AppRouter.topRouteName === "InitialRoute", 5000);
            waitShown(app, "employee_1");
            verify(shown(app, "usernameField") === null);
            mouseClick(waitShown(app, "employee_2"));
            pressPin(app, "2222");
            tryVerify(() => AppRouter.topRouteName === "DashboardRoute", 5000);
            tryCompare(Stores.auth, "currentUserFullName", "Mari Maasikas");

            // Sign out: back to the start with the login form.
            mouseClick(waitShown(app, "drawerButton"));
            openMoreMenu();
            mouseClick(waitShown(window.parent, "drawerLogout"));
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
            waitShown(app, "usernameField");
            verify(!Stores.auth.hasCurrentUser);
            compare(testSupport.preference("quorvel.userId"), "");
        }
    }
}
