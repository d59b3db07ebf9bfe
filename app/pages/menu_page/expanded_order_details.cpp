/*
 * Turns one order record into the texts, line rows and totals rows that the expanded card shows.
 * setOrder stores the record, and recompute hands it to details together with the card context and
 * the language code. The structs that come back are flattened into one variant map, which the
 * property getters read by key. A locale change or a new context runs the same path again. While
 * details walks the lines it adds up the amounts it lists, and that one sum feeds both the
 * subtotal and the comparison with what was charged.
 */
#include "pages/menu_page/expanded_order_details.h"

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "widget/charge_rows.h"
#include "widget/payment_wolt_delivery_discount.h"

namespace {
namespace X = OrderModelExtension;

// Callers pass a translation key as the label, not translated text. Fields not set here keep their
// TotalsLine defaults, so a caller adds the detail or the negative flag afterwards.
TotalsLine row(const QString& label, const Decimal& amount, bool bold = false) {
    TotalsLine line;
    line.label = label;
    line.amount = amount;
    line.bold = bold;
    return line;
}

// The first source that applies wins: the Wolt Drive address, then Bolt's own details, then the
// order's delivery details. A Bolt order without Bolt details gives an empty text and does not
// fall through to the delivery details.
QString deliveryInfo(const OrderPostDto& order) {
    if (order.woltDriveAddress)
        return QString::fromStdString(*order.woltDriveAddress);
    if (order.platformType == "Bolt")
        return order.boltOrderDetails
                   ? QString::fromStdString(order.boltOrderDetails->deliveryAddress.value_or(""))
                   : QString();
    if (order.deliveryDetails)
        return QString::fromStdString(order.deliveryDetails->address());
    return {};
}

// Looks the order's zone id up among the branch's zones. An unknown branch, an order without a
// zone id or an id the branch does not list gives an empty name, so the fee row simply has no
// detail.
QString zoneName(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (!branch || !order.deliveryDetails || !order.deliveryDetails->deliveryZoneId)
        return {};
    for (const auto& zone : branch->deliveryZones)
        if (zone.id == *order.deliveryDetails->deliveryZoneId)
            return QString::fromStdString(zone.name);
    return {};
}
} // namespace

// Edited is tested before the quantity: an edited line with quantity 3 is Edited, an unedited one
// with 3 is Filled, and with 1 it is Plain.
DetailsLine::Badge DetailsLine::badge() const {
    if (isEdited)
        return Badge::Edited;
    return quantity > 1 ? Badge::Filled : Badge::Plain;
}

QVariantMap DetailsLine::toVariant() const {
    // Both tables are indexed by the enum's numeric value, so their order must match the
    // declarations of Kind and Badge. A new enumerator needs its string at the same position, or
    // the index picks the wrong name or runs past the end.
    static const char* const kinds[] = {"header", "newMarker", "product"};
    static const char* const badges[] = {"edited", "filled", "plain"};
    QVariantList optionRows;
    for (const auto& option : options)
        optionRows.append(
            QVariantMap{{QStringLiteral("label"), option.label}, {QStringLiteral("amount"), option.amount}});
    // These keys are what QML reads from each row. Header and marker rows get an empty amount
    // instead of a formatted zero.
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(kind)])},
            {QStringLiteral("groupPosition"), groupPosition},
            {QStringLiteral("quantity"), QVariant::fromValue<qint64>(quantity)},
            {QStringLiteral("badge"), QString::fromLatin1(badges[static_cast<int>(badge())])},
            {QStringLiteral("name"), name},
            {QStringLiteral("amount"), kind == Kind::Product ? DecimalHelper::toCurrency(amount) : QString()},
            {QStringLiteral("isEdited"), isEdited},
            {QStringLiteral("isDeleted"), isDeleted},
            {QStringLiteral("divider"), divider},
            {QStringLiteral("productId"), QVariant::fromValue<qint64>(productId.value_or(-1))},
            {QStringLiteral("options"), optionRows}};
}

namespace ExpandedOrderDetailsRules {

// The platform decides before anything else: a Wolt or Bolt line without its platform price costs
// 0 and does not fall back to the manual or end price. With both flags set, Wolt wins.
Decimal unitPrice(const OrderProductModel& line, bool isBolt, bool isWolt) {
    if (isWolt) {
        if (line.woltDiscountedPrice)
            return NumExtension::d(*line.woltDiscountedPrice);
        const auto wolt = line.product ? line.product->woltPrice() : std::nullopt;
        return wolt ? NumExtension::d(*wolt) : Decimal();
    }
    if (isBolt)
        return line.product && line.product->boltPrice ? NumExtension::d(*line.product->boltPrice)
                                                       : Decimal();
    if (line.manualPrice)
        return NumExtension::d(*line.manualPrice);
    return line.product ? line.product->endPrice() : Decimal();
}

// An empty result means that no bonus payment was found, while a payment of 0 is still a value and
// still gets its row in the totals.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (!branch)
        return std::nullopt;
    for (const auto& method : branch->onlinePaymentMethods()) {
        if (method.name != "Bonus")
            continue;
        for (const auto& payment : order.orderPaymentMethods)
            if (payment.paymentMethodId == method.id)
                return NumExtension::d(payment.amount);
        // The first method named Bonus settles the answer; later methods of the same name are not
        // tried.
        return std::nullopt;
    }
    return std::nullopt;
}

ExpandedDetails details(const OrderPostDto& order, const OrderCardContext& context,
                        const std::string& languageCode) {
    ExpandedDetails d;
    const bool isBolt = X::isPlatformBolt(order);
    const bool isWolt = X::isPlatformWolt(order);
    d.deliveryInfo = deliveryInfo(order);
    d.numberText = OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber) + QLatin1Char(' ');
    if (isWolt) {
        const std::string id = order.platformId.value_or("");
        // Only the part after the last dash is shown: "ab-12-345" gives "345", and an id without a
        // dash is shown whole.
        const auto dash = id.rfind('-');
        d.numberText += QStringLiteral(" Wolt: ") +
                        QString::fromStdString(dash == std::string::npos ? id : id.substr(dash + 1));
    }
    d.inTimeText = order.created ? translateKey(QStringLiteral("orderInfo.in")) + QLatin1Char(' ') +
                                       DateTimeExtension::dayMonthTime(*order.created)
                                 : QString();
    // The label and the time are chosen separately, so an order without a given time still shows
    // its due time after the asap label when dueTime yields one.
    const auto due = X::dueTime(order);
    const QString dueText = due ? QLatin1Char(' ') + DateTimeExtension::dayMonthTime(*due) : QString();
    d.forTimeText = translateKey(X::hasGivenTime(order) ? QStringLiteral("orderInfo.for")
                                                        : QStringLiteral("orderInfo.asap")) +
                    dueText;

    // The rows as they read, to name where they differ from what the order costs.
    Decimal linesShown;
    const auto groups = productListToGroups(order.orderProducts);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // A single course needs no heading, so headers appear only from two groups on. The
        // position is zero-based.
        if (groups.size() > 1) {
            DetailsLine header;
            header.kind = DetailsLine::Kind::Header;
            header.groupPosition = static_cast<int>(g);
            d.lines.push_back(header);
        }
        const auto& lines = groups[g].orderProducts;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            // The marker is a row of its own and must be pushed before its line, since the list is
            // drawn in this order.
            if (line.isNew) {
                DetailsLine marker;
                marker.kind = DetailsLine::Kind::NewMarker;
                d.lines.push_back(marker);
            }
            DetailsLine entry;
            entry.quantity = line.quantity;
            entry.name = line.product ? QString::fromStdString(line.product->name(languageCode)) : QString();
            entry.amount = unitPrice(line, isBolt, isWolt) * Decimal(static_cast<long long>(line.quantity));
            // Deleted lines stay in the list but are left out of the sum, as are their options
            // below.
            if (!line.isDeleted)
                linesShown += entry.amount;
            entry.isEdited = line.isEdited;
            entry.isDeleted = line.isDeleted;
            const bool last = i + 1 == lines.size();
            // No divider goes before a new line, because its marker already separates the two.
            // Otherwise each line of the last group gets one, while in earlier groups the last
            // line goes without, as the next header follows. Two groups of two lines, none of them
            // new, give true, false, true, true.
            if (!last && lines[i + 1].isNew)
                entry.divider = false;
            else if (g + 1 == groups.size())
                entry.divider = true;
            else
                entry.divider = !last;
            if (line.product && line.product->id)
                entry.productId = line.product->id;
            // An option without a price counts as 0. A price of 0.50 with option quantity 3 is
            // shown and added as 1.50.
            for (const auto& option : line.options) {
                const Decimal optionAmount =
                    NumExtension::d(option.price.value_or(0) * static_cast<double>(option.quantity));
                entry.options.push_back({ProductOptionExtension::label(option, languageCode),
                                         DecimalHelper::toCurrency(optionAmount)});
                if (!line.isDeleted)
                    linesShown += optionAmount;
            }
            d.lines.push_back(entry);
        }
    }

    const auto bonus = bonusAmount(order, context.branch);
    const Decimal fee = order.deliveryDetails && order.deliveryDetails->deliveryFee
                            ? NumExtension::d(*order.deliveryDetails->deliveryFee)
                            : Decimal();
    const Decimal discount = NumExtension::d(order.discount);
    // The amount to pay comes from the order's charges, not from linesShown, so the two can
    // disagree; the difference row below accounts for that.
    d.toPayAmount = ChargeRows::toPay(order, bonus);
    // A Wolt Drive price takes the place of the delivery fee in the comparison.
    const Decimal feeShown = order.woltDriveDetails ? NumExtension::d(order.woltDriveDetails->price) : fee;
    // The second argument is what the visible rows add up to: lines of 20, a fee of 3, a bonus of
    // 5 and a discount of 2 give 16. An empty result means that no difference row is shown.
    const auto difference =
        ChargeRows::differenceRow(order, linesShown + feeShown - bonus.value_or(Decimal()) - discount, bonus);
    // As every totals block reads: subtotal, fee, bonus, discount, the difference to what was
    // charged, then the total that holds them.
    if (order.deliveryDetails || bonus || order.woltDriveDetails || discount > Decimal() || difference) {
        // A total follows the block, so its first row is the subtotal (the rows above it): no "Total" twice.
        d.totals.push_back(row(QStringLiteral("orderInfo.subtotal"), linesShown));
        // There is one fee row at most, and delivery details take precedence over Wolt Drive
        // details.
        if (order.deliveryDetails) {
            TotalsLine feeRow = row(QStringLiteral("deliveryTab.deliveryFee"), fee);
            feeRow.detail = zoneName(order, context.branch);
            d.totals.push_back(feeRow);
        } else if (order.woltDriveDetails) {
            const auto& wolt = *order.woltDriveDetails;
            // The fee is listed before its discount because the discount lines follow it. Without
            // a separate undiscounted price, the plain price is used.
            d.totals.push_back(row(QStringLiteral("deliveryTab.deliveryFee"),
                                   NumExtension::d(wolt.priceWithoutDiscount.value_or(wolt.price))));
            for (auto& line : PaymentWoltDeliveryDiscount::lines(order.woltDriveDetails))
                d.totals.push_back(line);
        }
        if (bonus)
            d.totals.push_back(row(QStringLiteral("orderInfo.bonus"), *bonus));
        if (discount > Decimal()) {
            // The amount stays positive; the negative flag marks it as a deduction.
            TotalsLine off = row(QStringLiteral("orderInfo.discount"), discount);
            off.negative = true;
            d.totals.push_back(off);
        }
        if (difference)
            d.totals.push_back(*difference);
        TotalsLine divider;
        divider.kind = TotalsLine::Kind::Divider;
        d.totals.push_back(divider);
    }
    d.totalLabel = order.mode == OrderMode::Online ? QStringLiteral("orderCustomFilter.toPay")
                                                   : QStringLiteral("orderInfo.total");
    d.note = QString::fromStdString(order.note.value_or(""));
    d.isOffline = order.mode == OrderMode::Offline;
    // The selector needs all three: the order belongs to the current user, at least one of the two
    // receipts can be printed, and it is not a Wolt order that is still Accepted.
    d.showPrintSelector = OrderCardRules::isMyOrder(order, context.currentUserId) &&
                          (X::canPrintCustomerReceipt(order) || X::canPrintKitchenReceipt(order)) &&
                          !(order.orderStatus == OrderStatus::Accepted && isWolt);
    return d;
}

} // namespace ExpandedOrderDetailsRules

// The view holds text already translated, so a language change has to rebuild it.
ExpandedOrderDetailsModel::ExpandedOrderDetailsModel(QObject* parent) : QObject(parent) {
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &ExpandedOrderDetailsModel::recompute);
}

// Once set, this context replaces the session's for good. Before the first order arrives it is
// only stored, as recompute returns early.
void ExpandedOrderDetailsModel::setContext(OrderCardContext context) {
    m_context = std::move(context);
    recompute();
}

// Without a context of its own the model asks for the session's at each recompute and keeps no
// copy.
OrderCardContext ExpandedOrderDetailsModel::context() const {
    return m_context ? *m_context : sessionCardContext();
}

// A value that is not an order is ignored and the previous order stays.
void ExpandedOrderDetailsModel::setOrder(const QVariant& value) {
    if (!value.canConvert<OrderPostDto>())
        return;
    auto order = value.value<OrderPostDto>();
    // The counter plays no part here.
    order.timeElapsedInSeconds = 0;
    // With the counter zeroed on both sides, a record that differs only in elapsed time stops here
    // and rebuilds nothing.
    if (m_hasOrder && order == m_order)
        return;
    // This flag is read straight from m_order and is not part of m_view, so recompute cannot
    // notice its change. It has to be compared before m_order is overwritten.
    const bool kitchenChanged =
        m_hasOrder && order.shouldPrintKitchenReceipt != m_order.shouldPrintKitchenReceipt;
    m_order = order;
    m_hasOrder = true;
    const QVariantMap before = m_view;
    recompute();
    // If the view changed too, recompute has already emitted, so this avoids a second signal.
    if (kitchenChanged && before == m_view)
        emit changed();
}

// Builds the whole view afresh and compares it with the last one by value. One signal serves all
// the properties, so a change in a single text makes QML read each bound property again.
void ExpandedOrderDetailsModel::recompute() {
    if (!m_hasOrder)
        return;
    const auto d = ExpandedOrderDetailsRules::details(
        m_order, context(), TranslationService::instance().languageCode().toStdString());
    QVariantList lines;
    for (const auto& line : d.lines)
        lines.append(line.toVariant());
    QVariantList totals;
    for (const auto& line : d.totals)
        totals.append(line.toVariant());
    QVariantMap view{{QStringLiteral("deliveryInfo"), d.deliveryInfo},
                     {QStringLiteral("numberText"), d.numberText},
                     {QStringLiteral("inTimeText"), d.inTimeText},
                     {QStringLiteral("forTimeText"), d.forTimeText},
                     {QStringLiteral("lines"), lines},
                     {QStringLiteral("totals"), totals},
                     {QStringLiteral("totalLabel"), d.totalLabel},
                     {QStringLiteral("toPayText"), DecimalHelper::toCurrency(d.toPayAmount)},
                     {QStringLiteral("note"), d.note},
                     {QStringLiteral("isOffline"), d.isOffline},
                     {QStringLiteral("showPrintSelector"), d.showPrintSelector}};
    if (view == m_view)
        return;
    // The view is stored before the signal, because handlers read the getters, which take their
    // values from m_view.
    m_view = view;
    emit changed();
}
