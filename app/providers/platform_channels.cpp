/*
 * Keeps one process-wide printer channel pointer, null until it is set; the holder never deletes
 * the channel.
 */
#include "providers/platform_channels.h"

namespace {
PrinterChannel*& current() {
    static PrinterChannel* channel = nullptr;
    return channel;
}
} // namespace

void PlatformChannels::setPrinter(PrinterChannel* channel) {
    current() = channel;
}
PrinterChannel* PlatformChannels::printer() {
    return current();
}
