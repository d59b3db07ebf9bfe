import QtQuick
import QtTest
import Quorvel

// The edit-menu section against the local backend and its hub: the cash-desk gate, the tabs and
// the filter-button slot by the branch's platforms, the tiles' rows and chips, a status change
// confirmed by the hub, the filter panel; with screenshots of both tabs and the open panel.
Item {
    id: window
    width: 1400
    height: 800

    Component {
        id: appComponent
        MyApp { anchors.fill: parent }
    }

    TestCase {
        name: "EditMenu"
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
        function within(root, name) {
            const found = [];
            collect(root, name, found);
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
                screenshot(name + "_" + mode);
            }
            Stores.settings.changeThemeMode("light");
        }
        // Signed in as the demo manager on the edit-menu section, its page at rest.
        function openEditMenu(bolt, wolt) {
            testSupport.setSimPlatforms(bolt, wolt);
            const app = createTemporaryObject(appComponent, window);
            verify(testSupport.signInAs(1));
            tryVerify(() => findChild(app, "dashboardPage") && findChild(app, "dashboardPage").loading === false,
                      5000, "started");
            mouseClick(waitShown(app, "drawerButton"));
            mouseClick(waitShown(window.parent, "drawerEntry_EditMenuRoute"));
            waitShown(app, "editMenuPage");
            tryVerify(() => findChild(app, "section_EditMenuRoute").x === 0, 3000);
            tryVerify(() => !findChild(app, "dashboardDrawer").visible, 3000);
            return app;
        }
        function tile(app, productId) {
            return waitShown(app, "productItem_" + productId);
        }
        function choose(chip, value) {
            mouseClick(chip);
            mouseClick(waitShown(window.parent, "statusChoice_" + value));
            tryVerify(() => !chip.panel.visible, 3000, "the choices close");
        }
        function cleanupTestCase() {
            testSupport.setSimPlatforms(true, true);
            testSupport.dropBackendStores();
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            verify(testSupport.startBackend());
            testSupport.ensureSimDeskOpen();
        }
        function cleanup() {
            testSupport.releaseSimHubEvents();
            if (Stores.auth)
                Stores.auth.signOut();
            tryVerify(() => AppRouter.topRouteName === "InitialRoute" && AppRouter.depth === 1, 5000);
        }

        function test_1_closed_desk_shows_the_card_in_place_of_the_content() {
            testSupport.clearSimShifts();
            const app = openEditMenu(true, true);
            waitShown(app, "openCashDeskWidget");
            verify(shown(app, "editMenuContent") === null);
            verify(waitShown(app, "openCashDeskButton").enabled, "the manager may open it");
        }

        function test_2_without_platforms_no_tabs_and_two_rows() {
            const app = openEditMenu(false, false);
            waitShown(app, "editMenuContent");
            verify(shown(app, "editMenuTabBar") === null, "no tabs without Bolt or Wolt");
            waitShown(app, "editMenuFilterButton");
            const item = tile(app, 1);
            compare(item.height, 154);
            verify(within(item, "statusRow_Pos") && within(item, "statusRow_Shop"));
            verify(within(item, "statusRow_Bolt") === null && within(item, "statusRow_Wolt") === null);
        }

        function test_3_with_both_platforms_rows_chips_and_the_filter_slot() {
            const app = openEditMenu(true, true);
            const item = tile(app, 1);
            compare(item.height, 242);
            // Every status selector is as tall as the finger it takes.
            for (const channel of ["Pos", "Shop", "Bolt", "Wolt"]) {
                verify(within(item, "statusRow_" + channel), channel);
                verify(within(within(item, "productStatus_" + channel), "statusChip").height >= 40, channel);
            }
            // Cocoa is off sale on POS: that chip does not open; the smoothie is Inactive on Wolt,
            // whose chip opens all the same.
            mouseClick(waitShown(app, "editMenuCategory_2"));
            verify(!within(tile(app, 24), "productStatus_Pos").enabled);
            verify(within(tile(app, 25), "productStatus_Wolt").enabled);
            // The dip trio is sold as an option: its option chip sits on the platform rows only.
            mouseClick(waitShown(app, "editMenuCategory_5"));
            const dip = tile(app, 20);
            verify(within(within(dip, "statusRow_Bolt"), "optionStatus_Bolt").visible);
            verify(within(within(dip, "statusRow_Wolt"), "optionStatus_Wolt").visible);
            verify(!within(within(dip, "statusRow_Pos"), "optionStatus_Pos").visible);

            // The options tab: the filter button gives way to an empty slot of its height.
            const slot = waitShown(app, "editMenuFilterSlot");
            mouseClick(waitShown(app, "editMenuTab_1"));
            waitShown(app, "editMenuOptionsGrid");
            verify(shown(app, "editMenuFilterButton") === null);
            compare(slot.height, 44);
            mouseClick(waitShown(app, "editMenuTab_0"));
            waitShown(app, "editMenuFilterButton");
        }

        function test_4_a_bolt_status_set_from_its_tile_waits_for_the_hub() {
            const app = openEditMenu(true, true);
            const item = tile(app, 1);
            const veil = within(item, "busyVeil");
            const chip = within(item, "productStatus_Bolt");
            compare(within(chip, "statusChipText").text, qsTr("productStatusEnums.Active"));
            testSupport.holdSimHubEvents();
            choose(chip, "SoldOut");
            tryVerify(() => testSupport.simProductField(1, "/boltStatus") === "SoldOut", 3000, "sent");
            verify(veil.visible, "busy until the hub confirms");
            compare(within(chip, "statusChipText").text, qsTr("productStatusEnums.Active"));
            testSupport.releaseSimHubEvents();
            tryVerify(() => !veil.visible, 3000, "idle on the hub's event");
            compare(within(within(tile(app, 1), "productStatus_Bolt"), "statusChipText").text,
                    qsTr("productStatusEnums.SoldOut"));
            choose(within(tile(app, 1), "productStatus_Bolt"), "Active");
            tryVerify(() => testSupport.simProductField(1, "/boltStatus") === "Active", 3000);
        }

        function test_5_filter_panel_keeps_or_reverts_unapplied_choices() {
            const app = openEditMenu(true, false);
            const button = waitShown(app, "editMenuFilterButton");
            mouseClick(button);
            const panel = waitShown(app, "editMenuFilterWidget");
            verify(within(panel, "filterGroup_Bolt") && within(panel, "filterGroup_Wolt") === null);
            const apply = within(panel, "filterApply");
            verify(!apply.enabled, "nothing to apply yet");
            mouseClick(within(within(panel, "filterGroup_Pos"), "filterChoice_SOLD_OUT"));
            verify(apply.enabled);

            // The button closes without reverting: the choice is still there.
            mouseClick(button);
            tryVerify(() => shown(app, "editMenuFilterWidget") === null);
            mouseClick(button);
            waitShown(app, "editMenuFilterWidget");
            verify(apply.enabled, "the unapplied choice stayed");
            // A tap on the veil reverts it.
            mouseClick(waitShown(app, "filterVeil"), 20, 400);
            tryVerify(() => shown(app, "editMenuFilterWidget") === null);
            mouseClick(button);
            waitShown(app, "editMenuFilterWidget");
            verify(!apply.enabled, "reverted");

            mouseClick(within(within(panel, "filterGroup_Pos"), "filterChoice_SOLD_OUT"));
            mouseClick(apply);
            tryVerify(() => shown(app, "editMenuFilterWidget") === null);
            waitShown(app, "editMenuFilterDot");
            // Only products sold out on POS remain.
            tryVerify(() => shown(app, "productItem_1") === null);
            waitShown(app, "productItem_21");
        }

        function test_6a_taps_beside_the_controls_leave_the_search_field() {
            const app = openEditMenu(false, false);
            const field = waitShown(app, "editMenuSearchField");
            const grid = waitShown(app, "editMenuProductsGrid");
            const focusField = () => {
                mouseClick(field);
                tryVerify(() => field.inputItem.activeFocus, 2000, "the field has the focus");
            };
            // A tile's body (its name, not a chip) and the free space below the last row.
            focusField();
            const item = tile(app, 1);
            mouseClick(item, item.width / 2, 12);
            tryVerify(() => !field.inputItem.activeFocus, 2000, "a tap on a tile body");
            focusField();
            for (const key of ["v", "e", "g", "a"])
                keyClick(key);
            tryVerify(() => grid.count > 0 && grid.count <= 2, 3000, "a one-row grid leaves free space");
            verify(field.inputItem.activeFocus);
            mouseClick(grid, grid.width / 2, grid.height - 20);
            tryVerify(() => !field.inputItem.activeFocus, 2000, "a tap on the grid's free space");
        }

        // A finger lands anywhere in a 40 px band around a chip: the rows of a tile and the
        // chip of an option tile leave each chip that much room.
        function test_6b_status_chips_take_a_tap_beside_them() {
            const app = openEditMenu(true, true);
            mouseClick(waitShown(app, "editMenuCategory_5"));
            const dip = tile(app, 20);
            const chips = [within(within(dip, "statusRow_Pos"), "productStatus_Pos"),
                           within(within(dip, "statusRow_Shop"), "productStatus_Shop"),
                           within(within(dip, "statusRow_Bolt"), "optionStatus_Bolt"),
                           within(within(dip, "statusRow_Wolt"), "productStatus_Wolt")];
            const probe = (chip, label) => {
                const face = within(chip, "statusChipText").parent;
                const centre = face.mapToItem(chip, face.width / 2, face.height / 2);
                for (const dy of [-19, 19]) {
                    mouseClick(chip, centre.x, centre.y + dy);
                    tryVerify(() => chip.panel.visible, 1000, label + " at " + dy);
                    chip.panel.close();
                    tryVerify(() => !chip.panel.visible, 1000);
                }
            };
            for (const chip of chips)
                probe(chip, chip.objectName);
            mouseClick(waitShown(app, "editMenuTab_1"));
            probe(within(waitShown(app, "optionItem_11"), "optionStatus"), "option tile");
        }

        // The selected tab, the selected category and the chosen filter choice: each label reads
        // on its fill, in both themes.
        function test_7_selected_entries_read_on_their_fill() {
            const app = openEditMenu(true, true);
            tile(app, 1);
            mouseClick(waitShown(app, "editMenuFilterButton"));
            const panel = waitShown(app, "editMenuFilterWidget");
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(300);
                for (const entry of [waitShown(app, "editMenuTab_0"), waitShown(app, "editMenuCategory_-1"),
                                     within(within(panel, "filterGroup_Pos"), "filterChoice_ALL")]) {
                    const label = within(entry, "entryLabel");
                    verify(Theme.contrast(label.color, entry.color) >= 4.5,
                           mode + " " + entry.objectName + ": " + label.color + " on " + entry.color);
                }
            }
            Stores.settings.changeThemeMode("light");
        }

        function test_screenshots_in_both_themes() {
            const app = openEditMenu(true, true);
            tile(app, 1);
            inBothThemes("edit_menu_products");
            mouseClick(waitShown(app, "editMenuFilterButton"));
            waitShown(app, "editMenuFilterWidget");
            wait(200);
            inBothThemes("edit_menu_filter_panel");
            mouseClick(waitShown(app, "filterClose"));
            tryVerify(() => shown(app, "editMenuFilterWidget") === null);
            mouseClick(waitShown(app, "editMenuTab_1"));
            waitShown(app, "optionItem_11");
            inBothThemes("edit_menu_options");
        }
    }
}
