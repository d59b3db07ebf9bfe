/*
 * Turns one history entry into the texts, icon paths and translation keys of a table row. The
 * functions hold no state; OrderHistoryListModel::data calls the one for the cell being read, so a
 * result is computed anew from the entry. Missing optional fields are settled here, as a dash, an
 * empty text or a shorter form.
 */
#include "store/order_history_state/order_history_cells.h"

#include "store/order_store/order_money.h"

namespace OrderHistoryCells {

namespace {
// Pads on the left with a zero: 7 gives "07", 12 stays "12".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}
} // namespace

QString dateText(const DateTime& created) {
    // Converted to local time before it is split, so an entry made near midnight shows the
    // terminal's own date. 5 March 2024 at 09:07 gives "05/03/24" above "09:07", with 2024 % 100 =
    // 24.
    const auto p = created.toLocal().parts();
    return twoDigits(p.day) + QLatin1Char('/') + twoDigits(p.month) + QLatin1Char('/') +
           twoDigits(p.year % 100) + QLatin1Char('\n') + twoDigits(p.hour) + QLatin1Char(':') +
           twoDigits(p.minute);
}

QString numberText(const OrderHistoryModel& entry) {
    // The board's number: the entry's own id is not the order's.
    const QString id = QString::number(entry.orderId);
    if (!entry.orderHistoryDetails)
        return id;
    return id + QStringLiteral(" - ") + QString::number(entry.orderHistoryDetails->dailyNumber);
}

QString customerText(const OrderHistoryModel& entry) {
    const auto& customer = entry.orderHistoryCustomerDetails;
    if (!customer || !customer->firstName)
        return QStringLiteral("-");
    return text(customer->firstName) + QLatin1Char(' ') + text(customer->lastName);
}

QString typeIcon(OrderType type) {
    // There is no default label, so the compiler can warn about an enumerator without a case; a
    // value outside the cases gets the empty path below.
    switch (type) {
    case OrderType::Delivery:
        return QStringLiteral("assets/icons/Delivery_color.png");
    case OrderType::PickUp:
        return QStringLiteral("assets/icons/Pick_up.png");
    case OrderType::Quick:
        return QStringLiteral("assets/icons/quick.png");
    case OrderType::DineIn:
    case OrderType::Online:
        return QStringLiteral("assets/icons/Dine_in.png");
    }
    return {};
}

QString typeTitleKey(OrderType type) {
    switch (type) {
    case OrderType::Delivery:
        return QStringLiteral("orderType.delivery");
    case OrderType::DineIn:
        return QStringLiteral("orderType.dineIn");
    case OrderType::PickUp:
        return QStringLiteral("orderType.pickUp");
    case OrderType::Quick:
        return QStringLiteral("orderType.quick");
    case OrderType::Online:
        return QStringLiteral("orderType.online");
    }
    return {};
}

// Changes only what is displayed. OrderHistoryState::accepts compares the stored orderStatus, so
// an entry shown as NotDelivered still counts as CompletedUnpaid there.
OrderStatus shownStatus(const OrderHistoryModel& entry) {
    if (entry.orderStatus == OrderStatus::CompletedUnpaid && entry.type == OrderType::Delivery &&
        entry.orderHistoryDetails && entry.orderHistoryDetails->paymentStatus == PaymentStatus::Paid)
        return OrderStatus::NotDelivered;
    return entry.orderStatus;
}

QString platformText(const OrderHistoryModel& entry) {
    const auto& p = entry.platformType;
    // These are exact, case-sensitive matches; another spelling would be shown as a platform name.
    if (p == "Shop" || p == "Pos" || p == "UnDefined")
        return {};
    return QString::fromStdString(p);
}

QString modeIcon(OrderMode mode) {
    return mode == OrderMode::Online ? QStringLiteral("assets/icons/cashdesk_online.png")
                                     : QStringLiteral("assets/icons/cashdesk_offline.png");
}

QString modeTitleKey(OrderMode mode) {
    return mode == OrderMode::Online ? QStringLiteral("orderType.online")
                                     : QStringLiteral("orderType.offlineMode");
}

Decimal total(const OrderHistoryModel& entry) {
    return OrderMoney::amountDue(entry);
}

QString employeeText(const OrderHistoryModel& entry) {
    // Only a missing name gives the dash; a present but empty one gives an empty cell.
    return entry.createdUserName ? text(entry.createdUserName) : QStringLiteral("-");
}

} // namespace OrderHistoryCells
