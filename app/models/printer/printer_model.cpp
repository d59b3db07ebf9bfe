/*
 * Converts a list of printers to JSON text and back, hashes a printer and finds one in a list.
 */
#include "models/printer/printer_model.h"

#include "models/core/json_text.h"

std::size_t ValueTraits<PrinterModel>::hash(const PrinterModel& v) {
    // Building a std::string makes the hash depend on the characters of the name.
    std::size_t h = std::hash<std::string>{}(PrinterModel::recordName);
    value_detail::hashCombine(h, std::hash<std::string>{}(v.printerName));
    value_detail::hashCombine(h, std::hash<std::string>{}(v.ipAddressOrProductId));
    value_detail::hashCombine(h, std::hash<std::string>{}(v.portOrVendorId));
    return h;
}

std::string printersToJsonText(const std::vector<PrinterModel>& printers) {
    // Starting from an array makes an empty list "[]" and not null, which printersFromJsonText
    // reads back as an empty list.
    Json arr = Json::array();
    for (const auto& p : printers)
        arr.push_back(recordToJson(p));
    return arr.dump();
}

std::optional<std::vector<PrinterModel>> printersFromJsonText(const std::string& text) {
    const Json decoded = json_text::parse(text);
    // No list at all is reported as nullopt, which callers can tell from an empty list.
    if (!decoded.is_array())
        return std::nullopt;
    std::vector<PrinterModel> printers;
    printers.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        try {
            printers.push_back(recordFromJson<PrinterModel>(decoded[i]));
        } catch (const JsonReadError& e) {
            // Adds the position to the error, so a failure in the third entry carries "[2]"; one
            // bad entry ends the whole read.
            throw e.within("[" + std::to_string(i) + "]");
        }
    }
    return printers;
}

// Returns the first match, or -1, which must be checked before indexing.
int indexOfSamePrinter(const std::vector<PrinterModel>& printers, const PrinterModel& printer) {
    for (std::size_t i = 0; i < printers.size(); ++i)
        if (printers[i].isSameWith(printer))
            return static_cast<int>(i);
    return -1;
}
