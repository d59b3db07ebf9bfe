/*
 * Implements the spooler on the Windows print API, with one printer handle as the only state kept
 * between calls. Opening a printer fills the slot, printing needs it filled, and closing or
 * destroying the object empties it. Texts are UTF-8 outside and UTF-16 towards Windows, so names
 * are converted on the way in and out. Listing printers works without an open one.
 */
#ifdef _WIN32

#include "spooler/spooler.h"

#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <optional>

namespace spooler {
namespace {

// Paused, error, offline or not available: the printer cannot take a job now.
// Busy, printing, paper out and the rest leave it available.
constexpr DWORD unavailableStatus =
    PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR | PRINTER_STATUS_OFFLINE | PRINTER_STATUS_NOT_AVAILABLE;

// The length -1 makes Windows count the terminator too: "AB" gives 3, and the result is cut back
// to 2. A length of 1 is an empty text and 0 a failure; both give the empty string.
std::string toUtf8(const wchar_t* text) {
    if (!text)
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(length - 1));
    return result;
}

// The size is passed explicitly, so no terminator is counted and nothing has to be trimmed. Empty
// text returns early because the conversion rejects a size of 0.
std::wstring toUtf16(const std::string& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
    return result;
}

std::optional<std::wstring> defaultPrinterName() {
    DWORD length = 0;
    // Called without a buffer, this only reports the needed length, terminator included. It stays
    // 0 when there is no default printer.
    GetDefaultPrinterW(nullptr, &length);
    if (length == 0)
        return std::nullopt;
    std::wstring name(length, L'\0');
    if (!GetDefaultPrinterW(name.data(), &length))
        return std::nullopt;
    name.resize(std::wcslen(name.c_str()));
    return name;
}

class WinSpooler final : public Spooler {
public:
    ~WinSpooler() override { closePrinter(); }

    std::vector<PrinterEntry> enumeratePrinters() override {
        const std::optional<std::wstring> defaultName = defaultPrinterName();
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD needed = 0;
        DWORD count = 0;
        // The first call asks for the buffer size in bytes, the second fills the buffer. If the
        // list outgrows the buffer in between, the second call fails and the result is empty.
        EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
        if (needed == 0)
            return {};
        std::vector<BYTE> buffer(needed);
        if (!EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
            return {};
        // The name pointers in these records point into the same buffer, so it must outlive the
        // loop that copies them.
        const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        std::vector<PrinterEntry> entries;
        entries.reserve(count);
        for (DWORD i = 0; i < count; ++i) {
            const PRINTER_INFO_2W& printer = printers[i];
            PrinterEntry entry;
            entry.name = toUtf8(printer.pPrinterName);
            entry.model = toUtf8(printer.pDriverName);
            // The null check comes first because comparing a wstring with a null pointer is
            // undefined.
            entry.isDefault = defaultName && printer.pPrinterName && *defaultName == printer.pPrinterName;
            entry.available = (printer.Status & unavailableStatus) == 0;
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    int openPrinterByName(const std::string& name) override {
        closePrinter();
        std::wstring wideName = toUtf16(name);
        HANDLE handle = nullptr;
        if (!OpenPrinterW(wideName.data(), &handle, nullptr))
            return 0;
        slot_ = handle;
        return 1;
    }

    int printRawBytes(const unsigned char* data, std::size_t size) override {
        // WritePrinter takes a DWORD count; without this limit the cast below would turn
        // 4294967297 bytes into 1.
        if (!slot_ || size > MAXDWORD)
            return 0;
        std::wstring documentName = toUtf16(printJobName);
        std::wstring dataType = L"RAW";
        DOC_INFO_1W document{};
        document.pDocName = documentName.data();
        document.pOutputFile = nullptr;
        document.pDatatype = dataType.data();
        if (StartDocPrinterW(slot_, 1, reinterpret_cast<LPBYTE>(&document)) == 0)
            return 0;
        if (!StartPagePrinter(slot_)) {
            // The document has already been started, so it must be ended before leaving.
            EndDocPrinter(slot_);
            return 0;
        }
        DWORD written = 0;
        WritePrinter(slot_, const_cast<unsigned char*>(data), static_cast<DWORD>(size), &written);
        // The count decides, not the return value of WritePrinter, so a partial write is a failure
        // as well.
        if (written != size) {
            // A receipt cut short must not come out of the printer.
            AbortPrinter(slot_);
            return 0;
        }
        EndPagePrinter(slot_);
        EndDocPrinter(slot_);
        return 1;
    }

    int closePrinter() override {
        if (!slot_)
            return 0;
        const BOOL closed = ClosePrinter(slot_);
        // Cleared even when ClosePrinter fails, so the same handle is not closed twice.
        slot_ = nullptr;
        return closed ? 1 : 0;
    }

private:
    HANDLE slot_ = nullptr;
};

} // namespace

std::unique_ptr<Spooler> makeSystemSpooler() {
    return std::make_unique<WinSpooler>();
}

} // namespace spooler

#endif
