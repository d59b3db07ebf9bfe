/*
 * Runs the printer store against real preference texts, in both directions. Lists are written to
 * the preferences and read back with getPrinters(), which rebuilds the stations from those the
 * store knows, or they are changed through the store and the stored text is compared. The stations
 * therefore have to be loaded before any list is read.
 */
#include "store/printer/printer_state.h"
#include "support/preferences_fixture.h"
#include "support/printer_services_stub.h"

#include <gtest/gtest.h>

namespace {

// Both kinds share the same two text fields, which hold an address and a port for a network
// printer and other identifiers for a USB one.
PrinterModel printer(const std::string& name, bool usb, ImmList<StationsPrinterModel> stations = {}) {
    PrinterModel p;
    p.printerName = name;
    p.ipAddressOrProductId = usb ? "USB" : "127.0.0.99";
    p.portOrVendorId = usb ? "Windows printer" : "9100";
    p.isUsb = usb;
    p.stations = std::move(stations);
    return p;
}

// A store that knows the stations Grill (1) and Bar (2).
std::unique_ptr<PrinterState> storeWithStations() {
    auto state = std::make_unique<PrinterState>(grillAndBarServices(3));
    // Nothing is stored yet, so start-up only loads the stations.
    QCoro::waitFor(state->initState([](bool, QString) {}));
    return state;
}

class PrinterStateTest : public PreferencesFixture {};

} // namespace

// For the network printer, Grill (1) is stored as inactive and stays so under its current name,
// Bar (2) was not stored and comes in as active, and station 9 no longer exists and is dropped.
TEST_F(PrinterStateTest, LoadingRebuildsTheStationsOfEachPrinter) {
    const auto stored = std::vector<PrinterModel>{
        printer("Kitchen", true, {{1, "Old grill", false}}),
        printer("Bar", false, {{1, "Old grill", false}, {9, "Closed station", true}}),
    };
    auto state = storeWithStations();
    StorageUtils::setPrinters(QString::fromStdString(printersToJsonText(stored)));
    StorageUtils::setConnectedPrinter(QString::fromStdString(printersToJsonText({stored[1]})));
    state->getPrinters();

    ASSERT_EQ(state->savedPrinters().size(), 2u);
    EXPECT_EQ(state->savedPrinters()[0].stations,
              (ImmList<StationsPrinterModel>{{1, "Grill", true}, {2, "Bar", true}}))
        << "USB printers get every station, active";
    EXPECT_EQ(state->savedPrinters()[1].stations,
              (ImmList<StationsPrinterModel>{{1, "Grill", false}, {2, "Bar", true}}))
        << "network printers keep isActive by id, take the current name, drop gone stations";
    ASSERT_EQ(state->connectedPrinters().size(), 1u);
    EXPECT_EQ(state->connectedPrinters()[0].printerName, "Bar");
}

// One unreadable list costs both: in the fourth row only the connected text is not JSON, yet the
// saved list ends up empty and both keys are removed. Valid JSON that is an object instead of an
// array also gives no printers, but leaves the keys in place.
TEST_F(PrinterStateTest, UnreadableStoredPrintersLeaveTheDeviceWithoutPrinters) {
    struct Case {
        const char* saved;
        const char* connected;
        bool keysRemoved;
    };
    const Case cases[] = {
        {"not json", "[]", true},
        {R"([1])", "[]", true},
        {R"([{"printerName":"A","ipAddressOrProductId":"1","portOrVendorId":"2","isUsb":"no"}])", "[]", true},
        {R"([{"printerName":"A","ipAddressOrProductId":"1","portOrVendorId":"2"}])", "not json", true},
        {R"({"printerName":"A"})", "[]", false},
    };
    for (const auto& c : cases) {
        auto state = storeWithStations();
        StorageUtils::setPrinters(c.saved);
        StorageUtils::setConnectedPrinter(c.connected);
        state->getPrinters();
        EXPECT_TRUE(state->savedPrinters().empty()) << c.saved;
        EXPECT_TRUE(state->connectedPrinters().empty()) << c.saved;
        EXPECT_EQ(!StorageUtils::getPrinters(), c.keysRemoved) << c.saved;
        EXPECT_EQ(!StorageUtils::getConnectedPrinter(), c.keysRemoved) << c.saved;
    }
}

TEST_F(PrinterStateTest, StoreOperationsKeepThePreferences) {
    auto state = storeWithStations();
    // The stations passed in are ignored: a new printer gets every known station, active, and is
    // stored at once.
    state->addPritner(printer("Bar", false, {{1, "x", false}}));
    ASSERT_EQ(state->savedPrinters().size(), 1u);
    EXPECT_EQ(state->savedPrinters()[0].stations,
              (ImmList<StationsPrinterModel>{{1, "Grill", true}, {2, "Bar", true}}));
    EXPECT_EQ(StorageUtils::getPrinters(),
              QString::fromStdString(printersToJsonText(state->savedPrinters())));

    auto changed = state->savedPrinters()[0];
    changed.printKitchen = false;
    state->repleacePrinterWith(0, changed);
    EXPECT_FALSE(state->savedPrinters()[0].printKitchen);
    EXPECT_TRUE(StorageUtils::getPrinters()->contains(R"("printKitchen":false)"));

    // The second printer has other flags and no stations, so the two count as the same one by
    // name, address and port.
    state->setConnectedPrinter(changed);
    state->setConnectedPrinter(printer("Bar", false));
    EXPECT_EQ(state->connectedPrinters().size(), 1u) << "the same printer joins once";
    state->saveConnectedPrinter();
    EXPECT_TRUE(StorageUtils::getConnectedPrinter());

    // Emptying the saved list empties the connected one as well, and saving an empty list removes
    // the keys instead of storing "[]".
    state->setSavedPrinters({});
    state->savePrinters();
    EXPECT_TRUE(state->connectedPrinters().empty());
    EXPECT_FALSE(StorageUtils::getPrinters());
    EXPECT_FALSE(StorageUtils::getConnectedPrinter());
}
