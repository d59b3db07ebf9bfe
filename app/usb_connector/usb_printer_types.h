#pragma once

#include <QString>

// A printer the host's spooler reported.
struct PrinterDevice {
    QString name;
};

// What a connection request needs: the spooler's name of the printer.
struct UsbPrinterInput {
    QString name;
};

enum class USBStatus { none, connected };

inline QString usbStatusText(USBStatus status) {
    return status == USBStatus::connected ? QStringLiteral("USBStatus.connected")
                                          : QStringLiteral("USBStatus.none");
}
