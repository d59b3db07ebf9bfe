import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: galleryComponent
        OrderLinesGallery { anchors.fill: parent }
    }
    Component {
        id: headerComponent
        ProductGroupHeader { width: 300 }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "OrderLines"
        when: windowShown

        function openGallery() {
            const gallery = createTemporaryObject(galleryComponent, window);
            verify(gallery);
            waitForRendering(gallery);
            return gallery;
        }
        // A store change rebuilds the delegates; the replaced ones go at the next event round.
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function openDialog() {
            tryVerify(() => UiUtils.openDialogs.length === 1);
            const host = UiUtils.openDialogs[0];
            tryVerify(() => host.opened);
            return host.content;
        }
        function press(modal, keys) {
            for (const key of keys)
                mouseClick(child(modal, key === "<" ? "pinKey_backspace" : "pinKey_" + key));
        }
        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            tryVerify(() => UiUtils.openDialogs.length === 0);
            Stores.settings.changeThemeMode("light");
        }

        function test_numerals_and_a_plain_number_beyond_3999() {
            const cases = [[0, "I"], [3, "IV"], [8, "IX"], [13, "XIV"], [3998, "MMMCMXCIX"], [3999, "4000"]];
            for (const [index, text] of cases) {
                const header = createTemporaryObject(headerComponent, window, {index: index});
                compare(child(header, "groupNumeral").text, text, index);
            }
        }

        function test_selected_course_is_the_accent_yellow_in_both_themes() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const selected = createTemporaryObject(headerComponent, window, {index: 1, isSelected: true});
                verify(Qt.colorEqual(child(selected, "groupBadge").color, "#FFD335"), mode);
                const plain = createTemporaryObject(headerComponent, window, {index: 1});
                verify(Qt.colorEqual(child(plain, "groupBadge").color, Theme.colors.lightColor1), mode);
                const print = createTemporaryObject(headerComponent, window, {index: 1, isSelected: true, isForPrint: true});
                verify(Qt.colorEqual(child(print, "groupBadge").color, "black"), mode);
            }
        }

        function test_indicator_badge_is_at_least_20_and_else_text_plus_8() {
            const gallery = openGallery();
            const one = child(child(gallery, "indicator_0"), "indicatorBadge");
            compare(one.width, 20);
            compare(one.height, 20);
            const indicator = child(gallery, "indicator_27");
            compare(child(indicator, "indicatorNumeral").text, "XXVIII");
            const wide = child(indicator, "indicatorBadge");
            const numeral = child(indicator, "indicatorNumeral");
            compare(wide.width, numeral.implicitWidth + 8);
            // Centred on the text, with 10 units of room on each side.
            compare(wide.x + wide.width / 2, numeral.x + numeral.implicitWidth / 2);
            compare(indicator.implicitWidth, numeral.implicitWidth + 20);
        }

        function test_delete_button_only_on_a_selected_later_course() {
            const gallery = openGallery();
            const list = child(gallery, "reorderableList");
            verify(!child(child(list, "groupHeader_0"), "groupDeleteButton").visible);
            verify(!child(child(list, "groupHeader_1"), "groupDeleteButton").visible);
            mouseClick(child(list, "groupHeader_1"), 150, 10);
            compare(gallery.orderProductsState.selectedProductGroupIndex, 1);
            const remove = child(child(list, "groupHeader_1"), "groupDeleteButton");
            verify(remove.visible);
            verify(!child(child(list, "groupHeader_0"), "groupDeleteButton").visible);
            mouseClick(remove);
            tryCompare(gallery, "events", ["deleteGroup"]);
            compare(list.groups.length, 1);
            // Coffee joins course I; the second Cheeseburger adds into its line.
            compare(list.groups[0].lines.map(l => l.productId + "x" + l.quantity), ["1x3", "3x1", "4x3", "2x1"]);
        }

        function test_add_group_buttons_under_the_last_course_split_it() {
            let gallery = openGallery();
            let list = child(gallery, "reorderableList");
            const buttons = [0, 1, 2].map(i => child(child(list, "group_1"), "addGroupButton_" + i));
            verify(buttons.every(b => b.visible));
            verify(!child(child(list, "group_0"), "addGroupButton_0").visible);
            mouseClick(buttons[2]);
            compare(gallery.events, ["addGroup:2"]);
            compare(list.groups.length, 3);
            compare(gallery.orderProductsState.selectedProductGroupIndex, 2);
            tryVerify(() => child(list, "emptyGroupText_2").visible);
            verify(!child(list, "emptyGroupText_1").visible);

            gallery.destroy();
            gallery = openGallery();
            list = child(gallery, "reorderableList");
            mouseClick(child(child(list, "group_1"), "addGroupButton_0"));
            compare(list.groups.map(g => g.lines.map(l => l.productId)), [[1, 3], [4], [2, 1]]);
            compare(gallery.orderProductsState.selectedProductGroupIndex, 2);
        }

        function test_slide_delete_sends_the_negated_quantity_after_change() {
            const gallery = openGallery();
            const list = child(gallery, "reorderableList");
            const row = child(list, "slidable_4_1");
            // Slide the row towards the start until its delete action shows, then press it.
            const y = row.height / 2;
            mousePress(row, row.width * 0.8, y);
            for (let i = 1; i <= 10; ++i)
                mouseMove(row, row.width * 0.8 - row.width * 0.05 * i, y);
            mouseRelease(row, row.width * 0.3, y);
            tryVerify(() => row.swipe.complete);
            const action = child(row, "slideDelete");
            compare(action.width, row.width * 0.13);
            const p = action.mapToItem(window, action.width / 2, action.height / 2);
            mouseClick(window, p.x, p.y);
            tryCompare(gallery, "events", ["change", "count:-3:0:1"]);
            compare(list.groups[1].lines.map(l => l.productId), [2, 1]);
        }

        function test_quantity_keypad_sends_the_difference_after_change() {
            const gallery = openGallery();
            const list = child(gallery, "reorderableList");
            mouseClick(child(child(list, "line_1_0"), "disheQuantityButton"));
            let modal = openDialog();
            compare(child(modal, "manualInputDisplay").text, "2");
            press(modal, [5]);
            compare(child(modal, "manualInputDisplay").text, "5");
            mouseClick(child(modal, "manualInputReady"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tryCompare(gallery, "events", ["change", "count:3:0:0"]);

            // The same quantity still reports, with 0.
            mouseClick(child(child(list, "line_1_0"), "disheQuantityButton"));
            modal = openDialog();
            press(modal, [5]);
            mouseClick(child(modal, "manualInputReady"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tryVerify(() => gallery.events.length === 4);
            compare(gallery.events.slice(2), ["change", "count:0:0:0"]);

            // Cancel reports nothing.
            mouseClick(child(child(list, "line_1_0"), "disheQuantityButton"));
            modal = openDialog();
            press(modal, [9]);
            mouseClick(child(modal, "manualInputCancel"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(gallery.events.length, 4);
        }

        function test_price_keypad_enters_cents_and_needs_more_than_zero() {
            const gallery = openGallery();
            const list = child(gallery, "reorderableList");
            const lemonade = child(list, "line_3_0");
            verify(!child(child(list, "line_1_0"), "dishePriceButton").visible);
            mouseClick(child(lemonade, "dishePriceButton"));
            const modal = openDialog();
            // Money written as everywhere else: the currency after the amount.
            compare(child(modal, "manualInputDisplay").text, "0.00€");
            verify(child(modal, "manualInputReady").isDisabled);
            press(modal, [1, 2, 3]);
            compare(child(modal, "manualInputDisplay").text, "1.23€");
            press(modal, ["<"]);
            compare(child(modal, "manualInputDisplay").text, "0.12€");
            press(modal, [3]);
            verify(!child(modal, "manualInputReady").isDisabled);
            mouseClick(child(modal, "manualInputReady"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            tryCompare(gallery, "events", ["change", "price:1:0:1.23"]);
            verify(list.groups[0].lines[1].unitPriceText.indexOf("1.23") >= 0);
        }

        // A sent order shows the status where a hand-priced line has its price button: the
        // button holds the whole status word in every language.
        function test_a_hand_priced_line_shows_its_whole_status_in_every_language() {
            for (const [language, country] of [["en", "US"], ["et", "EE"], ["ru", "RU"], ["uk", "UA"]]) {
                Translation.setLocale(language, country);
                tryCompare(Translation, "languageCode", language);
                const gallery = openGallery();
                const button = child(child(child(gallery, "groupedList"), "line_3_0"), "dishePriceButton");
                verify(button.visible);
                const label = child(button, "borderButtonLabel");
                compare(label.text, qsTr("orderStatus.inPreparation"), language);
                verify(!label.truncated && label.contentWidth <= button.width, language + ": " + label.text);
                for (const mode of ["light", "dark"]) {
                    Stores.settings.changeThemeMode(mode);
                    tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                    waitForRendering(gallery);
                    verify(testSupport.saveScreenshot(gallery, "order_lines_" + language + "_" + mode));
                }
                Stores.settings.changeThemeMode("light");
                gallery.destroy();
            }
            Translation.setLocale("en", "US");
        }

        function test_read_only_list_hides_removed_and_empty_lines() {
            const gallery = openGallery();
            const list = child(gallery, "groupedList");
            compare(list.groups.length, 2);
            compare(list.groups[0].lines.length, 4);
            verify(child(list, "line_1_0").visible);
            verify(!child(list, "line_4_0").visible);
            verify(!child(list, "line_2_0").visible);
            verify(child(list, "groupHeader_0").visible);
            // A sent order outside editing: status instead of price, no quantity button, the clock mark.
            const coffee = child(list, "line_4_1");
            verify(!child(coffee, "disheQuantityButton").visible);
            verify(!child(coffee, "disheLineTotal").visible);
            verify(child(coffee, "disheCookingMark").visible);
            verify(child(coffee, "disheQuantityBadge").visible);
        }

        function test_dragging_a_line_into_the_other_course() {
            const gallery = openGallery();
            const list = child(gallery, "reorderableList");
            const handle = child(list, "lineHandle_4_1");
            const target = child(list, "line_1_0");
            const from = handle.mapToItem(list, 10, 12);
            const to = target.mapToItem(list, 10, 4);
            mousePress(list, from.x, from.y);
            for (let i = 1; i <= 10; ++i)
                mouseMove(list, from.x, from.y + (to.y - from.y) * i / 10);
            verify(child(list, "dropIndicator").visible);
            mouseRelease(list, to.x, to.y);
            tryVerify(() => list.groups[0].lines.length === 3);
            compare(list.groups[0].lines.map(l => l.productId), [4, 1, 3]);
            compare(list.groups[1].lines.map(l => l.productId), [2, 1]);
        }

        // A line's priced option shows under it in both lists, with what it adds.
        function test_a_lines_option_shows_with_its_price_in_both_lists() {
            const gallery = openGallery();
            for (const name of ["groupedList", "reorderableList"]) {
                const list = child(gallery, name);
                const texts = [];
                const totals = [];
                const collect = item => {
                    if (item.objectName === "disheOptionText" && item.visible)
                        texts.push(item.text);
                    if (item.objectName === "disheOptionTotal" && item.visible)
                        totals.push(item.text);
                    for (let i = 0; i < item.children.length; ++i)
                        collect(item.children[i]);
                };
                tryVerify(() => { texts.length = 0; totals.length = 0; collect(list); return texts.length > 0; }, 2000, name);
                compare(texts, ["1x Cheddar (30g)"], name);
                verify(totals[0].indexOf("1.20") >= 0, name + ": " + totals[0]);
            }
            gallery.destroy();
        }

        function test_screenshots_in_both_themes() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const gallery = openGallery();
                mouseClick(child(child(gallery, "reorderableList"), "groupHeader_1"), 150, 10);
                waitForRendering(gallery);
                verify(testSupport.saveScreenshot(gallery, "order-lines-" + mode));
                gallery.destroy();
            }
        }
    }
}
