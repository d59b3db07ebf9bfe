#pragma once

// The print spooler of the operating system behind the host's printer channel.
// Plain C++ on purpose: the Windows implementation must type-check with a
// cross compiler that has no Qt.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace spooler {

// One printer as the spooler lists it; texts are UTF-8.
struct PrinterEntry {
    std::string name;
    std::string model;
    bool isDefault = false;
    bool available = false;
};

// The spooler with the host's single printer slot. Every call blocks until the
// spooler has answered. Results are the channel's integers: 1 success, 0 not.
class Spooler {
public:
    virtual ~Spooler() = default;

    // Local and connected printers in the spooler's order; empty when the
    // spooler cannot list them.
    virtual std::vector<PrinterEntry> enumeratePrinters() = 0;

    // Opens the named printer into the slot. A printer opened before is closed
    // first, so a failed open leaves the slot empty.
    virtual int openPrinterByName(const std::string& name) = 0;

    // One raw job named "Bravik POS Print Job" on the open printer; 1 only
    // when the job was handed over with every byte.
    virtual int printRawBytes(const unsigned char* data, std::size_t size) = 0;

    // Closes the open printer; 0 when none is open.
    virtual int closePrinter() = 0;
};

inline constexpr const char* printJobName = "Bravik POS Print Job";

// The spooler of this platform: CUPS on Linux, WINSPOOL on Windows.
std::unique_ptr<Spooler> makeSystemSpooler();

} // namespace spooler
