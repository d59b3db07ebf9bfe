#ifndef _WIN32

#include "spooler/spooler.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace spooler {
namespace {

// The scheduler's client library is opened on the first printer call, not at
// start: it pulls some twenty libraries (TLS, Kerberos, Avahi) that only
// printing needs, and a terminal without it still starts and prints on LAN.
struct CupsLibrary {
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsEnumDests) enumDests = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;

    // Null when the library or one of its functions is missing.
    static const CupsLibrary* get() {
        static const std::optional<CupsLibrary> library = open();
        return library ? &*library : nullptr;
    }

private:
    template <typename Function> static bool bind(void* handle, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }

    static std::optional<CupsLibrary> open() {
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        CupsLibrary l;
        if (bind(handle, "cupsGetOption", l.getOption) && bind(handle, "cupsEnumDests", l.enumDests) &&
            bind(handle, "cupsCreateJob", l.createJob) &&
            bind(handle, "cupsStartDocument", l.startDocument) &&
            bind(handle, "cupsWriteRequestData", l.writeRequestData) &&
            bind(handle, "cupsFinishDocument", l.finishDocument) &&
            bind(handle, "cupsCancelJob2", l.cancelJob))
            return l;
        dlclose(handle);
        return std::nullopt;
    }
};

const char* destOption(const cups_dest_t* dest, const char* name) {
    return CupsLibrary::get()->getOption(name, dest->num_options, dest->options);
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
    const CupsLibrary* cups = CupsLibrary::get();
    if (!cups ||
        !cups->enumDests(CUPS_DEST_FLAGS_NONE, 0, nullptr, 0, CUPS_PRINTER_DISCOVERED, collectDest, &queues))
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
        const CupsLibrary* cups = CupsLibrary::get();
        if (!slot_ || !cups)
            return 0;
        // The scheduler refuses a document without data; an empty job has
        // nothing to hand over, so every byte of it is written.
        if (size == 0)
            return 1;
        const char* queue = slot_->c_str();
        const int job = cups->createJob(CUPS_HTTP_DEFAULT, queue, printJobName, 0, nullptr);
        if (job == 0)
            return 0;
        if (cups->startDocument(CUPS_HTTP_DEFAULT, queue, job, printJobName, CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            cups->cancelJob(CUPS_HTTP_DEFAULT, queue, job, 0);
            return 0;
        }
        const bool written = cups->writeRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(data),
                                                    size) == HTTP_STATUS_CONTINUE;
        const bool finished = cups->finishDocument(CUPS_HTTP_DEFAULT, queue) == IPP_STATUS_OK;
        if (!written) {
            // A receipt cut short must not come out of the printer.
            cups->cancelJob(CUPS_HTTP_DEFAULT, queue, job, 0);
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
