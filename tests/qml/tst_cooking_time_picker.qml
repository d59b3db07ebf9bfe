import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The cooking-time picker in its instances, the cook button and the locked overlay.
Item {
    id: window
    width: 900
    height: 760

    Rectangle {
        anchors.fill: parent
        color: Theme.styles.scaffoldBackground
    }

    Component {
        id: pickerComponent
        TimePicker { width: 800; height: 720 }
    }
    Component {
        id: cookComponent
        CookButton { width: 200 }
    }
    Component {
        id: lockedComponent
        Item {
            property alias pane: pane
            property alias lock: lock
            width: 300
            height: 200
            Button {
                id: pane
                objectName: "paneButton"
                anchors.fill: parent
                text: "pane"
                property int taps: 0
                onClicked: taps += 1
            }
            LockedWidget {
                id: lock
                anchors.fill: parent
                source: pane
            }
        }
    }

    TestCase {
        name: "CookingTimePicker"
        when: windowShown

        function init() {
            // No message is left from another test.
            Toast.clearAll();
            payPanelSupport.setUp();
            orderScreensSupport.fixClock();
        }
        function cleanup() {
            Stores.settings.changeThemeMode("light");
            orderScreensSupport.tearDown();
            payPanelSupport.tearDown();
        }
        function store(spec, times) {
            const s = payPanelSupport.makeStore("newOrder", spec);
            orderScreensSupport.setTimes(s, times || {type: "Online"});
            return s;
        }
        function open(component, props) {
            const item = createTemporaryObject(component, window, props);
            verify(item);
            wait(0);
            return item;
        }
        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function picker(spec, times, limited, props) {
            const s = store(spec, times);
            const p = Object.assign({store: s, choice: orderScreensSupport.choiceOver(s, limited === true)}, props || {});
            return {store: s, view: open(pickerComponent, p)};
        }
        // Opens the drop-down and taps its item.
        function choose(view, dropDown, value) {
            mouseClick(child(view, dropDown));
            const menu = child(view, dropDown + "Menu");
            tryCompare(menu, "opened", true);
            const list = menu.contentItem;
            tryVerify(() => findChild(list, "item_" + value) !== null);
            mouseClick(findChild(list, "item_" + value));
            tryCompare(menu, "visible", false);
        }
        function label(view, preset) {
            return child(child(view, "preset_" + preset), "presetLabel").text;
        }

        function test_presets_and_custom_memory_through_taps() {
            const p = picker({}, {type: "Online"});
            const c = p.view.choice;
            verify(child(p.view, "preset_1").selected);
            compare(label(p.view, 5), "5 min");
            compare(label(p.view, 0), "Custom");
            compare(child(p.view, "pickerConfirm").text, "Place order");
            verify(!child(p.view, "timeLeft").visible);
            compare(child(p.view, "pickerHeader").text, "Online: cooking time");

            mouseClick(child(p.view, "preset_0"));
            verify(child(p.view, "preset_0").selected);
            tryCompare(child(p.view, "customTimePicker"), "implicitHeight", 48);
            choose(p.view, "hourDropDown", 2);
            choose(p.view, "minuteDropDown", 30);
            compare(c.minutes, 150);
            compare(child(child(p.view, "hourDropDown"), "faceText").text, "2 h");

            mouseClick(child(p.view, "preset_20"));
            compare(c.minutes, 20);
            tryCompare(child(p.view, "customTimePicker"), "implicitHeight", 0);
            mouseClick(child(p.view, "preset_0"));
            compare(c.minutes, 150);
        }

        function test_order_being_edited_shows_plus_and_the_time_left() {
            const cases = [
                {times: {type: "PickUp", cookingTime: 90, startedAgo: 15}, left: "1 h 15 min"},
                {times: {type: "PickUp", cookingTime: 15, startedAgo: 90}, left: "-1 h 15 min"},
                {times: {type: "PickUp", cookingTime: 10, startedAgo: 40}, left: "30 min"},
            ];
            for (const k of cases) {
                const p = picker({id: 7, status: "InPreparation", lines: [{price: 5}]}, k.times);
                compare(child(p.view, "timeLeft").text, k.left);
                verify(child(p.view, "timeLeft").visible);
                compare(child(p.view, "pickerHeader").text, "Pickup: cooking time");
                compare(label(p.view, 5), "+5 min");
                compare(child(p.view, "pickerConfirm").text, "Update");
                p.view.choice.choosePreset(0);
                compare(child(child(p.view, "hourDropDown"), "faceText").text, "+1 h");
                p.view.destroy();
            }
        }

        function test_instances_buttons_wolt_note_and_confirm() {
            const wolt = {type: "Online", platform: "Wolt"};
            // The online instance: no buttons, the note for Wolt orders.
            let p = picker({}, wolt, true, {showsButtons: false, showsWoltNote: true});
            verify(!child(p.view, "pickerConfirm").visible);
            verify(child(p.view, "woltNote").visible);
            p.view.destroy();
            // The dine-in form: no note.
            p = picker({}, wolt, false, {showsWoltNote: false});
            verify(!child(p.view, "woltNote").visible);
            p.view.destroy();

            // Confirm hands the instance's failure text to its action; cancel leaves the picker.
            const asked = [];
            p = picker({lines: [{price: 5}]}, {type: "Online"}, false,
                       {failureText: CookingTimeChoice.RequestMessage, confirmAction: kind => asked.push(kind)});
            p.store.isCookPressed = true;
            mouseClick(child(p.view, "pickerConfirm"));
            compare(asked, [CookingTimeChoice.RequestMessage]);
            p.store.loadingState.startLoading();
            verify(child(p.view, "pickerConfirm").isLoading);
            mouseClick(child(p.view, "pickerConfirm"));
            compare(asked.length, 1);
            mouseClick(child(p.view, "pickerCancel"));
            verify(!p.store.isCookPressed);
            p.store.loadingState.stopLoading();
        }

        // The chosen preset's label reads on its yellow, a hovered one's on the pale yellow over
        // the page, in both themes.
        function test_chosen_and_hovered_presets_read() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(300);
                const p = picker({}, {type: "Online", platform: "Wolt"}, true, {showsWoltNote: true});
                const chosen = child(p.view, "preset_1");
                verify(Theme.contrast(child(chosen, "presetLabel").color, chosen.background.color) >= 4.5,
                       mode + " chosen");
                const hovered = child(p.view, "preset_15");
                mouseMove(hovered, hovered.width / 2, hovered.height / 2);
                tryVerify(() => hovered.hovered);
                const paleYellow = Qt.tint(Theme.styles.scaffoldBackground, Theme.withOpacity(Theme.accent, 0.3));
                verify(Theme.contrast(child(hovered, "presetLabel").color, paleYellow) >= 4.5, mode + " hovered");
                p.view.destroy();
            }
        }

        // Each preset's name keeps to the square inside its circle in every language: the longest,
        // the custom period's, never reaches the ring.
        function test_preset_names_fit_their_circles_in_four_languages() {
            for (const [language, country] of [["en", "US"], ["et", "EE"], ["ru", "RU"], ["uk", "UA"]]) {
                Translation.setLocale(language, country);
                const p = picker({}, {type: "Online"});
                for (const preset of [0, 1, 15]) {
                    const circle = child(p.view, "preset_" + preset);
                    const name = child(circle, "presetLabel");
                    const side = circle.width * Math.SQRT1_2;
                    const where = language + " preset " + preset + " '" + name.text + "'";
                    verify(name.contentWidth <= side + 0.5, where + " width " + name.contentWidth + " > " + side);
                    verify(name.contentHeight <= side + 0.5, where + " height " + name.contentHeight + " > " + side);
                }
                p.view.destroy();
            }
            Translation.setLocale("en", "US");
        }

        function test_deadline_limits_the_custom_range() {
            const p = picker({}, {type: "Online", deadlineIn: 95}, true, {showsButtons: false});
            p.view.choice.choosePreset(0);
            compare(p.view.choice.hours, [1]);
            compare(p.view.choice.customMinutes, [0, 10, 20, 30]);
        }

        function test_cook_button_reads_the_contract() {
            const empty = store({});
            const b = open(cookComponent, {store: empty});
            compare(b.text, "Cook");
            verify(b.isDisabled);
            b.store = store({lines: [{price: 4}]});
            verify(!b.isDisabled);
            compare(b.buttonColor, "GREEN");
            b.busy = true;
            verify(b.isLoading);
            b.isCookPressed = true;
            verify(b.isDisabled && !b.isLoading);
            const ready = store({id: 4, status: "Ready", lines: [{price: 4}]}, {type: "PickUp"});
            b.busy = false;
            b.store = ready;
            // An unpaid Ready pickup order: its next step is to be paid.
            compare(b.text, "Pay");
            compare(b.buttonColor, "BLUE");
            b.isEditingProducts = true;
            compare(b.text, "Cook");
        }

        function test_locked_overlay_eats_taps_and_shows_its_message_only_with_the_flag() {
            const host = open(lockedComponent, {});
            mouseClick(host.pane);
            mousePress(host.pane, 20, 20);
            mouseMove(host.pane, 120, 120);
            mouseRelease(host.pane, 120, 120);
            compare(host.pane.taps, 0);
            verify(!child(host.lock, "lockMessage").visible);
            host.lock.showsMessage = true;
            verify(child(host.lock, "lockMessage").visible);
        }

        function test_screenshots_in_both_themes() {
            for (const theme of ["light", "dark"]) {
                Stores.settings.changeThemeMode(theme);
                const p = picker({id: 7, status: "InPreparation", lines: [{price: 5}]},
                                 {type: "Online", platform: "Wolt", cookingTime: 90, startedAgo: 15}, false,
                                 {showsWoltNote: true});
                p.view.choice.choosePreset(0);
                tryCompare(child(p.view, "customTimePicker"), "implicitHeight", 48);
                wait(20);
                verify(testSupport.saveScreenshot(p.view, "cooking_time_picker_" + theme));
                p.view.destroy();
            }
        }
    }
}
