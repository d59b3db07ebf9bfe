import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: pickerComponent
        CalendarPicker { width: 420 }
    }
    Component {
        id: rangeComponent
        CalendarRangePicker { width: 760 }
    }
    Component {
        id: listComponent
        CustomersList { width: 420; height: 700 }
    }
    Component {
        id: formComponent
        AddCustomer { width: 700; height: 700 }
    }
    Component {
        id: galleryComponent
        Rectangle {
            id: gallery
            required property CustomerState state
            width: 1280
            height: 720
            color: Theme.styles.scaffoldBackground
            Row {
            spacing: 16
            CustomersList { width: 420; height: 700; customerState: gallery.state; customerId: 1 }
            AddCustomer { width: 520; height: 700; customerState: gallery.state }
            CalendarPicker { width: 300; initialDate: new Date(1990, 1, 14) }
            }
        }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "Customers"
        when: windowShown

        function child(item, name) {
            wait(0);
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function dayText(d) {
            return Qt.formatDate(d, "dd/MM/yyyy");
        }
        function initTestCase() {
            customersSupport.loadCatalogue();
        }
        function cleanupTestCase() {
            customersSupport.dropCatalogue();
        }
        function cleanup() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
            Stores.settings.changeThemeMode("light");
        }

        function test_single_picker_shows_and_returns_its_initial_date() {
            const initial = new Date(1990, 1, 14);
            const picker = createTemporaryObject(pickerComponent, window, {initialDate: initial});
            const selected = signalSpy.createObject(picker, {target: picker, signalName: "select"});
            const closed = signalSpy.createObject(picker, {target: picker, signalName: "close"});
            compare(child(picker, "selectedDateText").text, "14/02/1990");
            verify(!child(picker, "applyButton").isDisabled);
            mouseClick(child(picker, "applyButton"));
            compare(selected.count, 1);
            compare(dayText(selected.signalArguments[0][0]), "14/02/1990");
            compare(closed.count, 1);
        }

        function test_cancel_calls_nothing() {
            const picker = createTemporaryObject(pickerComponent, window, {});
            const selected = signalSpy.createObject(picker, {target: picker, signalName: "select"});
            const closed = signalSpy.createObject(picker, {target: picker, signalName: "close"});
            verify(child(picker, "applyButton").isDisabled);
            mouseClick(child(picker, "cancelButton"));
            compare(selected.count, 0);
            compare(closed.count, 1);

            const range = createTemporaryObject(rangeComponent, window, {});
            const applied = signalSpy.createObject(range, {target: range, signalName: "apply"});
            mouseClick(child(range, "cancelButton"));
            compare(applied.count, 0);
        }

        function test_range_picker_without_and_with_initial_range() {
            const empty = createTemporaryObject(rangeComponent, window, {});
            compare(child(empty, "rangeText").text, "");
            verify(child(empty, "applyButton").isDisabled);
            const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
            tryCompare(child(empty, "startMonthName"), "text", empty.store.monthName(monthAgo));

            const start = new Date(2026, 10, 2), end = new Date(2026, 10, 9);
            const range = createTemporaryObject(rangeComponent, window, {initialStart: start, initialEnd: end});
            const applied = signalSpy.createObject(range, {target: range, signalName: "apply"});
            compare(child(range, "rangeText").text, "02.11 - 09.11");
            verify(!child(range, "applyButton").isDisabled);
            mouseClick(child(range, "applyButton"));
            compare(applied.count, 1);
            compare(applied.signalArguments[0][0].getTime(), start.getTime());
            compare(applied.signalArguments[0][1].getTime(), end.getTime());
            // Future days refused: tomorrow changes nothing.
            range.store.selectDay(new Date(Date.now() + 24 * 3600 * 1000));
            compare(child(range, "rangeText").text, "02.11 - 09.11");
        }

        function test_month_arrows_take_the_theme_text_colour() {
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                for (const picker of [createTemporaryObject(pickerComponent, window, {}),
                                      createTemporaryObject(rangeComponent, window, {})]) {
                    for (const name of ["previousMonth", "nextMonth"]) {
                        const icon = child(child(picker, name), "arrowIcon");
                        verify(icon.tinted, mode + " " + name);
                        verify(Qt.colorEqual(icon.tint, Theme.colors.onBackground), mode + " " + name);
                    }
                }
            }
            const picker = createTemporaryObject(pickerComponent, window, {});
            const title = child(picker, "monthTitle").text;
            mouseClick(child(picker, "previousMonth"));
            verify(child(picker, "monthTitle").text !== title);
        }

        function test_list_marks_the_selected_customer_in_the_accent_yellow() {
            const state = customersSupport.pageCustomerState(3);
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const list = createTemporaryObject(listComponent, window, {customerState: state, customerId: 3});
                const view = child(list, "customersListView");
                tryCompare(view, "count", 20);
                view.forceLayout();
                tryVerify(() => view.itemAtIndex(2) !== null, 3000, mode);
                const card = view.itemAtIndex(2);
                verify(card.isSelected && card.isAttached, mode);
                // The accent's hue, shaded on the light card until it reads (the yellow itself is 1.4:1).
                const name = child(card, "customerName").color;
                verify(Qt.colorEqual(name, Theme.readable(Theme.accent, Theme.colors.cardBackground)), mode);
                verify(Theme.contrast(name, Theme.colors.cardBackground) >= 4.5, mode);
                verify(mode === "light" || Qt.colorEqual(name, Theme.accent), mode);
                verify(child(card, "attachedIcon").visible);
                verify(!view.itemAtIndex(0).isSelected);
                verify(child(list, "addCustomerButton").visible);
            }
        }

        function test_form_titles_and_validation_from_the_first_save() {
            const state = customersSupport.pageCustomerState(-1);
            const form = createTemporaryObject(formComponent, window, {customerState: state});
            const inner = child(form, "customerForm");
            compare(child(form, "saveButton").text, qsTr("keywords.add"));
            verify(child(form, "firstNameField").errorText === undefined);
            mouseClick(child(form, "saveButton"));
            verify(child(form, "firstNameField").hasError);
            verify(inner.store.isDisabledButton);

            const edit = createTemporaryObject(formComponent, window, {customerState: state, customer: customersSupport.pageCustomerState(4).selectedCustomerUserModel});
            compare(child(edit, "saveButton").text, qsTr("keywords.save"));
            compare(child(edit, "phoneField").text, "+37255510444");
            compare(child(edit, "birthDayField").text, "05/05/1964");
        }

        // The record changes while the edit form is open: what is shown stays what was typed, or the
        // record as the form opened it, which is what the form's store saves.
        function test_the_edit_form_keeps_its_texts_when_the_record_changes() {
            const state = customersSupport.pageCustomerState(-1);
            const edit = createTemporaryObject(formComponent, window, {customerState: state, customer: customersSupport.pageCustomerState(4).selectedCustomerUserModel});
            const inner = child(edit, "customerForm");
            const first = child(edit, "firstNameField");
            first.inputItem.forceActiveFocus();
            first.inputItem.selectAll();
            for (const c of "Tiit")
                keyClick(c);
            compare(first.text, "Tiit");

            const other = customersSupport.pageCustomerState(5).selectedCustomerUserModel;
            verify(other.phoneNumber !== "+37255510444");
            edit.customer = other;
            wait(0);
            compare(first.text, "Tiit");
            compare(child(edit, "phoneField").text, "+37255510444");
            compare(inner.store.firstNameText, "Tiit");
            // Untouched fields are saved as the form opened them: the store's own customer.
            compare(inner.store.isEdit, true);
        }

        function test_screenshots_in_both_themes() {
            const state = customersSupport.pageCustomerState(1);
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const gallery = createTemporaryObject(galleryComponent, window, {state: state});
                waitForRendering(gallery);
                verify(testSupport.saveScreenshot(gallery, "customers-" + mode));
            }
        }
    }

    Component {
        id: detailsComponent
        Rectangle {
            required property QtObject newOrderState
            width: 1280
            height: 720
            color: Theme.styles.scaffoldBackground
            CustomerDetails {
                id: panel
                anchors.fill: parent
                anchors.margins: 16
                newOrderState: parent.newOrderState
            }
        }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "CustomerDetails"
        when: windowShown

        function initTestCase() {
            verify(testSupport.startBackend());
            verify(testSupport.signInAs(1));
        }
        function cleanupTestCase() {
            Stores.settings.changeThemeMode("light");
            testSupport.dropBackendStores();
        }

        // The sim's first customer has three addresses; the reload picks the first for the order.
        function test_details_of_the_reloaded_customer_in_both_themes() {
            const order = customersSupport.newOrderWithCustomer(1);
            for (const mode of ["light", "dark"]) {
                Stores.settings.changeThemeMode(mode);
                const page = createTemporaryObject(detailsComponent, window, {newOrderState: order});
                const body = findChild(page, "detailsBody");
                tryVerify(() => body.visible, 3000, mode);
                compare(findChild(page, "detailsName").text, "Liis Lepp");
                compare(findChild(page, "detailsPhone").text, "+37255510111");
                const rows = [0, 1, 2].map(i => findChild(page, "addressRow" + i));
                tryVerify(() => findChild(rows[0], "addressRadio").checked, 3000, mode);
                verify(!findChild(rows[1], "addressRadio").checked);
                for (let i = 1; i < rows.length; ++i)
                    verify(rows[i].y >= rows[i - 1].y + rows[i - 1].height && rows[i].height > 0, mode);
                const attach = findChild(page, "attachButton");
                compare(attach.width, body.width);
                verify(attach.y >= rows[2].y + rows[2].height, mode);
                waitForRendering(page);
                verify(testSupport.saveScreenshot(page, "customer-details-" + mode));
            }
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
