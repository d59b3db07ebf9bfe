/*
 * Gives the printer tests a complete store that talks to fakes instead of devices. start() wipes
 * the printer preferences, builds the services with short timings and a USB store on the fake
 * channel, and waits until the store is initialised; the other helpers need that to have happened.
 * Tests then change the store directly or through the object they test, and compare the name lists
 * held in memory with the one in the preferences.
 */
#pragma once

#include "store/printer/printer_state.h"
#include "store/usb_printer_state/usb_printer_state.h"
#include "support/fake_printer.h"
#include "support/preferences_fixture.h"
#include "support/printer_services_stub.h"
#include "unit/usb_connector/await_task.h"
#include "unit/usb_connector/fake_printer_channel.h"

#include <QStringList>

// A printing store over fresh preferences: the branch's stations Grill (1) and
// Bar (2), a fake host for USB printers (no periodic scan: tests call scan()),
// short network timings and a search of the loopback /24.
class PrinterPageFixture : public PreferencesFixture {
protected:
    // The store goes before the base class takes down the preferences it works on.
    void TearDown() override {
        printerState.reset();
        PreferencesFixture::TearDown();
    }

    // (Re)starts the store on empty printer preferences.
    void start(quint16 searchPort = 9100) {
        // The old store is destroyed before the preferences are cleared, so nothing it still does
        // can end up in the new start.
        printerState.reset();
        StorageUtils::removePrinters();
        StorageUtils::removeConnectedPrinter();
        StorageUtils::removeLocalSavedPrinter();
        StorageUtils::setDisabledUsbPrinters(QStringLiteral("[]"));
        PrinterServices services = grillAndBarServices(7);
        // The store owns the USB state; only a plain pointer is kept for scan(). It is valid as
        // long as printerState lives, and each start() replaces it.
        services.makeUsbPrinterState = [this](PrinterState& owner) {
            UsbPrinterSettings settings;
            settings.scanInterval = std::chrono::hours(1);
            auto store = std::make_unique<USBPrinterState>(owner, manager, settings);
            usb = store.get();
            return store;
        };
        services.lan.connectTimeout = std::chrono::milliseconds(500);
        services.lan.closeDelay = std::chrono::milliseconds(50);
        services.lan.searchTimeout = std::chrono::milliseconds(500);
        services.lan.searchPort = searchPort;
        services.lan.wifiAddress = [] { return QStringLiteral("127.0.0.1"); };
        printerState = std::make_unique<PrinterState>(std::move(services));
        awaitTask(printerState->initState([](bool, QString) {}));
    }

    void scan() { awaitTask(usb->updateUsbPrinters()); }

    // Network printers with every station active, added the way the dialog adds them.
    void addLan(std::initializer_list<const char*> names) {
        // Addresses count on from the number of saved printers, so adding A, B and C in one call
        // or in three gives 50, 51 and 52. USB printers count too: with one in the list, the first
        // network printer gets 51.
        int host = 50 + static_cast<int>(printerState->savedPrinters().size());
        for (const char* name : names)
            printerState->addPritner(lan(name, "127.0.0." + std::to_string(host++), "9100"));
    }

    static PrinterModel lan(const std::string& name, const std::string& ip, const std::string& port) {
        PrinterModel p;
        p.printerName = name;
        p.ipAddressOrProductId = ip;
        p.portOrVendorId = port;
        return p;
    }

    QStringList saved() const {
        QStringList names;
        for (const auto& p : printerState->savedPrinters())
            names << QString::fromStdString(p.printerName);
        return names;
    }
    QStringList connected() const {
        QStringList names;
        for (const auto& p : printerState->connectedPrinters())
            names << QString::fromStdString(p.printerName);
        return names;
    }
    // The saved list as stored in the preferences.
    QStringList stored() const {
        // Missing and unreadable texts both give an empty list. A test that has to tell whether
        // the key is gone asks StorageUtils itself.
        QStringList names;
        if (const auto text = StorageUtils::getPrinters())
            for (const auto& p :
                 printersFromJsonText(text->toStdString()).value_or(std::vector<PrinterModel>{}))
                names << QString::fromStdString(p.printerName);
        return names;
    }

    // Each of these refers to the one before it, and members are destroyed in reverse order, so
    // the channel outlives whatever uses it.
    FakePrinterChannel channel;
    UsbPrinterConnector connector{&channel};
    PrinterManager manager{connector};
    std::unique_ptr<PrinterState> printerState;
    USBPrinterState* usb = nullptr;
};
