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

    TestCase {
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
            LanguageSwitch.apply("en", "US");
            let button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            tryVerify(() => findChild(button, "languageMenu").opened);
            compare(namesShown(button), ["Estonian", "Russian", "Ukrainian"]);

            LanguageSwitch.apply("uk", "UA");
            button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            tryVerify(() => findChild(button, "languageMenu").opened);
            compare(namesShown(button), ["Estonian", "English", "Russian"]);
            LanguageSwitch.apply("en", "US");
        }

        function test_choosing_an_entry_switches_the_language() {
            LanguageSwitch.apply("en", "US");
            const button = createTemporaryObject(buttonComponent, window);
            mouseClick(button);
            const menu = findChild(button, "languageMenu");
            tryVerify(() => menu.opened);
            waitForItemPolished(menu.contentItem);
            mouseClick(findChild(menu.contentItem, "language_ru"));
            compare(LanguageSwitch.currentLanguageCode, "ru");
            compare(LanguageSwitch.currentCountryCode, "RU");
            LanguageSwitch.apply("en", "US");
        }
    }
}
