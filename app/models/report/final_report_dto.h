/*
 * Carries a closed shift's totals between the backend's JSON and one record, without computing
 * anything itself. fields() ties each JSON key to its member: the money members go through
 * ReportAmountCodec, which holds on to the received number, while counts, flags, texts and dates
 * use the default handling of their type. The totals stay independent of each other, so nothing
 * here checks that a difference matches its closings or that a count fits its amount.
 */
#pragma once

#include "models/core/record.h"
#include "models/order_history/order_history_model.h"
#include "utils/date_time.h"

// An amount of the final report, kept as the JSON number that arrived so that
// it prints and writes back as sent (12 stays 12, 12.5 stays 12.5).
struct ReportAmountCodec {
    static std::optional<Json> read(const Json& j) {
        // Whole numbers and fractions both pass is_number; a number sent as text, such as "12.5",
        // does not and goes to throwKind.
        if (!j.is_number())
            value_detail::throwKind(j, "a number");
        return j;
    }
    // Dereferences without a check, so v must hold a value when this is called.
    static Json write(const std::optional<Json>& v) { return *v; }
};

// A cash desk's final report for a shift, as the backend computes it at the close.
struct FinalReportDto {
    using Amount = std::optional<Json>;

    std::optional<std::string> currency;
    std::int64_t cashShift = 0;
    std::optional<std::string> cashier;
    std::optional<std::string> cashbox;
    std::optional<DateTime> opened;
    std::optional<DateTime> closed;
    // Amounts start empty and counts start at 0, so a count that was never filled in looks like a
    // true zero, while an amount does not.
    Amount completedPaidAmount;
    Amount completedPaidAverageAmount;
    std::int64_t completedPaidCount = 0;
    Amount opening;
    Amount expectedClosing;
    Amount actualClosing;
    Amount difference;
    // Card and cash are interleaved: the card count stands beside the cash amount, and the card
    // amount beside the cash count below. Pair them by name, not by position.
    std::int64_t paidByCardCount = 0;
    Amount paidByCashAmount;
    Amount payIn;
    Amount payOut;
    Amount safeDrop;
    Amount paidByCardAmount;
    std::int64_t paidByCashCount = 0;
    Amount paidByOnlineAmount;
    std::int64_t paidByOnlineCount = 0;
    // Shop, Bolt and Wolt follow one pattern: a flag, an amount with its count, then the rejected
    // amount with its count. The flag does not gate the rest; false can stand beside a filled
    // amount.
    bool shop = false;
    Amount shopAmount;
    std::int64_t shopCount = 0;
    Amount shopRejectedAmount;
    std::int64_t shopRejectedCount = 0;
    bool bolt = false;
    Amount boltAmount;
    std::int64_t boltCount = 0;
    Amount boltRejectedAmount;
    std::int64_t boltRejectedCount = 0;
    bool wolt = false;
    Amount woltAmount;
    std::int64_t woltCount = 0;
    Amount woltRejectedAmount;
    std::int64_t woltRejectedCount = 0;
    Amount canceledAmount;
    std::int64_t canceledCount = 0;
    Amount unpaidAmount;
    std::int64_t unpaidCount = 0;
    Amount discountedAmount;
    std::int64_t discountedCount = 0;
    Amount rejectedAmount;
    std::int64_t rejectedCount = 0;
    Amount shopRejectedCashAmount;
    std::int64_t shopRejectedCashCount = 0;
    Amount shopRejectedOnlineAmount;
    std::int64_t shopRejectedOnlineCount = 0;
    // A plain list, not an optional one, so the record has no state for "not sent" that differs
    // from "none".
    ImmList<OrderHistoryModel> orderHistoriesWithDeletedProducts;

    QV_RECORD(FinalReportDto)
    static auto fields() {
        using X = FinalReportDto;
        using A = ReportAmountCodec;
        // Key and member pointer are matched by hand, and swapping two amounts still compiles
        // because they share a type. A new amount needs field<A>, or it bypasses the number check
        // of ReportAmountCodec.
        return std::make_tuple(
            field("currency", &X::currency), field("cashShift", &X::cashShift), field("cashier", &X::cashier),
            field("cashbox", &X::cashbox), field("opened", &X::opened), field("closed", &X::closed),
            field<A>("completedPaidAmount", &X::completedPaidAmount),
            field<A>("completedPaidAverageAmount", &X::completedPaidAverageAmount),
            field("completedPaidCount", &X::completedPaidCount), field<A>("opening", &X::opening),
            field<A>("expectedClosing", &X::expectedClosing), field<A>("actualClosing", &X::actualClosing),
            field<A>("difference", &X::difference), field("paidByCardCount", &X::paidByCardCount),
            field<A>("paidByCashAmount", &X::paidByCashAmount), field<A>("payIn", &X::payIn),
            field<A>("payOut", &X::payOut), field<A>("safeDrop", &X::safeDrop),
            field<A>("paidByCardAmount", &X::paidByCardAmount), field("paidByCashCount", &X::paidByCashCount),
            field<A>("paidByOnlineAmount", &X::paidByOnlineAmount),
            field("paidByOnlineCount", &X::paidByOnlineCount), field("shop", &X::shop),
            field<A>("shopAmount", &X::shopAmount), field("shopCount", &X::shopCount),
            field<A>("shopRejectedAmount", &X::shopRejectedAmount),
            field("shopRejectedCount", &X::shopRejectedCount), field("bolt", &X::bolt),
            field<A>("boltAmount", &X::boltAmount), field("boltCount", &X::boltCount),
            field<A>("boltRejectedAmount", &X::boltRejectedAmount),
            field("boltRejectedCount", &X::boltRejectedCount), field("wolt", &X::wolt),
            field<A>("woltAmount", &X::woltAmount), field("woltCount", &X::woltCount),
            field<A>("woltRejectedAmount", &X::woltRejectedAmount),
            field("woltRejectedCount", &X::woltRejectedCount), field<A>("canceledAmount", &X::canceledAmount),
            field("canceledCount", &X::canceledCount), field<A>("unpaidAmount", &X::unpaidAmount),
            field("unpaidCount", &X::unpaidCount), field<A>("discountedAmount", &X::discountedAmount),
            field("discountedCount", &X::discountedCount), field<A>("rejectedAmount", &X::rejectedAmount),
            field("rejectedCount", &X::rejectedCount),
            field<A>("shopRejectedCashAmount", &X::shopRejectedCashAmount),
            field("shopRejectedCashCount", &X::shopRejectedCashCount),
            field<A>("shopRejectedOnlineAmount", &X::shopRejectedOnlineAmount),
            field("shopRejectedOnlineCount", &X::shopRejectedOnlineCount),
            field("orderHistoriesWithDeletedProducts", &X::orderHistoriesWithDeletedProducts));
    }
};
