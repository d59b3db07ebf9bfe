import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: sheetComponent
        CustomDrawerWidget {
            objectName: "sheet"
            StyledText {
                objectName: "sheetBody"
                text: "body"
            }
        }
    }

    TestCase {
        name: "Dialogs"
        when: windowShown

        property var result: "pending"

        function settle(promise) {
            result = "pending";
            promise.then(value => result = value);
        }
        function topDialog() {
            return UiUtils.openDialogs[UiUtils.openDialogs.length - 1];
        }

        function test_general_dialog_closed_by_the_barrier_gives_nothing() {
            settle(UiUtils.showCustomGeneralDialog(sheetComponent, window));
            tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
            // Left of the panel: the side sheet's own barrier area closes it.
            mouseClick(window, 20, window.height / 2);
            tryVerify(() => result !== "pending", 2000);
            compare(result, undefined);
            compare(UiUtils.openDialogs.length, 0);
        }

        function test_general_dialog_returns_its_value() {
            settle(UiUtils.showCustomGeneralDialog(sheetComponent, window, true));
            tryVerify(() => UiUtils.openDialogs.length === 1, 2000);
            topDialog().finish({ id: 7 });
            tryVerify(() => result !== "pending", 2000);
            compare(result.id, 7);
        }

        function test_cancel_dialog_answers() {
            for (const [button, expected] of [["cancelDialogYes", true], ["cancelDialogNo", false]]) {
                settle(UiUtils.showCustomCenteredDialog(window));
                tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
                const target = findChild(topDialog().contentItem, button);
                verify(target, button);
                mouseClick(target);
                tryVerify(() => result !== "pending", 2000);
                compare(result, expected);
            }
            // Any other way out is no confirmation.
            settle(UiUtils.showCustomCenteredDialog(window));
            tryVerify(() => UiUtils.openDialogs.length === 1 && topDialog().progress === 1, 2000);
            mouseClick(window, 5, 5);
            tryVerify(() => result !== "pending", 2000);
            verify(result !== true);
        }
    }
}
