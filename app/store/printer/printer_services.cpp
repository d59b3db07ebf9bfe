#include "store/printer/printer_services.h"

#include "providers/service_locator.h"
#include "store/settings/settings_state.h"
#include "store/usb_printer_state/usb_printer_state.h"

#include <QNetworkInterface>

QString firstWifiIpv4Address() {
    for (const auto& iface : QNetworkInterface::allInterfaces()) {
        if (iface.type() != QNetworkInterface::Wifi)
            continue;
        for (const auto& entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return {};
}

PrinterServices PrinterServices::fromApplication() {
    PrinterServices services;
    services.printerSetting = [](PrinterSettingsType type) {
        auto& locator = ServiceLocator::instance();
        return locator.isRegistered<SettingsState>() && locator.get<SettingsState>().printerSetting(type);
    };
    services.renderers = ReceiptRenderers::plain();
    services.lan.wifiAddress = firstWifiIpv4Address;
    services.makeUsbPrinterState = ::makeUsbPrinterState;
    return services;
}
