import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: pageComponent
        PrintersPage { anchors.fill: parent }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "PrintersPage"
        when: windowShown

        function openPage() {
            const page = createTemporaryObject(pageComponent, window);
            verify(page);
            waitForRendering(page);
            return page;
        }
        function child(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }
        function openDialog() {
            tryVerify(() => UiUtils.openDialogs.length === 1);
            const dialog = UiUtils.openDialogs[0].content;
            verify(dialog);
            tryCompare(UiUtils.openDialogs[0], "opened", true);
            return dialog;
        }
        function typeInto(field, text) {
            field.inputItem.forceActiveFocus();
            field.inputItem.selectAll();
            keyClick(Qt.Key_Backspace);
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }
        function screenshots(page, name) {
            waitForRendering(page);
            verify(testSupport.saveScreenshot(page, name + "_light"));
            Stores.settings.changeThemeMode("dark");
            verify(Theme.isDarkMode);
            waitForRendering(page);
            verify(testSupport.saveScreenshot(page, name + "_dark"));
            Stores.settings.changeThemeMode("light");
            waitForRendering(page);
        }

        function test_1_add_lan_printer_connect_and_print_test_page() {
            const page = openPage();
            const empty = child(page, "emptyPrintersList");
            verify(empty.visible);
            screenshots(page, "printers_page_empty");

            mouseClick(child(empty, "emptyAddPrinterButton"));
            const dialog = openDialog();
            const add = child(dialog, "addPrinterConfirm");
            verify(add.tapEnabled, "a fresh form can be sent");
            verify(!child(dialog, "dialogIpField").hasError);
            mouseClick(add);
            verify(child(dialog, "dialogNameField").hasError);
            verify(child(dialog, "dialogIpField").hasError);
            verify(child(dialog, "dialogPortField").hasError);
            verify(!add.tapEnabled, "empty fields disable add");

            typeInto(child(dialog, "dialogNameField"), "Kitchen");
            typeInto(child(dialog, "dialogIpField"), testSupport.fakePrinterAddress);
            verify(!add.tapEnabled);
            typeInto(child(dialog, "dialogPortField"), String(testSupport.fakePrinterPort));
            verify(add.tapEnabled);
            verify(testSupport.saveScreenshot(dialog, "add_printer_dialog_light"));
            mouseClick(add);
            tryVerify(() => UiUtils.openDialogs.length === 0);

            tryVerify(() => !empty.visible);
            const row = child(page, "printerRow_0");
            compare(row.name, "Kitchen");
            verify(row.selected);
            const edit = child(page, "printerEditWidget");
            compare(child(edit, "printerIpField").text, testSupport.fakePrinterAddress);
            compare(child(edit, "printerPortField").text, String(testSupport.fakePrinterPort));

            const connect = child(edit, "connectButton");
            compare(connect.text, qsTr("printerPage.saveAndConnect"));
            mouseClick(connect);
            tryVerify(() => testSupport.fakePrinterText().indexOf("Printer IP:") >= 0, 5000,
                      "the fake printer got the test page");
            tryVerify(() => row.connected);
            // "Connected" reads at 4.5:1 as drawn on its row, selected (grey) and in both themes.
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                wait(350);
                waitForRendering(page);
                const word = child(row, "connectedText");
                const beside = word.mapToItem(null, -3, 1);
                const ratio = testSupport.strokeContrast(word, testSupport.windowPixel(word, beside.x, beside.y));
                verify(ratio >= 4.5, mode + ": \"Connected\" drawn at " + ratio.toFixed(2));
            }
            Stores.settings.changeThemeMode("light");
            compare(connect.text, qsTr("printerPage.disconnect"));
            compare(Toast.message, qsTr("toastMessage.successfullyConnected"));
            screenshots(page, "printers_page");
        }

        function test_2_edit_panel_validates_and_keeps_typing() {
            const page = openPage();
            const edit = child(page, "printerEditWidget");
            const ip = child(edit, "printerIpField");
            const connect = child(edit, "connectButton");
            mouseClick(connect); // disconnect
            compare(connect.text, qsTr("printerPage.saveAndConnect"));
            typeInto(ip, "");
            verify(ip.hasError);
            compare(String(ip.errorText), "");
            verify(!connect.tapEnabled);
            keyClick("1");
            verify(!ip.hasError);
            verify(connect.tapEnabled);
            wait(700); // two USB rescans
            compare(ip.text, "1", "the rescan keeps what is typed");
            mouseClick(child(page, "printerRow_0"));
            compare(ip.text, testSupport.fakePrinterAddress, "selecting drops what was typed");
        }

        function test_3_search_fills_the_form_and_refuses_a_saved_printer() {
            const page = openPage();
            mouseClick(child(page, "addPrinterButton"));
            const dialog = openDialog();
            typeInto(child(dialog, "dialogNameField"), "Typed");
            mouseClick(child(dialog, "searchPrintersButton"));
            tryVerify(() => child(dialog, "searchPage").visible);
            const select = child(dialog, "searchSelect");
            verify(!select.tapEnabled);
            tryVerify(() => findChild(dialog, "foundPrinter_0") !== null, 5000);
            const found = child(dialog, "foundPrinter_0");
            compare(found.name, "No name");
            compare(found.address, testSupport.fakePrinterAddress);
            mouseClick(found);
            verify(found.selected);
            verify(select.tapEnabled);
            mouseClick(select);
            tryVerify(() => child(dialog, "printerForm").visible);
            compare(child(dialog, "dialogNameField").text, "No name");
            compare(child(dialog, "dialogIpField").text, testSupport.fakePrinterAddress);
            compare(child(dialog, "dialogPortField").text, String(testSupport.fakePrinterPort));

            mouseClick(child(dialog, "addPrinterConfirm"));
            compare(Toast.message, qsTr("toastMessage.youAreAlreadyConnected"));
            compare(UiUtils.openDialogs.length, 1, "a saved address and port keep the dialog open");
            mouseClick(child(dialog, "cancelAddPrinter"));
            tryVerify(() => UiUtils.openDialogs.length === 0);
            compare(child(page, "printersList").count, 1);
        }

        function test_4_usb_printer_hide_and_restore() {
            const page = openPage();
            testSupport.addUsbPrinter("Star TSP100");
            tryVerify(() => child(page, "printersList").count === 2, 3000);
            const usbRow = child(page, "printerRow_0");
            compare(usbRow.name, "Star TSP100");
            compare(usbRow.address, "USB");
            mouseClick(usbRow);
            const edit = child(page, "printerEditWidget");
            verify(child(edit, "printerIpField").readOnly);
            compare(child(edit, "printerIpField").label, "Product Id");
            tryVerify(() => usbRow.connected, 3000, "the only USB printer connects by itself");
            screenshots(page, "printers_page_usb");

            verify(!child(page, "restorePrintersButton").visible);
            const actions = child(edit, "printerActions");
            mouseClick(actions);
            tryVerify(() => actions.panel.opened);
            mouseClick(child(actions.panel.contentItem, "deletePrinter"));
            tryVerify(() => child(page, "printersList").count === 1, 3000);
            tryVerify(() => !actions.panel.visible, 1000, "the closing menu still takes the taps");
            verify(child(page, "restorePrintersButton").visible);
            mouseClick(child(page, "restorePrintersButton"));
            tryVerify(() => child(page, "printersList").count === 2, 3000);
            verify(!child(page, "restorePrintersButton").visible);
        }

        function test_5_switches_and_stations_are_stored_at_once() {
            const page = openPage();
            mouseClick(child(page, "printerRow_1"));
            const edit = child(page, "printerEditWidget");
            compare(edit.printer.printerName, "Kitchen");
            mouseClick(child(edit, "tab_1"));
            compare(edit.currentTab, 1);
            const station = child(edit, "stationSetting_1");
            compare(station.title, "Bar");
            mouseClick(child(station, "settingSwitch"));
            verify(testSupport.preference("quorvel.savedPrinters").indexOf('{"id":2,"name":"Bar","isActive":false}') >= 0);

            mouseClick(child(edit, "tab_0"));
            mouseClick(child(child(edit, "kitchenSetting"), "settingSwitch"));
            verify(!edit.printer.printKitchen);
            mouseClick(child(edit, "tab_1"));
            compare(edit.currentTab, 0, "no kitchen receipts: the stations tab cannot be chosen");
            mouseClick(child(child(edit, "kitchenSetting"), "settingSwitch"));
            verify(edit.printer.printKitchen);

            // The words beside each switch are in the interface language, and the one not in
            // effect still reads at 4.5:1 as drawn, in both themes.
            mouseClick(child(edit, "tab_0"));
            const row = child(edit, "kitchenSetting");
            const languages = [["en", "US"], ["et", "EE"], ["ru", "RU"], ["uk", "UA"]];
            for (const lang of languages) {
                Translation.setLocale(lang[0], lang[1]);
                compare(child(row, "inactiveWord").text, qsTr("printerPage.inactive"));
                compare(child(row, "activeWord").text, qsTr("printerPage.active"));
                if (lang[0] !== "en")
                    verify(child(row, "activeWord").text !== "Active", lang[0] + " says Active in English");
                for (const mode of ["light", "dark"]) {
                    Stores.settings.changeThemeMode(mode);
                    tryVerify(() => Theme.isDarkMode === (mode === "dark"));
                    wait(50);
                    waitForRendering(page);
                    for (const name of ["inactiveWord", "activeWord"]) {
                        const word = child(row, name);
                        const beside = word.mapToItem(null, -3, 1);
                        const ratio = testSupport.strokeContrast(word, testSupport.windowPixel(word, beside.x, beside.y));
                        verify(ratio >= 4.5, lang[0] + " " + mode + ": \"" + word.text + "\" drawn at " + ratio.toFixed(2));
                    }
                    if (lang[0] === "et")
                        verify(testSupport.saveScreenshot(page, "printers_page_settings_et_" + mode));
                }
            }
            Translation.setLocale("en", "US");
            Stores.settings.changeThemeMode("light");
        }

        // Each printer added is the one selected and shown on the pane, so the next Save and
        // connect or Disconnect acts on the printer staff just added.
        function test_6_two_printers_added_in_a_row_the_pane_shows_the_last() {
            const page = openPage();
            mouseClick(child(page, "printerRow_0"));
            const list = child(page, "printersList");
            const before = list.count;
            const added = [["Bar", "9101"], ["Terrace", "9102"]];
            for (let i = 0; i < added.length; ++i) {
                mouseClick(child(page, "addPrinterButton"));
                const dialog = openDialog();
                typeInto(child(dialog, "dialogNameField"), added[i][0]);
                typeInto(child(dialog, "dialogIpField"), "127.0.0.1");
                typeInto(child(dialog, "dialogPortField"), added[i][1]);
                mouseClick(child(dialog, "addPrinterConfirm"));
                tryVerify(() => UiUtils.openDialogs.length === 0);
                tryCompare(list, "count", before + i + 1);
                const row = child(page, "printerRow_" + (before + i));
                compare(row.name, added[i][0]);
                verify(row.selected, added[i][0] + " selected");
                const edit = child(page, "printerEditWidget");
                compare(edit.printer.printerName, added[i][0]);
                compare(child(edit, "printerPortField").text, added[i][1]);
                for (let other = 0; other < list.count; ++other)
                    if (other !== before + i)
                        verify(!child(page, "printerRow_" + other).selected, "row " + other + " not selected");
            }
            screenshots(page, "printers_page_added_two");
        }
    }
}
