/*
 * Exercises the printer page as a layer over the shared store: a selected index, a panel with
 * three editable texts and actions for the selected printer. Selection works on its own, but the
 * panel is filled and kept in step with the store only after setupReactions(), and dispose() ends
 * that. Typed texts stay in the page until savePrinter() or connectPrinterAndSave() writes them,
 * whereas the flag and station switches are stored at once. Tests use one page made on demand, or
 * local ones where the store is restarted in a loop.
 */
#include "store/printer_page/printer_page_state.h"
#include "store/printer_page/saved_printers_model.h"
#include "unit/store/printer_page/printer_page_fixture.h"

#include <QSignalSpy>

namespace {

// Null and "" have to stay apart: none means that the field was never set or has no error, "" is
// an emptied field or an error without a message.
std::optional<QString> opt(const char* text) {
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

QString texts(const PrinterPageState& page) {
    return QStringLiteral("%1|%2|%3")
        .arg(page.deviceNameText().value_or("<none>"), page.ipText().value_or("<none>"),
             page.portText().value_or("<none>"));
}

class PrinterPageStateTest : public PrinterPageFixture {
protected:
    void SetUp() override {
        PrinterPageFixture::SetUp();
        start();
    }
    // Made on first use, so a test can fill the store before the page sees it. It keeps a pointer
    // to the current store, so a test that calls start() again builds its own page instead.
    PrinterPageState& page() {
        if (!m_page)
            m_page = std::make_unique<PrinterPageState>(printerState.get());
        return *m_page;
    }
    void TearDown() override {
        // The page points to the store, so it has to go first.
        m_page.reset();
        PrinterPageFixture::TearDown();
    }

private:
    std::unique_ptr<PrinterPageState> m_page;
};

} // namespace

// An index past the end becomes the last one, 9 of three printers giving 2, and a negative one
// becomes 0. An empty list also gives index 0, so hasPrinter() and not the index tells whether
// there is a printer.
TEST_F(PrinterPageStateTest, SelectionIsClampedToTheList) {
    struct Case {
        int printers;
        int select;
        int index;
        const char* texts;
    };
    const Case cases[] = {
        {3, 1, 1, "B|127.0.0.51|9100"},  {3, 0, 0, "A|127.0.0.50|9100"},    {3, 9, 2, "C|127.0.0.52|9100"},
        {3, -4, 0, "A|127.0.0.50|9100"}, {0, 0, 0, "<none>|<none>|<none>"}, {0, 2, 0, "<none>|<none>|<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.printers << " printers, select " << c.select);
        start();
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < c.printers; ++i)
            addLan({names[i]});
        // Local to the loop body, so it is gone before the next start() replaces its store.
        PrinterPageState state(printerState.get());
        state.selectPrinter(c.select);
        EXPECT_EQ(state.selectedPrinterIndex(), c.index);
        EXPECT_EQ(texts(state), c.texts);
        EXPECT_EQ(state.hasPrinter(), c.printers > 0);
    }
}

// The reactions are not set up here, so the index has to be corrected without them.
TEST_F(PrinterPageStateTest, ShrinkingListMovesTheSelectionToTheLastEntry) {
    addLan({"A", "B", "C"});
    page().selectPrinter(2);
    auto two = printerState->savedPrinters();
    two.pop_back();
    printerState->setSavedPrinters(two);
    EXPECT_EQ(page().selectedPrinterIndex(), 1);
    EXPECT_EQ(page().printerModel()->printerName, "B");
    EXPECT_FALSE(page().isConnectedPrinter());
    printerState->setSavedPrinters({});
    EXPECT_EQ(page().selectedPrinterIndex(), 0);
    EXPECT_FALSE(page().printerModel());
    EXPECT_FALSE(page().isConnectedPrinter());
}

// Staff add printers one after another: each is the one selected and shown on the panel, so the
// next Save and connect or Disconnect acts on it. A printer the USB scan puts before the chosen one
// leaves the choice where it was.
TEST_F(PrinterPageStateTest, APrinterAddedIsSelectedAndTheChoiceFollowsItsPrinter) {
    addLan({"A"});
    page().setupReactions();
    ASSERT_EQ(texts(page()), "A|127.0.0.50|9100");
    addLan({"B"});
    EXPECT_EQ(page().selectedPrinterIndex(), 1);
    EXPECT_EQ(texts(page()), "B|127.0.0.51|9100");
    addLan({"C"});
    EXPECT_EQ(page().selectedPrinterIndex(), 2);
    EXPECT_EQ(texts(page()), "C|127.0.0.52|9100");

    PrinterModel usb = PrinterPageFixture::lan("Star", "1234", "5678");
    usb.isUsb = true;
    auto withUsb = printerState->savedPrinters();
    // The USB printer goes in front, so C moves from index 2 to 3 and the selection has to move
    // with it.
    withUsb.insert(withUsb.begin(), usb);
    printerState->setSavedPrinters(withUsb);
    EXPECT_EQ(page().selectedPrinterIndex(), 3);
    EXPECT_EQ(texts(page()), "C|127.0.0.52|9100");
}

// Only emptiness is checked: "not a port" passes as a port.
TEST_F(PrinterPageStateTest, ValidationMarksEmptyFieldsWithAnEmptyErrorText) {
    addLan({"A"});
    auto& state = page();
    EXPECT_TRUE(state.isValid());
    state.setupReactions();
    EXPECT_EQ(texts(state), "A|127.0.0.50|9100") << "the panel starts from the saved values";
    EXPECT_TRUE(state.isValid());

    struct Case {
        void (PrinterPageState::*set)(std::optional<QString>);
        const std::optional<QString>& (PrinterPageState::*error)() const;
        std::optional<QString> value;
        bool valid;
    };
    // Each bad value is followed by a good one for the same field, so the form is valid again when
    // the next field has its turn.
    const Case cases[] = {
        {&PrinterPageState::setIpText, &PrinterPageState::ipErrorText, opt(""), false},
        {&PrinterPageState::setIpText, &PrinterPageState::ipErrorText, opt("x"), true},
        {&PrinterPageState::setPortText, &PrinterPageState::portErrorText, opt(""), false},
        {&PrinterPageState::setPortText, &PrinterPageState::portErrorText, opt("not a port"), true},
        {&PrinterPageState::setDeviceNameText, &PrinterPageState::deviceErrorNameText, opt(""), false},
        {&PrinterPageState::setDeviceNameText, &PrinterPageState::deviceErrorNameText, opt("Bar"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<none>").toStdString());
        (state.*c.set)(c.value);
        EXPECT_EQ((state.*c.error)(), c.valid ? std::nullopt : opt(""));
        EXPECT_EQ(state.isValid(), c.valid);
    }
    // A field set to none takes the saved value back.
    state.setIpText(std::nullopt);
    EXPECT_EQ(state.ipText(), opt("127.0.0.50"));
    EXPECT_TRUE(state.isValid());
    // No value at all counts as empty for the check itself. In the page this does not show,
    // because a field set to none goes back to the saved value.
    EXPECT_EQ(printerFieldError(std::nullopt), opt(""));
}

TEST_F(PrinterPageStateTest, SaveWritesOnlyNameAddressAndPortAndOnlyWhenValid) {
    addLan({"A", "B"});
    // One flag is turned off beforehand, so that a save which rebuilt the printer from the three
    // texts, and lost the rest, would be noticed.
    printerState->repleacePrinterWith(1, [&] {
        auto p = printerState->savedPrinters()[1];
        p.printCustomer = false;
        return p;
    }());
    auto& state = page();
    state.setupReactions();
    state.selectPrinter(1);
    state.setDeviceNameText(QStringLiteral("Bar printer"));
    state.setIpText(QStringLiteral("127.0.0.77"));
    state.setPortText(QStringLiteral("9101"));
    state.savePrinter();
    // A copy, so it still holds the values from the first save when the rejected one is compared
    // with it.
    const auto edited = printerState->savedPrinters()[1];
    EXPECT_EQ(edited.printerName, "Bar printer");
    EXPECT_EQ(edited.ipAddressOrProductId, "127.0.0.77");
    EXPECT_EQ(edited.portOrVendorId, "9101");
    EXPECT_FALSE(edited.printCustomer);
    EXPECT_TRUE(edited.printKitchen);
    EXPECT_EQ(edited.stations, (ImmList<StationsPrinterModel>{{1, "Grill", true}, {2, "Bar", true}}));
    EXPECT_EQ(stored(), (QStringList{"A", "Bar printer"}));

    // The name is valid this time, but one empty field holds back the whole form, so the new name
    // must not be saved either.
    state.setIpText(QStringLiteral(""));
    state.setDeviceNameText(QStringLiteral("Other"));
    state.savePrinter();
    EXPECT_EQ(edited.printerName, printerState->savedPrinters()[1].printerName)
        << "an empty field saves nothing";

    // Without setupReactions() the texts are still none, and saving must not overwrite a printer
    // with them.
    PrinterPageState fresh(printerState.get());
    fresh.savePrinter();
    EXPECT_EQ(stored(), (QStringList{"A", "Bar printer"})) << "texts never set save nothing";
}

TEST_F(PrinterPageStateTest, ConnectSavesThenPrintsTheTestPageOnTheNetworkPrinter) {
    FakePrinter printer("127.0.0.21");
    ASSERT_TRUE(printer.listening());
    // Saved with port 1, where the fake does not listen. The connection can succeed only if the
    // port typed afterwards is the one used.
    printerState->addPritner(lan("No name", "127.0.0.21", "1"));
    auto& state = page();
    state.setupReactions();
    state.setDeviceNameText(QStringLiteral("Kitchen"));
    state.setPortText(QString::number(printer.port()));
    std::vector<bool> results;
    state.connectPrinterAndSave([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(saved(), QStringList{"Kitchen"}) << "saved before the connection is tried";
    // The result alone is not enough: the bytes are compared after all connections have closed,
    // when the test page has arrived in full.
    ASSERT_TRUE(
        waitUntil([&] { return !results.empty() && printer.allClosed() && !printer.connections().empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(connected(), QStringList{"Kitchen"});
    EXPECT_TRUE(state.isConnectedPrinter());
    EXPECT_TRUE(printer.allBytes().contains("Printer IP:"));
    EXPECT_TRUE(StorageUtils::getConnectedPrinter()->contains("Kitchen"));

    state.disconnect();
    EXPECT_TRUE(connected().isEmpty());
    EXPECT_FALSE(state.isConnectedPrinter());
    EXPECT_FALSE(StorageUtils::getConnectedPrinter());
    EXPECT_EQ(saved(), QStringList{"Kitchen"}) << "disconnecting keeps the printer saved";
}

TEST_F(PrinterPageStateTest, ConnectToAPrinterThatRefusesReportsFalse) {
    // The fake is closed at the end of the block, which leaves a port where nothing listens any
    // more.
    quint16 closedPort = 0;
    {
        FakePrinter gone("127.0.0.22");
        closedPort = gone.port();
    }
    printerState->addPritner(lan("Gone", "127.0.0.22", std::to_string(closedPort)));
    auto& state = page();
    state.setupReactions();
    std::vector<bool> results;
    state.connectPrinterAndSave([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(connected().isEmpty());
    EXPECT_EQ(saved(), QStringList{"Gone"});

    state.setIpText(QStringLiteral(""));
    state.connectPrinterAndSave([&](bool ok) { results.push_back(ok); });
    // Gives a wrongly queued callback the chance to run before the results are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(results.size(), 1u) << "an invalid form neither saves nor connects";
}

// The selection goes to the entry before the removed one, but not below 0: removing 2 gives 1,
// removing 1 gives 0 and removing 0 gives 0. An index outside the list, such as 3 or -1 for three
// printers, removes nothing and leaves the selection at 2.
TEST_F(PrinterPageStateTest, RemovingSelectsThePreviousPositionAndStoresTheRest) {
    struct Case {
        int printers;
        int remove;
        QStringList left;
        int index;
    };
    const Case cases[] = {
        {3, 0, {"B", "C"}, 0}, {3, 2, {"A", "B"}, 1},      {3, 1, {"A", "C"}, 0},
        {1, 0, {}, 0},         {3, 3, {"A", "B", "C"}, 2}, {3, -1, {"A", "B", "C"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.printers << " printers, remove " << c.remove);
        start();
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < c.printers; ++i)
            addLan({names[i]});
        // The printer removed is connected: it leaves the connected set too.
        if (c.remove >= 0 && c.remove < c.printers) {
            printerState->setConnectedPrinter(
                printerState->savedPrinters()[static_cast<std::size_t>(c.remove)]);
            printerState->saveConnectedPrinter();
        }
        PrinterPageState state(printerState.get());
        state.setupReactions();
        // The last printer is selected first, so the new index comes from the removal and not from
        // a selection that happened to be there already.
        state.selectPrinter(c.printers - 1);
        state.removePrinter(c.remove);
        EXPECT_EQ(saved(), c.left);
        EXPECT_EQ(state.selectedPrinterIndex(), c.index);
        // With nothing left, c.left has no entry to compare with, and both keys must be gone from
        // the preferences.
        if (c.left.isEmpty()) {
            EXPECT_FALSE(state.printerModel());
            EXPECT_FALSE(StorageUtils::getPrinters());
            EXPECT_FALSE(StorageUtils::getConnectedPrinter());
        } else {
            EXPECT_EQ(stored(), c.left);
            EXPECT_EQ(state.deviceNameText(), c.left[c.index]) << "the panel shows the printer now selected";
        }
        if (c.remove >= 0 && c.remove < c.printers)
            EXPECT_TRUE(connected().isEmpty());
    }
}

TEST_F(PrinterPageStateTest, RemovingAUsbPrinterHidesItUntilRestored) {
    channel.addPrinter("Epson");
    channel.addPrinter("Star");
    scan(); // lists them
    scan(); // connects the first one listed
    addLan({"Lan"});
    ASSERT_EQ(saved().size(), 3);
    // The name is read from the list, so the test does not depend on which of the two USB printers
    // comes first.
    const QString first = saved()[0];
    auto& state = page();
    state.setupReactions();
    ASSERT_TRUE(state.printerModel()->isUsb);
    ASSERT_TRUE(state.isConnectedPrinter()) << "the first USB printer connects by itself";
    EXPECT_FALSE(state.hasAnyDisabledPrinter());

    QSignalSpy disabled(&state, &PrinterPageState::hasAnyDisabledPrinterChanged);
    // The printer is still plugged in, so the scan that follows would list it again if removal did
    // not also mark it as disabled.
    state.removePrinter(0);
    scan();
    EXPECT_FALSE(saved().contains(first));
    EXPECT_EQ(saved().size(), 2);
    EXPECT_TRUE(state.hasAnyDisabledPrinter());
    EXPECT_GE(disabled.count(), 1);
    EXPECT_TRUE(channel.methods().contains("close")) << "the connected printer was closed first";
    EXPECT_EQ(state.selectedPrinterIndex(), 0);
    EXPECT_EQ(state.deviceNameText(), saved()[0]);

    // Restoring only lifts the mark; the next scan brings the printer back into the list.
    state.restoreUsbPrinters();
    scan();
    EXPECT_TRUE(saved().contains(first));
    EXPECT_FALSE(state.hasAnyDisabledPrinter());
}

TEST_F(PrinterPageStateTest, ConnectingAUsbPrinterOpensItThroughTheHost) {
    channel.addPrinter("Epson");
    scan();
    auto& state = page();
    // Starts from a printer that is surely not connected, whatever the scan did, and clearing the
    // recorded calls keeps earlier traffic out of the checks below.
    state.disconnect();
    ASSERT_FALSE(state.isConnectedPrinter());
    channel.calls.clear();
    state.setupReactions();
    state.connectPrinterAndSave([](bool) { ADD_FAILURE() << "USB connections report no result"; });
    // The callback is not used for USB, so the connected state is the only thing to wait for.
    ASSERT_TRUE(waitUntil([&] { return state.isConnectedPrinter(); }));
    EXPECT_EQ(channel.connectedNames(), QStringList{"Epson"});
    EXPECT_FALSE(channel.printed.empty()) << "a test page";
}

// Flags are not part of what identifies a printer: switching one changes the saved entry, but the
// printer must still be found among the connected ones.
TEST_F(PrinterPageStateTest, FlagsAreStoredAtOnceAndKeepTheConnection) {
    struct Case {
        void (PrinterPageState::*change)(bool);
        bool PrinterModel::*flag;
    };
    const Case cases[] = {
        {&PrinterPageState::onChangePrinterKitchenSetting, &PrinterModel::printKitchen},
        {&PrinterPageState::onChangePrinterCustomerSetting, &PrinterModel::printCustomer},
        {&PrinterPageState::onChangePrinterDrawerSetting, &PrinterModel::openDrawer},
    };
    addLan({"A", "B"});
    printerState->setConnectedPrinter(printerState->savedPrinters()[1]);
    auto& state = page();
    state.selectPrinter(1);
    // Each flag is switched off and on again, so the next row starts with all three set.
    for (const auto& c : cases) {
        (state.*c.change)(false);
        EXPECT_FALSE(printerState->savedPrinters()[1].*c.flag);
        EXPECT_TRUE(printerState->savedPrinters()[0].*c.flag) << "only the selected printer";
        const auto storedList = printersFromJsonText(StorageUtils::getPrinters()->toStdString());
        EXPECT_FALSE((*storedList)[1].*c.flag);
        EXPECT_TRUE(state.isConnectedPrinter());
        (state.*c.change)(true);
        EXPECT_TRUE(printerState->savedPrinters()[1].*c.flag);
    }
    EXPECT_TRUE(state.stationsSelectable());
    state.onChangePrinterKitchenSetting(false);
    EXPECT_FALSE(state.stationsSelectable()) << "no kitchen receipts: no stations tab";

    // The stored key is removed by hand, so a switch that wrote anything for the missing printer
    // would bring it back.
    printerState->setSavedPrinters({});
    StorageUtils::removePrinters();
    state.onChangePrinterDrawerSetting(false);
    state.onChangePrinterStationSetting(0, false);
    EXPECT_FALSE(StorageUtils::getPrinters()) << "no printer at the index: nothing happens";
}

TEST_F(PrinterPageStateTest, StationSwitchChangesOneStationInPlace) {
    addLan({"A"});
    auto& state = page();
    // The argument is a position in the printer's station list and not a station id: 1 switches
    // Bar, whose id is 2.
    state.onChangePrinterStationSetting(1, false);
    EXPECT_EQ(printerState->savedPrinters()[0].stations,
              (ImmList<StationsPrinterModel>{{1, "Grill", true}, {2, "Bar", false}}));
    EXPECT_TRUE(StorageUtils::getPrinters()->contains(R"({"id":2,"name":"Bar","isActive":false})"));
    state.onChangePrinterStationSetting(0, false);
    // Positions outside the list, 5 and -1, are ignored, so only the first station differs in the
    // check below.
    state.onChangePrinterStationSetting(5, true);
    state.onChangePrinterStationSetting(-1, true);
    EXPECT_EQ(printerState->savedPrinters()[0].stations,
              (ImmList<StationsPrinterModel>{{1, "Grill", false}, {2, "Bar", false}}));
}

// The USB printer takes index 0, so A is at index 1 with the address 127.0.0.51. What is typed
// survives as long as the saved name, address and port at that index stay the same.
TEST_F(PrinterPageStateTest, PanelKeepsTypedTextUntilAnotherPrinterTakesThePlace) {
    channel.addPrinter("Epson");
    scan();
    addLan({"A", "B"});
    auto& state = page();
    state.setupReactions();
    state.selectPrinter(1);
    state.setIpText(QStringLiteral("127.0.0.9"));
    scan();
    EXPECT_EQ(state.ipText(), opt("127.0.0.9")) << "a rescan with the same printers keeps the typing";
    state.onChangePrinterDrawerSetting(false);
    EXPECT_EQ(state.ipText(), opt("127.0.0.9")) << "a switch keeps the typing";

    // A printer with the same name but another address comes into the place.
    auto list = printerState->savedPrinters();
    list[1].ipAddressOrProductId = "127.0.0.60";
    printerState->setSavedPrinters(list);
    EXPECT_EQ(texts(state), "A|127.0.0.60|9100");

    // After dispose() the page no longer follows the store, so the text keeps the 60 while the
    // list already has 61.
    state.dispose();
    list[1].ipAddressOrProductId = "127.0.0.61";
    printerState->setSavedPrinters(list);
    EXPECT_EQ(state.ipText(), opt("127.0.0.60")) << "no panel, no reloading";
}

// Setting an equal list must emit nothing at all, and connecting one printer must touch its row
// only. A reset would make a view rebuild every row.
TEST_F(PrinterPageStateTest, ListRowsFollowTheStoreWithoutRebuilding) {
    addLan({"A", "B"});
    auto& state = page();
    auto* rows = state.printers();
    ASSERT_EQ(rows->rowCount(), 2);
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
    printerState->setSavedPrinters(printerState->savedPrinters());
    EXPECT_EQ(resets.count() + changes.count(), 0);
    printerState->setConnectedPrinter(printerState->savedPrinters()[1]);
    ASSERT_EQ(changes.count(), 1);
    // The first argument of dataChanged is the top left index, which names the row that changed.
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_TRUE(rows->data(rows->index(1), SavedPrintersModel::IsConnectedRole).toBool());
    addLan({"C"});
    EXPECT_EQ(rows->rowCount(), 3);
}
