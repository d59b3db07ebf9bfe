/*
 * Turns two lists, the prints each printer missed and the kitchen slips still due, into JSON text
 * in the preferences and back. Both share one slip format, so a change to it affects both stored
 * lists. Each store call writes the whole list over the previous one, and each load rebuilds it
 * from nothing. Loading is all or nothing: text that does not parse, or an entry lacking a
 * required key, gives an empty list and a warning in the log instead of an exception for the
 * caller.
 */
#include "store/printer/missed_prints.h"

#include "models/core/json_text.h"
#include "models/core/record.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrinter)

namespace {

Json names(const QStringList& list) {
    Json out = Json::array();
    for (const auto& name : list)
        out.push_back(name.toStdString());
    return out;
}

// Tolerant on purpose: anything but an array gives an empty list, and entries that are not strings
// are skipped, so ["A", 5, "B"] yields A and B.
QStringList namesFrom(const Json& json) {
    QStringList out;
    if (json.is_array())
        for (const auto& name : json)
            if (name.is_string())
                out << QString::fromStdString(name.get<std::string>());
    return out;
}

Json slipJson(const MissedSlip& slip) {
    return Json{{"order", recordToJson(slip.order)}, {"sentAt", slip.sentAt.toIso8601()}};
}

// Both keys are required: a missing one throws, and the loader that called this then drops its
// whole list. A time that is text but cannot be parsed does not throw; the slip keeps its order
// and gets a default DateTime.
MissedSlip slipFrom(const Json& json) {
    const auto sentAt = DateTime::tryParse(json.at("sentAt").get<std::string>());
    return {recordFromJson<OrderPostDto>(json.at("order")), sentAt.value_or(DateTime())};
}

} // namespace

std::vector<MissedPrints> loadMissedPrints() {
    const auto stored = StorageUtils::getMissedPrints();
    if (!stored)
        return {};
    std::vector<MissedPrints> records;
    try {
        const Json all = json_text::parse(stored->toStdString());
        if (!all.is_array())
            return {};
        for (const auto& item : all) {
            MissedPrints record;
            record.printer = recordFromJson<PrinterModel>(item.at("printer"));
            // Only the printer is required. Every key from here on falls back to an empty list or
            // false when it is absent.
            record.orders = namesFrom(item.value("orders", Json::array()));
            record.receipts = namesFrom(item.value("receipts", Json::array()));
            record.drawerMissed = item.value("drawerMissed", false);
            record.back = item.value("back", false);
            for (const auto& slip : item.value("slips", Json::array()))
                record.slips.push_back(slipFrom(slip));
            records.push_back(std::move(record));
        }
    } catch (const std::exception& e) {
        // An unreadable record names nothing it could print: the printers are tried as ever.
        qCWarning(lcPrinter) << "the missed prints could not be read:" << e.what();
        // Records already read before the failure are dropped too, so callers get the complete
        // list or none of it.
        return {};
    }
    return records;
}

void storeMissedPrints(const std::vector<MissedPrints>& records) {
    // An empty list removes the entry, and the next load then returns early without parsing.
    if (records.empty()) {
        StorageUtils::removeMissedPrints();
        return;
    }
    Json all = Json::array();
    for (const auto& record : records) {
        Json slips = Json::array();
        for (const auto& slip : record.slips)
            slips.push_back(slipJson(slip));
        all.push_back(Json{{"printer", recordToJson(record.printer)},
                           {"orders", names(record.orders)},
                           {"receipts", names(record.receipts)},
                           {"slips", std::move(slips)},
                           {"drawerMissed", record.drawerMissed},
                           {"back", record.back}});
    }
    StorageUtils::setMissedPrints(QString::fromStdString(all.dump()));
}

std::vector<DueSlip> loadDueSlips() {
    const auto stored = StorageUtils::getDueSlips();
    if (!stored)
        return {};
    std::vector<DueSlip> slips;
    try {
        const Json all = json_text::parse(stored->toStdString());
        if (!all.is_array())
            return {};
        for (const auto& item : all) {
            DueSlip due;
            // Key, slip and printers are all required here; a slip without its printers could not
            // be assigned to any of them.
            due.key = item.at("key").get<std::int64_t>();
            due.slip = slipFrom(item.at("slip"));
            for (const auto& printer : item.at("printers"))
                due.printers.push_back(recordFromJson<PrinterModel>(printer));
            slips.push_back(std::move(due));
        }
    } catch (const std::exception& e) {
        qCWarning(lcPrinter) << "the due kitchen slips could not be read:" << e.what();
        return {};
    }
    return slips;
}

void storeDueSlips(const std::vector<DueSlip>& slips) {
    if (slips.empty()) {
        StorageUtils::removeDueSlips();
        return;
    }
    Json all = Json::array();
    for (const auto& due : slips) {
        Json printers = Json::array();
        for (const auto& printer : due.printers)
            printers.push_back(recordToJson(printer));
        all.push_back(
            Json{{"key", due.key}, {"slip", slipJson(due.slip)}, {"printers", std::move(printers)}});
    }
    StorageUtils::setDueSlips(QString::fromStdString(all.dump()));
}
