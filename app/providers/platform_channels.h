#pragma once

class PrinterChannel;

// The host's native channels, handed over at start-up; none in tests unless
// a test sets its own.
namespace PlatformChannels {
void setPrinter(PrinterChannel* channel);
// The printer channel, or nullptr without a host.
PrinterChannel* printer();
} // namespace PlatformChannels
