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

QStringList namesFrom(const Json& json) {
    QStringList out;
    if (json.is_array())
        for (const auto& name : json)
            if (name.is_string())
                out << QString::fromStdString(name.get<std::string>());
    return out;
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
            record.orders = namesFrom(item.value("orders", Json::array()));
            record.receipts = namesFrom(item.value("receipts", Json::array()));
            record.drawerMissed = item.value("drawerMissed", false);
            record.back = item.value("back", false);
            for (const auto& slip : item.value("slips", Json::array())) {
                const auto sentAt = DateTime::tryParse(slip.at("sentAt").get<std::string>());
                record.slips.push_back(
                    {recordFromJson<OrderPostDto>(slip.at("order")), sentAt.value_or(DateTime())});
            }
            records.push_back(std::move(record));
        }
    } catch (const std::exception& e) {
        // An unreadable record names nothing it could print: the printers are tried as ever.
        qCWarning(lcPrinter) << "the missed prints could not be read:" << e.what();
        return {};
    }
    return records;
}

void storeMissedPrints(const std::vector<MissedPrints>& records) {
    if (records.empty()) {
        StorageUtils::removeMissedPrints();
        return;
    }
    Json all = Json::array();
    for (const auto& record : records) {
        Json slips = Json::array();
        for (const auto& slip : record.slips)
            slips.push_back(Json{{"order", recordToJson(slip.order)}, {"sentAt", slip.sentAt.toIso8601()}});
        all.push_back(Json{{"printer", recordToJson(record.printer)},
                           {"orders", names(record.orders)},
                           {"receipts", names(record.receipts)},
                           {"slips", std::move(slips)},
                           {"drawerMissed", record.drawerMissed},
                           {"back", record.back}});
    }
    StorageUtils::setMissedPrints(QString::fromStdString(all.dump()));
}
