/*
 * Keeps one JSON array as text in the preferences, with one entry per order: its id and its
 * amounts per way as decimal strings. Every read goes through stored(), which parses again only
 * when the text differs from the last one seen. Every change copies that array, alters the copy
 * and writes the whole of it back, so the next read notices the new text by itself.
 */
#include "store/order_store/given_back.h"

#include "models/core/json_text.h"
#include "utils/storage_utils.h"

#include <QSettings>

#include <algorithm>
#include <string>

namespace GivenBack {

namespace {

// Beyond this count, remember drops entries from the front, where those written longest ago stand.
constexpr std::size_t kOrdersKept = 200;

const QString kSaidKey = QStringLiteral("quorvel.saidGiveBacks");

Json parsed(const QString& text) {
    if (text.isEmpty())
        return Json::array();
    try {
        Json all = json_text::parse(text.toStdString());
        return all.is_array() ? all : Json::array();
    } catch (const std::exception&) {
        // Unreadable: nothing is known said, so the whole is said again rather than nothing.
        return Json::array();
    }
}

// Every rest asks it, so the board's cards do on each change: read again only when the text changed.
Json stored() {
    // Both start out empty, so a key that was never saved compares equal and yields the empty
    // array without parsing.
    static QString lastText;
    static Json last = Json::array();
    const QString text = StorageUtils::store().value(kSaidKey).toString();
    if (text != lastText) {
        last = parsed(text);
        lastText = text;
    }
    return last;
}

bool isOf(const Json& entry, std::int64_t orderId) {
    return entry.value("orderId", std::int64_t(0)) == orderId;
}

// Works on a copy; the cached array changes only after save wrote a new text.
Json without(std::int64_t orderId) {
    Json all = stored();
    all.erase(std::remove_if(all.begin(), all.end(), [orderId](const Json& entry) { return isOf(entry, orderId); }),
              all.end());
    return all;
}

void save(const Json& all) {
    StorageUtils::store().setValue(kSaidKey, QString::fromStdString(all.dump()));
}

} // namespace

std::optional<Parts> said(std::int64_t orderId) {
    for (const auto& entry : stored())
        if (isOf(entry, orderId)) {
            Parts parts{};
            const auto& ways = entry.value("said", Json::array());
            for (std::size_t way = 0; way < parts.size() && way < ways.size(); ++way)
                parts[way] = Decimal::parse(ways[way].get<std::string>());
            return parts;
        }
    return std::nullopt;
}

void remember(std::int64_t orderId, const Parts& whole) {
    const auto before = said(orderId);
    Json ways = Json::array();
    for (std::size_t way = 0; way < whole.size(); ++way) {
        // The larger amount wins per way: 5.00 and 2.00 kept, then 3.00 and 4.00 said, leaves 5.00
        // and 4.00.
        const Decimal kept = before && (*before)[way] > whole[way] ? (*before)[way] : whole[way];
        ways.push_back(kept.round(2).toString());
    }
    // Taken out and appended again, the order moves to the end and is the last to be dropped.
    Json all = without(orderId);
    all.push_back({{"orderId", orderId}, {"said", std::move(ways)}});
    while (all.size() > kOrdersKept)
        all.erase(all.begin());
    save(all);
}

Decimal total(std::int64_t orderId) {
    Decimal sum(0);
    if (const auto parts = said(orderId))
        for (const auto& part : *parts)
            sum += part;
    return sum.round(2);
}

void orderEnded(std::int64_t orderId) {
    // Asked first, so an order without an entry causes no write.
    if (said(orderId))
        save(without(orderId));
}

void forget() {
    StorageUtils::store().remove(kSaidKey);
}

} // namespace GivenBack
