/*
 * Remembers, across restarts, how much this terminal booked on an order by each way of paying, and
 * finds out when a later copy of the order holds less. The records live in one JSON object under a
 * single settings key; nothing is cached, so each call loads the object afresh. noteWrite and
 * compare both take an order's record, adjust it and hand it to keep, which saves it or drops it.
 * The time stamped by noteWrite decides which copies compare may judge.
 */
#include "store/order_store/own_payments.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "models/core/json_text.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_money.h"
#include "utils/storage_utils.h"

#include <QDateTime>
#include <QSettings>

#include <string>

namespace OwnPayments {

namespace {

using Parts = GivenBack::Parts;

const QString kKey = QStringLiteral("quorvel.ownPayments");
constexpr std::size_t kOrdersKept = 200;

struct Record {
    Parts booked{};
    std::int64_t answeredAt = 0;
};

// Per order id (as text): "booked" (an amount per way, as text) and "answeredAt".
Json load() {
    const QVariant stored = StorageUtils::store().value(kKey);
    if (!stored.isValid())
        return Json::object();
    try {
        Json all = json_text::parse(stored.toString().toStdString());
        return all.is_object() ? all : Json::object();
    } catch (const std::exception&) {
        // Unreadable: nothing is watched, which says nothing rather than something untrue.
        return Json::object();
    }
}

void save(const Json& all) {
    if (all.empty())
        StorageUtils::store().remove(kKey);
    else
        StorageUtils::store().setValue(kKey, QString::fromStdString(all.dump()));
}

std::optional<Record> recordOf(const Json& all, std::int64_t orderId) {
    const auto found = all.find(std::to_string(orderId));
    if (found == all.end() || !found->is_object())
        return std::nullopt;
    Record record;
    const Json& booked = found->value("booked", Json::array());
    // Stops at the shorter of the two lists, so a way missing from the saved array keeps its
    // initial amount.
    for (std::size_t way = 0; way < record.booked.size() && way < booked.size(); ++way)
        record.booked[way] = Decimal::parse(booked[way].get<std::string>());
    record.answeredAt = found->value("answeredAt", std::int64_t(0));
    return record;
}

void keep(std::int64_t orderId, const Record& record) {
    Json all = load();
    const std::string key = std::to_string(orderId);
    // The order's own entry goes first: it then doesn't count towards the limit below, and a
    // record with nothing left to watch disappears.
    all.erase(key);
    bool any = false;
    Json booked = Json::array();
    for (const auto& amount : record.booked) {
        booked.push_back(amount.round(2).toString());
        // Judged after rounding to cents: 0.004 becomes 0.00 and doesn't keep the record alive.
        any = any || amount.round(2) > Decimal(0);
    }
    if (any) {
        // The oldest go first (ids grow with time).
        while (all.size() >= kOrdersKept)
            all.erase(all.begin());
        all[key] = {{"booked", std::move(booked)}, {"answeredAt", record.answeredAt}};
    }
    save(all);
}

} // namespace

void noteWrite(std::int64_t orderId, const Parts& before, const Parts& sent, bool booksMoney) {
    Record record = recordOf(load(), orderId).value_or(Record{});
    for (std::size_t way = 0; way < record.booked.size(); ++way) {
        // Only the increase is this terminal's: with 10 held before and 25 sent, 15 is added.
        if (booksMoney && sent[way] > before[way])
            record.booked[way] += sent[way] - before[way];
        // Applies to plans too: with 15 booked and 5 now sent, only 5 stays watched.
        if (record.booked[way] > sent[way])
            record.booked[way] = sent[way];
    }
    record.answeredAt = QDateTime::currentMSecsSinceEpoch();
    keep(orderId, record);
}

// A read sent in the same millisecond as the stamp counts as too early and leaves the record
// untouched.
std::optional<QString> compare(const OrderPostDto& copy, std::int64_t readSentAtMs) {
    if (!copy.id)
        return std::nullopt;
    const std::int64_t id = *copy.id;
    auto record = recordOf(load(), id);
    // A read sent before the answer may show the order as it was before this terminal's payment.
    if (!record || readSentAtMs <= record->answeredAt)
        return std::nullopt;
    const Parts held = MoneyWords::byWay(copy.orderPaymentMethods);
    QString said;
    for (std::size_t way = 0; way < held.size(); ++way) {
        if (!(record->booked[way] > held[way]))
            continue;
        // With 20 booked and 12.50 held, 7.50 is reported as lost.
        const Decimal lost = (record->booked[way] - held[way]).round(2);
        Parts back{};
        back[way] = lost;
        const QString words = translateKey(
            QStringLiteral("toastMessage.ownPaymentNotKept"),
            {OrderNumberExtension::text(id, copy.dailyNumber), DecimalHelper::toCurrency(lost),
             MoneyWords::wayName(static_cast<GivenBack::Way>(way)),
             DecimalHelper::toCurrency(OrderMoney::paidFor(copy)), MoneyWords::sayBack(back)});
        said = said.isEmpty() ? words : translateKey(QStringLiteral("toastMessage.twoParts"), {said, words});
        // Said once: what the order holds that way is what is watched from now on.
        record->booked[way] = held[way];
    }
    // Zero amounts make keep drop the entry.
    if (OrderEdit::hasEnded(copy))
        record->booked = Parts{};
    // Saved before the words are returned, so the next copy is compared with the lowered amounts
    // and the same loss isn't told again.
    keep(id, *record);
    if (said.isEmpty())
        return std::nullopt;
    return said;
}

void forget() {
    StorageUtils::store().remove(kKey);
}

} // namespace OwnPayments
