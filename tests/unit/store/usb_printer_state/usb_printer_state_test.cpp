/*
 * Runs a USBPrinterState against a fake printer channel to check scanning, connecting, printing
 * and failed sends. The fixture's start builds a PrinterState, which creates and owns the USB
 * store, and waits for its start-up with the first scan; the usb pointer can be used only after
 * that. A scan reads the channel's printer list, refreshes the saved printers held by PrinterState
 * and, while no connection has been made, may try to open one. Tests set what the channel lists,
 * opens and answers, then check its recorded calls and printed documents. Stored preferences live
 * in a temporary file, so those a test needs at start-up must be written before start.
 */
#include "store/printer/printer_services.h"
#include "store/printer/printer_state.h"
#include "store/usb_printer_state/usb_printer_state.h"
#include "support/printer_services_stub.h"
#include "unit/usb_connector/await_task.h"
#include "unit/usb_connector/fake_printer_channel.h"
#include "utils/escpos/escpos_commands.h"
#include "utils/storage_utils.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList names(const std::vector<PrinterModel>& printers) {
    QStringList list;
    for (const PrinterModel& printer : printers)
        list.append(QString::fromStdString(printer.printerName));
    return list;
}

// Tests store or disable such a record to stand for a printer the channel lists under the same
// name. The fixed vendor text also turns up on the test page.
PrinterModel usbPrinter(const std::string& name) {
    PrinterModel printer;
    printer.printerName = name;
    printer.ipAddressOrProductId = "USB";
    printer.portOrVendorId = "Windows printer";
    printer.isUsb = true;
    return printer;
}

// A printing store with its USB store on a fake host, the branch's two
// stations, and preferences of its own.
class USBPrinterStateTest : public ::testing::Test {
protected:
    void SetUp() override { StorageUtils::useSettingsFile(dir.filePath("preferences.ini")); }
    // The stores go first, while the settings file is still this test's own, so nothing they write
    // on the way out lands in the default settings.
    void TearDown() override {
        printerState.reset();
        StorageUtils::useSettingsFile({});
    }

    // Builds the stores and runs their start-up, which makes the first scan.
    void start(std::chrono::milliseconds scanInterval = std::chrono::hours(1)) {
        PrinterServices services = grillAndBarServices(7);
        // The USB store needs its owner, so PrinterState builds it through this factory. The raw
        // pointer is taken before ownership passes on.
        services.makeUsbPrinterState = [this, scanInterval](PrinterState& owner) {
            UsbPrinterSettings settings;
            // The default of one hour keeps the timer quiet during a test, so scans happen only in
            // start and scan.
            settings.scanInterval = scanInterval;
            settings.sendFailed = [this](const QString& name) { toasts.append(name); };
            auto store = std::make_unique<USBPrinterState>(owner, manager, settings);
            usb = store.get();
            return store;
        };
        printerState = std::make_unique<PrinterState>(std::move(services));
        awaitTask(printerState->initState([](bool, QString) {}));
    }

    void scan() { awaitTask(usb->updateUsbPrinters()); }

    QStringList saved() const { return names(printerState->savedPrinters()); }
    QStringList connected() const { return names(printerState->connectedPrinters()); }

    QTemporaryDir dir;
    // Order matters here: the connector uses the channel and the manager uses the connector, so
    // each is declared after what it needs and destroyed before it.
    FakePrinterChannel channel;
    UsbPrinterConnector connector{&channel};
    PrinterManager manager{connector};
    std::unique_ptr<PrinterState> printerState;
    // Not owned. It is null until start and dangles once printerState is reset.
    USBPrinterState* usb = nullptr;
    // Names of printers whose sends failed, one entry for each notice to staff.
    QStringList toasts;
};

} // namespace

TEST_F(USBPrinterStateTest, FoundPrintersAreSavedInReverseOrderAndConnectedFromTheNextScanWithATestPage) {
    for (const char* name : {"A", "B", "C"})
        channel.addPrinter(name);
    channel.addPrinter("Paused", false);
    // Only A opens. The list is reversed, so C and B are tried and fail before A is reached.
    channel.openable = {"A"};

    // The unavailable "Paused" printer is listed by the channel but never saved.
    start();
    EXPECT_EQ(saved(), (QStringList{"C", "B", "A"}));
    EXPECT_TRUE(channel.connectedNames().isEmpty()) << "first seen printers wait for the next scan";
    EXPECT_FALSE(usb->isConnected());

    scan();
    EXPECT_EQ(channel.connectedNames(), (QStringList{"C", "B", "A"}));
    EXPECT_TRUE(usb->isConnected());
    EXPECT_EQ(usb->localSavedPrinterName(), "A");
    EXPECT_EQ(connected(), QStringList{"A"});
    ASSERT_TRUE(StorageUtils::getLocalSavedPrinter().has_value());
    EXPECT_NE(StorageUtils::getLocalSavedPrinter()->indexOf("\"printerName\":\"A\""), -1);
    // The test page: nine documents, the code table among them.
    ASSERT_EQ(channel.printed.size(), 9u);
    EXPECT_TRUE(channel.printed[0].contains("Quorvel"));
    EXPECT_TRUE(channel.printed[2].contains("Printer Product Id:"));
    EXPECT_TRUE(channel.printed[3].contains("Windows printer"));
    // The cut comes last, so the page is complete before the paper is cut.
    EXPECT_EQ(channel.printed[8], escpos::cut());

    // Connected: later scans only rebuild the list.
    channel.calls.clear();
    scan();
    EXPECT_EQ(channel.methods(), QStringList{"getList"});
    EXPECT_EQ(saved(), (QStringList{"C", "B", "A"}));
}

TEST_F(USBPrinterStateTest, AStoredLocalPrinterIsOpenedWithoutATestPageAndTheFoundOnesAfterItFails) {
    // This printer is stored but not listed by the channel, so opening it fails and the same
    // start-up goes on to B. A stored local printer is not held back until the second scan.
    PrinterModel gone = usbPrinter("Gone");
    StorageUtils::setPrinters(QString::fromStdString(printersToJsonText({gone, usbPrinter("B")})));
    StorageUtils::setLocalSavedPrinter(QString::fromStdString(recordToJson(gone).dump()));
    channel.addPrinter("B");
    channel.openable = {"B"};

    start();
    EXPECT_EQ(channel.connectedNames(), (QStringList{"Gone", "B"}));
    EXPECT_EQ(usb->localSavedPrinterName(), "B");
    // Nine documents make one test page, so the attempt on the stored printer printed nothing.
    EXPECT_EQ(channel.printed.size(), 9u) << "only the found printer prints a test page";
    // A saved USB printer the scan does not find is dropped.
    EXPECT_EQ(saved(), QStringList{"B"});
}

TEST_F(USBPrinterStateTest, SavedFlagsSurviveAScanWhileStationsAreReset) {
    PrinterModel kitchenless = usbPrinter("K");
    // Turned off because a new record has it on, so an overwritten flag would show.
    kitchenless.printKitchen = false;
    kitchenless.stations =
        ImmList<StationsPrinterModel>(std::vector<StationsPrinterModel>{{1, "Old", false}});
    // Not a USB printer, so scans keep it although the channel never lists it, placed after the
    // USB ones.
    PrinterModel lan;
    lan.printerName = "Lan";
    lan.ipAddressOrProductId = "127.0.0.9";
    lan.portOrVendorId = "9100";
    StorageUtils::setPrinters(QString::fromStdString(printersToJsonText({lan, kitchenless})));
    channel.addPrinter("K");
    channel.openable.clear();

    start();
    ASSERT_EQ(saved(), (QStringList{"K", "Lan"}));
    // Read before the next scan, which rebuilds the list this refers to.
    const PrinterModel& k = printerState->savedPrinters()[0];
    EXPECT_FALSE(k.printKitchen);
    EXPECT_TRUE(k.printCustomer);
    ASSERT_EQ(k.stations.size(), 2u);
    EXPECT_EQ(toText(k.stations[0]), toText(StationsPrinterModel{1, "Grill", true}));
    EXPECT_EQ(toText(k.stations[1]), toText(StationsPrinterModel{2, "Bar", true}));

    // Reported unavailable once, it leaves the list and comes back with every flag on.
    channel.printers.clear();
    channel.addPrinter("K", false);
    scan();
    EXPECT_EQ(saved(), QStringList{"Lan"});
    channel.printers.clear();
    channel.addPrinter("K");
    scan();
    ASSERT_EQ(saved(), (QStringList{"K", "Lan"}));
    // The flag lived only in the saved record that the previous scan dropped, so K starts again
    // from the defaults.
    EXPECT_TRUE(printerState->savedPrinters()[0].printKitchen);
}

TEST_F(USBPrinterStateTest, HiddenPrintersStayAwayUntilAllAreShownAgain) {
    channel.addPrinter("A");
    channel.addPrinter("B");
    channel.openable.clear();
    start();
    awaitTask(usb->disablePrinter(usbPrinter("B")));
    // Hiding the same printer twice must leave one entry. The saved list shrinks at once, without
    // a scan.
    awaitTask(usb->disablePrinter(usbPrinter("B")));
    EXPECT_EQ(saved(), QStringList{"A"});
    EXPECT_TRUE(printerState->hasAnyDisabledPrinter());
    EXPECT_EQ(usb->disabledUsbPrinters().size(), 1u);
    EXPECT_NE(StorageUtils::getDisabledUsbPrinters()->indexOf("\"B\""), -1);

    // B returns straight away, again without a scan, and the setting is written as an empty list
    // rather than removed.
    usb->clearDisabledPrinters();
    EXPECT_EQ(saved(), (QStringList{"B", "A"}));
    EXPECT_FALSE(printerState->hasAnyDisabledPrinter());
    EXPECT_EQ(StorageUtils::getDisabledUsbPrinters(), QString("[]"));
}

TEST_F(USBPrinterStateTest, AReceiptIsThreeDocumentsAndTheDrawerPulseFollowsTheFlag) {
    channel.addPrinter("A");
    start();
    // The first scan only notes the printer; this one connects it and prints the test page, which
    // is cleared below so that the counts start from zero.
    scan();
    ASSERT_TRUE(usb->isConnected());
    channel.printed.clear();

    QImage image(532, 30, QImage::Format_ARGB32);
    image.fill(Qt::black);
    awaitTask(usb->print(image));
    ASSERT_EQ(channel.printed.size(), 3u);
    // ESC a 1 centres what follows, so the image document sets its own alignment.
    EXPECT_TRUE(channel.printed[0].startsWith("\x1B\x61\x31"));
    EXPECT_EQ(channel.printed[1], escpos::feed(2));
    EXPECT_EQ(channel.printed[2], escpos::cut());

    awaitTask(usb->openDrawer());
    ASSERT_EQ(channel.printed.size(), 4u);
    EXPECT_EQ(channel.printed[3], escpos::drawerPulse());

    // The flag is read from the saved printer at each call, so swapping the record is enough: the
    // count stays at 4.
    PrinterModel noDrawer = printerState->savedPrinters()[0];
    noDrawer.openDrawer = false;
    printerState->repleacePrinterWith(0, noDrawer);
    awaitTask(usb->openDrawer());
    EXPECT_EQ(channel.printed.size(), 4u);
}

TEST_F(USBPrinterStateTest, AFailedSendTakesThePrinterOutOfTheConnectedSetAndTellsStaffOnce) {
    channel.addPrinter("A");
    start();
    scan();
    ASSERT_EQ(connected(), QStringList{"A"});
    // Stored now so that its removal after the failed send can be seen.
    printerState->saveConnectedPrinter();

    channel.calls.clear();
    // The channel still answers, but reports a result of 0, which counts as a failed send.
    channel.printResult = 0;
    awaitTask(usb->print(QImage(532, 24, QImage::Format_ARGB32)));
    // Every document of the receipt was still tried; the printer was closed.
    EXPECT_EQ(channel.methods().count("printBytes"), 3);
    EXPECT_TRUE(channel.methods().contains("close"));
    EXPECT_TRUE(connected().isEmpty());
    EXPECT_FALSE(StorageUtils::getConnectedPrinter().has_value());
    // Three failed documents give one notice, not three.
    EXPECT_EQ(toasts, QStringList{"A"});
    EXPECT_EQ(usb->localSavedPrinterName(), "");
    EXPECT_FALSE(StorageUtils::getLocalSavedPrinter().has_value());
    EXPECT_TRUE(usb->isConnected()) << "staff reconnect from the printers page";

    // No automatic reconnection and no drawer pulse on the lost printer.
    channel.calls.clear();
    // The store still counts as connected, so the scan lists printers without opening any.
    scan();
    awaitTask(usb->openDrawer());
    EXPECT_EQ(channel.methods(), QStringList{"getList"});
}

TEST_F(USBPrinterStateTest, AFailedChannelCallIsAFailedSendAndAFailedListKeepsTheSavedPrinters) {
    channel.addPrinter("A");
    start();
    scan();
    // Two failures are queued because a failed send is followed by closing the printer.
    channel.scripted = {ChannelReply::failure("host gone"), ChannelReply::failure("host gone")};
    awaitTask(usb->openDrawer());
    EXPECT_TRUE(connected().isEmpty());
    EXPECT_EQ(toasts, QStringList{"A"});

    // The call succeeds but its content cannot be read as a list. The error leaves the scan before
    // the saved printers are touched.
    channel.scripted = {ChannelReply::success(QStringLiteral("not a list"))};
    EXPECT_THROW(scan(), PrinterChannelError);
    EXPECT_EQ(saved(), QStringList{"A"});
}

TEST_F(USBPrinterStateTest, TheScanRunsEveryIntervalUntilDisposed) {
    channel.addPrinter("A");
    channel.openable.clear();
    start(std::chrono::milliseconds(20));
    // One listing comes from start-up, so three prove that the timer fired at least twice. The
    // wait ends as soon as that is reached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return channel.methods().count("getList") >= 3; }, 2000));
    usb->dispose();
    EXPECT_FALSE(usb->isScanning());
    const auto lists = channel.methods().count("getList");
    // Five intervals' worth of time, enough for a timer still running to add a listing.
    QTest::qWait(100);
    EXPECT_EQ(channel.methods().count("getList"), lists);
}
