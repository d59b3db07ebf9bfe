import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 1080

    Component {
        id: galleryComponent
        ComponentGallery { anchors.fill: parent }
    }
    Component {
        id: settingsComponent
        SettingsPage { anchors.fill: parent }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "ComponentGallery"
        when: windowShown

        function openGallery() {
            const gallery = createTemporaryObject(galleryComponent, window);
            verify(gallery);
            waitForRendering(gallery);
            return gallery;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function cleanup() {
            Stores.settings.changeThemeMode("light");
            // As after a sign-out: the settings page opens on its first section again.
            Stores.settings.dispose();
        }

        function test_every_component_is_shown() {
            const gallery = openGallery();
            for (const name of ["LoadingButton", "CustomCloseButton", "CustomTextField", "CustomTabBarWidget",
                                "CustomTabBarOldWidget + MD2Indicator", "CircularPercentProgress", "SliderElement",
                                "ZorBlur", "ShimmerLoading", "LogoWidget + OrderPlatformLogo", "PopupButton",
                                "LocalizationButton + LanguageItem", "ThemedRadio + ThemedSwitch",
                                "CancelDialogWidget", "CustomDrawerWidget", "MenuWidget + IngredientsDialog",
                                "PayFields"]) {
                const cell = child(gallery, "cell_" + name);
                verify(cell.visible && cell.width > 0 && cell.height > 0, name);
            }
        }

        function test_loading_and_disabled_buttons() {
            const gallery = openGallery();
            mouseClick(child(gallery, "enabledButton"));
            compare(gallery.pressCount, 1);
            // Busy: no tap, but the long press still runs and keeps the enabled colours.
            const busy = child(gallery, "loadingButton");
            mouseClick(busy);
            compare(gallery.pressCount, 1);
            verify(busy.looksEnabled);
            mousePress(busy);
            tryCompare(gallery, "longPressCount", 1, 2000);
            mouseRelease(busy);
            const disabled = child(gallery, "disabledButton");
            mouseClick(disabled);
            compare(gallery.pressCount, 1);
            verify(!disabled.looksEnabled);
            compare(disabled.buttonStyleValue.background.a, 128 / 255);
        }

        function test_text_field_borders() {
            const gallery = openGallery();
            const error = child(gallery, "errorField");
            verify(Qt.colorEqual(error.inputItem.parent.border.color, Theme.errorBorder));
            const plain = child(gallery, "plainField");
            mouseClick(plain.inputItem);
            tryVerify(() => Qt.colorEqual(plain.inputItem.parent.border.color, Theme.focusBorder));
            // A read-only field never shows the focused border.
            const readOnly = child(gallery, "readOnlyField");
            mouseClick(readOnly.inputItem);
            verify(Qt.colorEqual(readOnly.inputItem.parent.border.color, Theme.colors.lightBackground1));
            // The currency rule refuses a second point.
            const currency = child(gallery, "currencyField");
            mouseClick(currency.inputItem);
            currency.inputItem.cursorPosition = currency.text.length;
            keyClick(".");
            compare(currency.text, "12.50");
            keyClick("1");
            compare(currency.text, "12.501");
        }

        function test_tab_bar_reports_taps() {
            const gallery = openGallery();
            const bar = child(gallery, "tabBar");
            mouseClick(bar, bar.width * 7 / 8, bar.height / 2);
            compare(gallery.tappedTab, "PAY");
            bar.isEnabled = false;
            mouseClick(bar, bar.width / 8, bar.height / 2);
            compare(gallery.tappedTab, "PAY");
            const old = child(gallery, "oldTabBar");
            mouseClick(old, old.width * 3 / 4, old.height / 2);
            compare(gallery.tappedOldTab, 1);
        }

        function test_platform_logo_ignores_case_and_unknown_names() {
            const gallery = openGallery();
            verify(child(gallery, "platformLogo_Wolt").width > 0);
            verify(child(gallery, "platformLogo_BOLT").width > 0);
            const unknown = child(gallery, "platformLogo_unknown");
            compare(unknown.width, 0);
            compare(unknown.height, 0);
        }

        function test_popup_outside_tap_dismisses_once() {
            const gallery = openGallery();
            const button = child(gallery, "popupButton");
            mouseClick(button);
            tryVerify(() => button.panel.opened);
            mouseClick(window, 5, 5);
            tryVerify(() => !button.panel.visible);
            compare(gallery.popupDismissals, 1);
        }

        function test_screenshots_in_both_themes() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                compare(Theme.isDarkMode, mode === "dark");
                const gallery = openGallery();
                waitForRendering(gallery);
                verify(testSupport.saveScreenshot(gallery, "gallery-" + mode));
                gallery.destroy();
                // The language, app-bar buttons and theme panels.
                for (const section of [0, 1, 2]) {
                    Stores.settings.selectMenuItem(section);
                    const page = createTemporaryObject(settingsComponent, window);
                    waitForRendering(page);
                    verify(testSupport.saveScreenshot(page, "settings-" + section + "-" + mode));
                    page.destroy();
                }
            }
        }
    }
}
