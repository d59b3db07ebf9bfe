/*
 * Follows the dialog for adding a network printer, from typed or searched values to the saved
 * list. The form's fields and the picked search row are separate states: selectPrinter() copies
 * the row into the fields, and only addPrinter() writes to the store, after checking for empty
 * fields and for an address and port already saved. Each dialog points into the fixture's store,
 * so start() has to run first, and the dialog has to be gone before the store is replaced.
 */
#include "store/printer/lan_printer_state.h"
#include "store/printer_dialog/printer_dialog_state.h"
#include "unit/store/printer_page/printer_page_fixture.h"

#include <QSignalSpy>

namespace {

class PrinterDialogStateTest : public PrinterPageFixture {};

void fill(PrinterDialogState& dialog, const char* name, const char* ip, const char* port) {
    dialog.setDeviceNameText(QString::fromUtf8(name));
    dialog.setIpText(QString::fromUtf8(ip));
    dialog.setPortText(QString::fromUtf8(port));
}

} // namespace

TEST_F(PrinterDialogStateTest, FieldsAreCheckedFirstWhenAddIsPressed) {
    start();
    PrinterDialogState dialog(printerState.get());
    EXPECT_TRUE(dialog.isValid()) << "a fresh form shows no error and add is enabled";
    EXPECT_FALSE(dialog.ipErrorText());

    // An error is a text that is present but empty, while no error is std::nullopt. The callback
    // is for duplicates only, so empty fields must not call it.
    EXPECT_FALSE(dialog.addPrinter([] { ADD_FAILURE(); }));
    EXPECT_FALSE(dialog.isValid());
    EXPECT_EQ(dialog.deviceErrorNameText(), QString(""));
    EXPECT_EQ(dialog.ipErrorText(), QString(""));
    EXPECT_EQ(dialog.portErrorText(), QString(""));
    EXPECT_EQ(dialog.ipText(), QString("")) << "none becomes an empty text";
    EXPECT_TRUE(saved().isEmpty());

    dialog.setDeviceNameText(QStringLiteral("Bar"));
    dialog.setIpText(QStringLiteral("127.0.0.9"));
    // The port is still empty, and one bad field is enough to keep the form invalid.
    EXPECT_FALSE(dialog.isValid());
    dialog.setPortText(QStringLiteral("9100"));
    EXPECT_TRUE(dialog.isValid());
}

TEST_F(PrinterDialogStateTest, FieldsHoldAtMost64Characters) {
    start();
    PrinterDialogState dialog(printerState.get());
    fill(dialog, "", "", "");
    // 70 characters are cut to 64, while a text of exactly 64 stays whole.
    dialog.setDeviceNameText(QString(70, QLatin1Char('n')));
    dialog.setIpText(QString(64, QLatin1Char('1')));
    EXPECT_EQ(dialog.deviceNameText()->size(), 64);
    EXPECT_EQ(dialog.ipText()->size(), 64);
}

// Address and port together identify a printer: another port or another address is enough for it
// to be added, even under the same name.
TEST_F(PrinterDialogStateTest, APrinterWithASavedAddressAndPortIsRefusedWhateverItsName) {
    struct Case {
        const char* name;
        const char* ip;
        const char* port;
        bool added;
    };
    const Case cases[] = {
        {"Other name", "127.0.0.9", "9100", false},
        {"Bar", "127.0.0.9", "9100", false},
        {"Bar", "127.0.0.9", "9101", true},
        {"Bar", "127.0.0.10", "9100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.ip << ":" << c.port);
        // Restarting empties the saved list, so each row begins with just the one printer added
        // next.
        start();
        printerState->addPritner(lan("Bar", "127.0.0.9", "9100"));
        PrinterDialogState dialog(printerState.get());
        QSignalSpy added(&dialog, &PrinterDialogState::printerAdded);
        int alreadySaved = 0;
        fill(dialog, c.name, c.ip, c.port);
        EXPECT_EQ(dialog.addPrinter([&] { ++alreadySaved; }), c.added);
        EXPECT_EQ(added.count(), c.added ? 1 : 0);
        EXPECT_EQ(alreadySaved, c.added ? 0 : 1);
        EXPECT_EQ(printerState->savedPrinters().size(), c.added ? 2u : 1u);
        EXPECT_EQ(stored().size(), c.added ? 2 : 1);
        EXPECT_EQ(dialog.ipText(), QString::fromUtf8(c.ip)) << "a refused form keeps its input";
    }
    // The store left by the last row is still alive here, which is why its address is the expected
    // one.
    const auto& last = printerState->savedPrinters().back();
    EXPECT_EQ(last.ipAddressOrProductId, "127.0.0.10");
    EXPECT_FALSE(last.isUsb);
    EXPECT_TRUE(last.printCustomer && last.printKitchen && last.openDrawer);
    EXPECT_EQ(last.stations, (ImmList<StationsPrinterModel>{{1, "Grill", true}, {2, "Bar", true}}));
}

TEST_F(PrinterDialogStateTest, SearchOfTheLoopbackNetworkFillsTheForm) {
    FakePrinter found("127.0.0.33");
    ASSERT_TRUE(found.listening());
    // The search has to look at the port the fake printer really listens on, not at the default
    // 9100.
    start(found.port());
    PrinterDialogState dialog(printerState.get());
    fill(dialog, "Typed", "1", "2");

    dialog.search();
    EXPECT_TRUE(dialog.showSearchPage());
    ASSERT_TRUE(waitUntil([&] { return !dialog.foundPrinters().isEmpty(); }));
    const QVariantMap row = dialog.foundPrinters()[0].toMap();
    EXPECT_EQ(row["printerName"].toString(), "No name");
    EXPECT_EQ(row["ipAddressOrProductId"].toString(), "127.0.0.33");
    EXPECT_FALSE(dialog.hasSelectedPrinter());

    dialog.setSelectedPrinterIndex(0);
    EXPECT_TRUE(dialog.hasSelectedPrinter());
    // The list is filled again after a refresh, so an old index could point to another printer.
    dialog.refresh();
    EXPECT_FALSE(dialog.hasSelectedPrinter()) << "refresh forgets the pick";
    ASSERT_TRUE(waitUntil([&] { return !dialog.foundPrinters().isEmpty(); }));

    dialog.setSelectedPrinterIndex(0);
    dialog.back();
    EXPECT_FALSE(dialog.showSearchPage());
    EXPECT_FALSE(dialog.hasSelectedPrinter());
    EXPECT_EQ(dialog.deviceNameText(), QString("Typed")) << "back keeps the typed text";

    dialog.search();
    ASSERT_TRUE(waitUntil([&] { return !dialog.foundPrinters().isEmpty(); }));
    dialog.setSelectedPrinterIndex(0);
    dialog.selectPrinter();
    EXPECT_FALSE(dialog.showSearchPage());
    EXPECT_FALSE(dialog.hasSelectedPrinter());
    EXPECT_EQ(dialog.deviceNameText(), QString("No name"));
    EXPECT_EQ(dialog.ipText(), QString("127.0.0.33"));
    EXPECT_EQ(dialog.portText(), QString::number(found.port()));
    EXPECT_TRUE(saved().isEmpty()) << "only add adds";
    // An empty callback is fine here, as this address and port are not saved yet.
    EXPECT_TRUE(dialog.addPrinter({}));
    EXPECT_EQ(saved(), QStringList{"No name"});
}

// The pick has to go whenever its row does. The search is started on the shared LAN state, past
// the dialog, and the check follows without waiting, so the pick must be dropped as soon as the
// list is cleared.
TEST_F(PrinterDialogStateTest, AnEmptiedResultListDropsThePick) {
    FakePrinter found("127.0.0.34");
    start(found.port());
    PrinterDialogState dialog(printerState.get());
    dialog.search();
    ASSERT_TRUE(waitUntil([&] { return !dialog.foundPrinters().isEmpty(); }));
    dialog.setSelectedPrinterIndex(0);
    dialog.setSelectedPrinterIndex(5);
    EXPECT_FALSE(dialog.hasSelectedPrinter()) << "no such row";
    dialog.setSelectedPrinterIndex(0);
    printerState->lanPrinterState()->search();
    EXPECT_FALSE(dialog.hasSelectedPrinter());
    dialog.selectPrinter();
    EXPECT_FALSE(dialog.deviceNameText()) << "nothing picked, nothing copied";
}
