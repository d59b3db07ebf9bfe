import QtQuick
import QtTest
import QtQuick.Window
import Quorvel

// The product picker and the recipe dialog over the sim's demo menu.
Item {
    id: window
    width: 1280
    height: 800

    property var picked: []

    Component {
        id: pickerComponent
        MenuWidget {
            anchors.fill: parent
            dishSelect: product => window.picked = window.picked.concat([menuSupport.productIdOf(product)])
        }
    }

    TestCase {
        name: "MenuPicker"
        when: windowShown

        function openPicker(menu) {
            window.picked = [];
            const picker = createTemporaryObject(pickerComponent, window, { menu: menu });
            verify(picker);
            waitForRendering(picker);
            return picker;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function init() {
            // No message is left from another test.
            Toast.clearAll();
            menuSupport.setMenuAsList(true);
        }
        function cleanup() {
            Stores.settings.changeThemeMode("light");
        }

        function test_all_products_search_and_empty_state() {
            const picker = openPicker(menuSupport.simMenu());
            const state = picker.pickerState;
            // Every product but the two inactive on the POS channel.
            compare(state.products.count, 23);
            const field = child(picker, "menuSearchField");
            field.text = "  DOUBLE   Burger ";
            tryCompare(state.products, "count", 1);
            // The search stays inside the selected category.
            mouseClick(child(picker, "menuCategory_2"));
            compare(state.selectedCategoryIndex, 2);
            compare(state.products.count, 0);
            verify(findChild(picker, "menuProductsGrid").visible === false);
        }

        function test_only_active_products_are_picked() {
            const picker = openPicker(menuSupport.simMenu());
            mouseClick(child(picker, "menuProduct_6")); // sold out
            compare(window.picked, []);
            mouseClick(child(picker, "menuProduct_1"));
            compare(window.picked, [1]);
            // A status change elsewhere reaches the tile at once.
            menuSupport.setPosStatus(6, "Active");
            mouseClick(child(picker, "menuProduct_6"));
            compare(window.picked, [1, 6]);
        }

        function test_groups_expand_and_selected_category_deleted() {
            menuSupport.setExpandedPreference(["1", "x", "99"]);
            const picker = openPicker(menuSupport.simMenu());
            compare(picker.pickerState.expandedGroupIds, [1]);
            mouseClick(child(picker, "menuGroupHeader_1"));
            compare(picker.pickerState.expandedGroupIds, []);
            compare(testSupport.preference("quorvel.menuExpandedCategoryIds"), "");
            mouseClick(child(picker, "menuCategory_5"));
            compare(picker.pickerState.products.count, 4);
            menuSupport.deleteCategory(5);
            compare(picker.pickerState.products.count, 23);
        }

        function test_layout_switch_disabled_without_categories() {
            const empty = openPicker(menuSupport.emptyMenu());
            const disabledSwitch = child(empty, "menuLayoutSwitch");
            verify(!disabledSwitch.enabledSwitch);
            mouseClick(disabledSwitch);
            verify(empty.menu.isMenuAsList);
        }

        function test_layout_switch() {
            const picker = openPicker(menuSupport.simMenu());
            mouseClick(child(picker, "menuLayoutSwitch"));
            verify(!picker.menu.isMenuAsList);
            compare(testSupport.preference("quorvel.isMenuList"), "false");
            tryVerify(() => findChild(picker, "menuChips") !== null && findChild(picker, "menuChips").visible);
            mouseClick(child(picker, "menuChip_2"));
            compare(picker.pickerState.selectedCategoryIndex, 2);
        }

        function test_screenshots_in_both_themes() {
            menuSupport.setExpandedPreference(["1"]);
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                for (const asList of [true, false]) {
                    menuSupport.setMenuAsList(asList);
                    const picker = openPicker(menuSupport.simMenu());
                    waitForRendering(picker);
                    verify(testSupport.saveScreenshot(picker, "menu-picker-" + (asList ? "list" : "grid") + "-" + mode));
                    picker.visible = false;
                    picker.destroy();
                }
                const empty = openPicker(menuSupport.emptyMenu());
                verify(testSupport.saveScreenshot(empty, "menu-picker-empty-" + mode));
                empty.visible = false;
                empty.destroy();
            }
        }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "IngredientsDialog"
        when: windowShown

        function openDialog(name, productId) {
            UiUtils.showIngredientsDialog(window, name, productId);
            tryVerify(() => findDialog() !== null && findDialog().opened);
            const dialog = findDialog();
            tryVerify(() => !dialog.dialogState.loadingState.isLoading);
            waitForRendering(window);
            return dialog;
        }
        function findDialog() {
            return findChild(window.Window.contentItem, "ingredientsDialog");
        }
        function closeDialog(dialog) {
            mouseClick(findChild(dialog.contentItem, "ingredientsClose"));
            tryVerify(() => findDialog() === null);
        }
        function cleanup() {
            menuSupport.setRecipeMode("sim");
            Stores.settings.changeThemeMode("light");
        }

        function test_recipe_tables_and_texts() {
            const dialog = openDialog("Cheeseburger", 1);
            const ingredients = findChild(dialog.contentItem, "ingredientsTable");
            const semi = findChild(dialog.contentItem, "semiProductsTable");
            verify(ingredients.visible && semi.visible);
            compare(dialog.dialogState.ingredientItems.map(i => i.quantityText), ["150 g", "1 pcs", "0.03 kg", "20 g"]);
            compare(dialog.dialogState.semiProductItems[0].quantityText, "25 g");
            // A tap beside the panel does not close it.
            mouseClick(dialog.contentItem, 5, 5);
            verify(findDialog() !== null);
            closeDialog(dialog);
        }

        function test_empty_failed_and_late_replies() {
            let dialog = openDialog("Coffee", 4);
            verify(findChild(dialog.contentItem, "ingredientsEmpty").visible);
            closeDialog(dialog);

            menuSupport.setRecipeMode("fail");
            dialog = openDialog("", 1);
            verify(findChild(dialog.contentItem, "ingredientsEmpty").visible);
            verify(!findChild(dialog.contentItem, "ingredientsProductName").visible);
            closeDialog(dialog);

            // Closed before the answer: nothing is left to reach, and reopening asks again.
            menuSupport.setRecipeMode("slow");
            const before = menuSupport.recipeFetches();
            UiUtils.showIngredientsDialog(window, "Cheeseburger", 1);
            tryVerify(() => findDialog() !== null && findDialog().opened);
            closeDialog(findDialog());
            wait(400);
            compare(menuSupport.recipeFetches(), before + 1);
        }

        function test_screenshots_in_both_themes() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const dialog = openDialog("Cheeseburger", 1);
                verify(testSupport.saveScreenshot(window, "recipe-dialog-" + mode));
                closeDialog(dialog);
                const empty = openDialog("Coffee", 4);
                verify(testSupport.saveScreenshot(window, "recipe-dialog-empty-" + mode));
                closeDialog(empty);
            }
        }
    }
}
