import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: pageComponent
        SettingsPage { anchors.fill: parent }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "SettingsPage"
        when: windowShown

        function openPage() {
            const page = createTemporaryObject(pageComponent, window);
            verify(page);
            waitForRendering(page);
            return page;
        }
        function panel(page, name) {
            const item = findChild(page, name);
            verify(item, name);
            return item;
        }
        function panelShown(page, name) {
            // A panel is shown when its loader is fully faded in.
            const loader = panel(page, name).parent;
            return loader.visible && loader.opacity === 1;
        }

        function test_1_first_open_shows_language_and_section_survives() {
            let page = openPage();
            compare(Stores.settings.selectedMenuItemIndex, 0);
            verify(panelShown(page, "languagePanel"));
            verify(!panelShown(page, "screenModePanel"));

            mouseClick(panel(page, "settingsElement_2"));
            compare(Stores.settings.selectedMenuItemIndex, 2);
            tryVerify(() => panelShown(page, "screenModePanel"), 1000);
            tryVerify(() => !panelShown(page, "languagePanel"), 1000);

            page.destroy();
            wait(0);
            page = openPage();
            verify(panelShown(page, "screenModePanel"));
            verify(!panelShown(page, "languagePanel"));
        }

        function test_2_drawer_switch_writes_at_once() {
            Stores.settings.selectMenuItem(3);
            const page = openPage();
            const drawerSwitch = panel(page, "drawerSwitch");
            verify(drawerSwitch.checked);
            mouseClick(drawerSwitch);
            verify(!Stores.settings.drawerOpen);
            compare(testSupport.preference("quorvel.savedPrintersSettings"), "[true,true,false]");
            mouseClick(drawerSwitch);
            verify(Stores.settings.drawerOpen);
            compare(testSupport.preference("quorvel.savedPrintersSettings"), "[true,true,true]");
        }

        function test_3_tile_drag_reorders_by_slot() {
            Stores.settings.selectMenuItem(1);
            const page = openPage();
            const buttons = Stores.settings.appBarButtonsState;
            compare(buttons.allOrderTypesList.slice(0, 4), ["Search", "Filter", "Cashbox", "Quick"]);
            const tile = panel(page, "orderTypeTile_0");
            // Drag the first tile behind the third: the gap after the third tile is slot 3.
            const stride = tile.width + 12;
            const start = tile.mapToItem(window, tile.width / 2, tile.height / 2);
            const travel = 3 * stride - tile.width / 2;
            mousePress(window, start.x, start.y);
            for (let dx = 0; dx <= travel; dx += 10)
                mouseMove(window, start.x + dx, start.y);
            mouseMove(window, start.x + travel, start.y);
            mouseRelease(window, start.x + travel, start.y);
            tryCompare(buttons, "allOrderTypesList", ["Filter", "Cashbox", "Search", "Quick", "PickUp", "DineIn",
                                                      "Delivery", "SwitchUser"]);
            verify(testSupport.preference("quorvel.orderTypes").startsWith('{"Filter":true,"Cashbox":true,"Search":true'));
        }

        function test_4_tile_switch_greys_and_keeps_place() {
            Stores.settings.selectMenuItem(1);
            const page = openPage();
            const buttons = Stores.settings.appBarButtonsState;
            const tile = panel(page, "orderTypeTile_1");
            const name = tile.buttonName;
            mouseClick(findChild(tile, "tileSwitch"));
            verify(buttons.activeOrderTypesList.indexOf(name) < 0);
            compare(buttons.allOrderTypesList[1], name);
            verify(!panel(page, "orderTypeTile_1").active);
            mouseClick(findChild(panel(page, "orderTypeTile_1"), "tileSwitch"));
            verify(buttons.activeOrderTypesList.indexOf(name) >= 0);
        }

        function test_5_theme_cards() {
            Stores.settings.selectMenuItem(2);
            const page = openPage();
            mouseClick(panel(page, "themeCard_dark"));
            compare(Stores.settings.themeMode, "dark");
            verify(Theme.isDarkMode);
            compare(testSupport.preference("quorvel.isDarkMode"), "dark");
            verify(findChild(panel(page, "themeCard_dark"), "themeRadio").checked);
            mouseClick(panel(page, "themeCard_light"));
            compare(Stores.settings.themeMode, "light");
            verify(!Theme.isDarkMode);
        }

        function test_6_every_heading_is_a_translation_key() {
            compare(SettingsPageRules.sectionKey(1), "settingsMenuEnums.ORDER_TYPES");
            compare(SettingsPageRules.sectionKey(0), "settingsMenuEnums.LANGUAGE");
        }

        function test_7_language_radio_switches_every_text() {
            Stores.settings.selectMenuItem(0);
            const page = openPage();
            const estonianRadio = panel(page, "languageRadio_et");
            verify(panel(page, "languageRadio_en").checked);
            mouseClick(panel(page, "languageRadio_ru"));
            compare(Translation.currentLocale, "ru-RU");
            compare(testSupport.preference("translation/locale"), "ru-RU");
            tryCompare(panel(page, "settingsElement_0"), "title", "Язык");
            verify(panel(page, "languageRadio_ru").checked);
            verify(!panel(page, "languageRadio_en").checked);
            // A radio that was tapped still follows the translation layer afterwards.
            mouseClick(estonianRadio);
            verify(estonianRadio.checked);
            verify(!panel(page, "languageRadio_ru").checked);
            Translation.setLocale("en", "US");
            tryCompare(panel(page, "settingsElement_0"), "title", "Language");
            verify(!estonianRadio.checked);
        }

        // The chosen language's ring reads as drawn (3:1 against the panel behind it) and stronger
        // than an unchosen ring, in both themes.
        function test_7b_the_chosen_radio_reads_more_than_the_others() {
            Stores.settings.selectMenuItem(0);
            const page = openPage();
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                waitForRendering(page);
                const ring = name => {
                    const circle = panel(page, name).indicator;
                    // The corner of the circle's box shows the panel behind it.
                    const corner = circle.mapToItem(null, 0, 0);
                    return testSupport.drawnContrast(circle, testSupport.windowPixel(circle, corner.x, corner.y));
                };
                const chosen = ring("languageRadio_en"), other = ring("languageRadio_et");
                verify(chosen >= 3, mode + ": the chosen ring drawn at " + chosen.toFixed(2));
                verify(chosen > other, mode + ": chosen " + chosen.toFixed(2) + ", unchosen " + other.toFixed(2));
            }
            Stores.settings.changeThemeMode("light");
        }

        function test_9_a_radio_takes_a_tap_beside_its_circle() {
            Stores.settings.selectMenuItem(0);
            const page = openPage();
            const radio = panel(page, "languageRadio_et");
            mouseClick(radio, -10, radio.height / 2 + 10);
            compare(Translation.currentLocale, "et-EE");
            Translation.setLocale("en", "US");
        }

        // Anywhere in a 40 px square around the circle, between rows 48 apart.
        function test_9b_a_radio_takes_a_tap_on_every_side_of_its_circle() {
            Stores.settings.selectMenuItem(0);
            const page = openPage();
            const radio = panel(page, "languageRadio_et");
            for (const [dx, dy] of [[-19, 0], [19, 0], [0, -19], [0, 19]]) {
                Translation.setLocale("en", "US");
                mouseClick(radio, radio.width / 2 + dx, radio.height / 2 + dy);
                compare(Translation.currentLocale, "et-EE", dx + "," + dy);
            }
            Translation.setLocale("en", "US");
        }

        function test_8_the_strip_reaches_its_last_tile_at_1024() {
            window.width = 1024;
            Stores.settings.selectMenuItem(1);
            const page = openPage();
            const strip = panel(page, "orderTypesStrip");
            const count = Stores.settings.appBarButtonsState.allOrderTypesList.length;
            const last = panel(page, "orderTypeTile_" + (count - 1));
            const lastInView = () => last.mapToItem(strip, last.width, 0).x <= strip.width + 0.5;
            verify(!lastInView(), "the last tile starts beyond the panel");
            const bar = panel(page, "orderTypesScrollBar");
            mouseDrag(bar, 4, bar.height / 2, strip.width, 0);
            tryVerify(lastInView, 2000, "the bar scrolls the last tile into view");
            window.width = 1280;
        }
    }
}
