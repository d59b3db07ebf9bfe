import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 800
    height: 600

    Component {
        id: buttonComponent
        LocalizationButton { x: 100; y: 100 }
    }
    Component {
        id: rightEdgeComponent
        LocalizationButton { anchors.top: parent.top; anchors.right: parent.right; anchors.margins: 24 }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "LocalizationButton"
        when: windowShown

        function namesShown(button) {
            const menu = findChild(button, "languageMenu");
            verify(menu.visible);
            const names = [];
            for (const code of ["et", "en", "ru", "uk"]) {
                const entry = findChild(menu.contentItem, "language_" + code);
                if (entry)
                    names.push(entry.modelData.name);
            }
            return names;
        }

        function test_lists_the_other_three_languages() {
            Translation.setLocale("en", "US");
            let button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            tryVerify(() => findChild(button, "languageMenu").opened);
            compare(namesShown(button), ["Estonian", "Russian", "Ukrainian"]);

            Translation.setLocale("uk", "UA");
            button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            tryVerify(() => findChild(button, "languageMenu").opened);
            compare(namesShown(button), ["Estonian", "English", "Russian"]);
            Translation.setLocale("en", "US");
        }

        function test_at_the_right_edge_the_names_stay_on_screen() {
            Translation.setLocale("ru", "RU");
            const button = createTemporaryObject(rightEdgeComponent, window);
            mouseClick(button);
            const menu = findChild(button, "languageMenu");
            tryVerify(() => menu.opened);
            const box = menu.contentItem;
            const left = box.mapToItem(window, 0, 0).x;
            verify(left >= 0, "left edge " + left);
            verify(left + box.width <= window.width, "right edge " + (left + box.width));
            menu.close();
            Translation.setLocale("en", "US");
        }

        function test_choosing_an_entry_switches_the_language() {
            Translation.setLocale("en", "US");
            const button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            const menu = findChild(button, "languageMenu");
            tryVerify(() => menu.opened);
            waitForItemPolished(menu.contentItem);
            mouseClick(findChild(menu.contentItem, "language_ru"));
            compare(Translation.currentLocale, "ru-RU");
            // Every text follows through the translation layer, which remembers the choice.
            compare(qsTr("keywords.yes"), "Да");
            compare(testSupport.preference("translation/locale"), "ru-RU");
            Translation.setLocale("en", "US");
        }
    }
}
