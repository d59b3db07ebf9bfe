/*
 * Builds a printing store whose collaborators are members of the test fixture, so a test can steer
 * each print and see what was asked for. The callbacks made by services() read settings, branch,
 * stations and the flags at the moment of the call, so a change made after the store exists still
 * counts. They also write handOffs, kitchenStations and transactionRequests for the test to check.
 * They capture the fixture itself, so a store must not outlive it. The usual path is services(),
 * then connectAll(), a print, drain(), and bands() on the bytes the fake printer received.
 */
#pragma once

#include "store/printer/lan_printer_state.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "support/coro_wait.h"
#include "support/fake_printer.h"
#include "support/preferences_fixture.h"

#include <map>

// A printing store with short timings, fake repositories and receipts whose
// kind shows in their height: kitchen images are 10 rows, customer images 30,
// reports 50 (one band, two bands, three bands).
class PrinterFixture : public PreferencesFixture {
protected:
    struct HandOff {
        bool openDrawer, printCustomer, printKitchen;
        std::int64_t orderId;
    };

    // Height is the only thing that tells the images apart: with 24 rows to a band, rounded up, 10
    // rows give 1 band, 30 give 2 and 50 give 3.
    static QImage rows(int height) {
        QImage image(532, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        return image;
    }

    // How many bit-image bands a connection's bytes hold.
    static int bands(const QByteArray& bytes) {
        // Counts the bit-image command prefix, so a connection that carried only other commands
        // gives 0.
        return static_cast<int>(bytes.count(QByteArray("\x1B\x2A\x21", 3)));
    }

    PrinterServices services() {
        PrinterServices s;
        s.printerSetting = [this](PrinterSettingsType t) { return settings[t]; };
        s.currentBranch = [this] { return branch; };
        // A copy: QCoro 0.8 moves from a non-const lvalue that is co_returned.
        s.getStations = [this](std::int64_t) -> QCoro::Task<ImmList<StationModel>> {
            co_return ImmList<StationModel>(stations);
        };
        s.printOrder = [this](bool drawer, std::int64_t id, bool customer,
                              bool kitchen) -> QCoro::Task<bool> {
            // The arguments arrive as drawer, id, customer, kitchen but are stored in HandOff's
            // own order with the id last. With companionStarts false, a call with kitchen set
            // answers false, while a call with all three flags off still answers true.
            handOffs.push_back({drawer, customer, kitchen, id});
            // As the repository: nothing to hand over starts nothing, and cannot fail.
            co_return companionStarts || !(drawer || customer || kitchen);
        };
        s.getTransactionByOrderId =
            [this](std::int64_t) -> QCoro::Task<std::optional<ImmList<TransactionModel>>> {
            ++transactionRequests;
            co_return std::nullopt;
        };
        s.renderers.customer = [](const OrderPostDto&, const auto&) -> QCoro::Task<QImage> {
            co_return rows(30);
        };
        s.renderers.kitchen =
            [this](const OrderPostDto&,
                   const ImmList<StationsPrinterModel>& active) -> QCoro::Task<KitchenImage> {
            // One entry for each kitchen render, taken before the image is returned, so a test can
            // see which stations each slip was drawn for.
            kitchenStations.push_back(active);
            co_return KitchenImage{rows(10), kitchenHasContent};
        };
        s.renderers.finalReport = [](const FinalReportDto&) -> QCoro::Task<QImage> { co_return rows(50); };
        s.lan.connectTimeout = std::chrono::milliseconds(300);
        s.lan.closeDelay = std::chrono::milliseconds(100);
        s.lan.searchTimeout = std::chrono::milliseconds(500);
        // Tests that assert nothing more happens idle for 400 ms or longer, which has to stay
        // above this interval.
        s.lan.retryInterval = std::chrono::milliseconds(200);
        return s;
    }

    static PrinterModel lan(const std::string& name, const std::string& ip, quint16 port) {
        PrinterModel p;
        p.printerName = name;
        p.ipAddressOrProductId = ip;
        p.portOrVendorId = std::to_string(port);
        return p;
    }

    // Without a station id the product stays unset, so the line has no station to be routed by.
    static OrderProductModel line(std::optional<std::int64_t> stationId, bool changed) {
        OrderProductModel l;
        l.productId = 1;
        l.quantity = 1;
        l.isNew = changed;
        if (stationId) {
            ProductDto product;
            product.stationId = stationId;
            l.product = product;
        }
        return l;
    }

    static OrderPostDto order(std::vector<OrderProductModel> lines, std::optional<std::int64_t> id = 512) {
        OrderPostDto o;
        o.id = id;
        o.orderProducts = ImmList<OrderProductModel>(std::move(lines));
        return o;
    }

    // Starts the store (stations Grill 1 and Bar 2) when it has not started, then
    // saves and connects the printers, in this order, as the printers page would.
    void connectAll(PrinterState& state, const std::vector<PrinterModel>& printers) {
        // An empty station list stands for a store that has not started. Later calls on a started
        // store therefore add printers without wiping the stored ones.
        if (state.stations().empty()) {
            // Stored printers go before initState(), which would otherwise bring back those left
            // by an earlier store.
            StorageUtils::removePrinters();
            StorageUtils::removeConnectedPrinter();
            waitForTask(state.initState([](bool, QString) {}));
        }
        for (const auto& p : printers) {
            state.addPritner(p);
            state.setConnectedPrinter(p);
        }
    }

    void drain(PrinterState& state) {
        // A timeout here fails the test but returns only from drain(), so the caller runs on.
        ASSERT_TRUE(waitUntil([&] { return state.printQueue()->isIdle(); }, 10000));
    }

    // The lookup uses operator[], so a type missing from this map reads as off.
    std::map<PrinterSettingsType, bool> settings{{PrinterSettingsType::CUSTOMER, true},
                                                 {PrinterSettingsType::KITCHEN, true},
                                                 {PrinterSettingsType::DRAWER, true}};
    std::optional<BranchModel> branch = [] {
        BranchModel b;
        b.id = 7;
        PrinterConfigurationDto c;
        c.printCookFragment = true;
        c.printCustomerFragment = true;
        b.printerConfiguration = c;
        return b;
    }();
    // The ids matter: line() refers to a station by 1 or 2.
    ImmList<StationModel> stations{{1, "Grill"}, {2, "Bar"}};
    std::vector<HandOff> handOffs;
    bool companionStarts = true;
    std::vector<ImmList<StationsPrinterModel>> kitchenStations;
    bool kitchenHasContent = true;
    int transactionRequests = 0;
};
