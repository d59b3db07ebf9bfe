/*
 * Forwards to the process-wide connector; only connect adds behaviour, replacing any standard
 * exception from the awaited call with one PrinterChannelError.
 */
#include "usb_connector/printer_manager.h"

PrinterManager& PrinterManager::instance() {
    static PrinterManager manager(UsbPrinterConnector::instance());
    return manager;
}

QCoro::Task<bool> PrinterManager::connect(UsbPrinterInput input) {
    try {
        co_return co_await connector_.connect(std::move(input));
    } catch (const std::exception&) {
        throw PrinterChannelError("model must be type of UsbPrinterInput");
    }
}
