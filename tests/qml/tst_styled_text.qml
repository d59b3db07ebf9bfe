import QtQuick
import QtTest
import Quorvel

// Texts in a theme style whose weight or size a caller changes keep the style's Roboto, and a
// text without a style is Roboto too.
Item {
    id: window
    width: 400
    height: 200

    Component {
        id: bold
        StyledText { textStyle: Theme.text.titleMedium; font.weight: Font.Bold; text: "12.50" }
    }
    Component {
        id: small
        StyledText { font.pixelSize: 12; text: "v1.0" }
    }
    Component {
        id: row
        AmountRow { width: 300; label: "Expected cash"; amount: "180.00"; bold: true }
    }
    Component {
        id: plain
        Text { text: "!" }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "StyledText"
        when: windowShown

        function test_a_changed_weight_or_size_keeps_the_family() {
            const heavy = createTemporaryObject(bold, window);
            compare(heavy.font.family, "Roboto");
            compare(heavy.font.weight, Font.Bold);
            compare(heavy.font.pixelSize, Theme.text.titleMedium.font.pixelSize);
            const tiny = createTemporaryObject(small, window);
            compare(tiny.font.family, "Roboto");
            compare(tiny.font.pixelSize, 12);
            compare(createTemporaryObject(plain, window).font.family, "Roboto");
        }

        function test_a_bold_amount_row_stays_bold_roboto_across_a_theme_change() {
            const amounts = createTemporaryObject(row, window);
            const texts = [amounts.children[0], amounts.children[1]];
            for (const mode of ["dark", "light"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                for (const t of texts) {
                    compare(t.font.family, "Roboto");
                    compare(t.font.weight, Font.Bold);
                }
            }
        }
    }
}
