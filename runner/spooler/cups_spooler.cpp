#ifndef _WIN32

#include "spooler/spooler.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace spooler {
namespace {

const char* destOption(const cups_dest_t* dest, const char* name) {
    return cupsGetOption(name, dest->num_options, dest->options);
}

PrinterEntry entryOf(const cups_dest_t* dest) {
    const char* model = destOption(dest, "printer-make-and-model");
    const char* state = destOption(dest, "printer-state");
    const char* accepting = destOption(dest, "printer-is-accepting-jobs");
    const bool stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
    const bool accepts = accepting && std::strcmp(accepting, "true") == 0;
    return {dest->name ? dest->name : "", model ? model : "", dest->is_default != 0, !stopped && accepts};
}

int collectDest(void* user, unsigned flags, cups_dest_t* dest) {
    // Instances are option sets of one queue, not printers of their own.
    if (!(flags & CUPS_DEST_FLAGS_REMOVED) && !dest->instance)
        static_cast<std::vector<PrinterEntry>*>(user)->push_back(entryOf(dest));
    return 1;
}

// The queues of the local scheduler only: leaving discovered network printers
// out keeps the call from browsing the network for seconds.
std::vector<PrinterEntry> localQueues() {
    std::vector<PrinterEntry> queues;
    if (!cupsEnumDests(CUPS_DEST_FLAGS_NONE, 0, nullptr, 0, CUPS_PRINTER_DISCOVERED, collectDest, &queues))
        queues.clear();
    return queues;
}

class CupsSpooler final : public Spooler {
public:
    std::vector<PrinterEntry> enumeratePrinters() override { return localQueues(); }

    int openPrinterByName(const std::string& name) override {
        slot_.reset();
        for (const PrinterEntry& queue : localQueues()) {
            if (queue.name == name) {
                slot_ = name;
                return 1;
            }
        }
        return 0;
    }

    int printRawBytes(const unsigned char* data, std::size_t size) override {
        if (!slot_)
            return 0;
        // The scheduler refuses a document without data; an empty job has
        // nothing to hand over, so every byte of it is written.
        if (size == 0)
            return 1;
        const char* queue = slot_->c_str();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue, printJobName, 0, nullptr);
        if (job == 0)
            return 0;
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue, job, printJobName, CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, job, 0);
            return 0;
        }
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(data),
                                                  size) == HTTP_STATUS_CONTINUE;
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) == IPP_STATUS_OK;
        if (!written) {
            // A receipt cut short must not come out of the printer.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, job, 0);
            return 0;
        }
        return finished ? 1 : 0;
    }

    int closePrinter() override {
        if (!slot_)
            return 0;
        slot_.reset();
        return 1;
    }

private:
    std::optional<std::string> slot_;
};

} // namespace

std::unique_ptr<Spooler> makeSystemSpooler() {
    return std::make_unique<CupsSpooler>();
}

} // namespace spooler

#endif
