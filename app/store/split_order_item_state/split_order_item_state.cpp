/*
 * Holds one part of a split order as an editable copy and does the arithmetic of taking single
 * units off a line. Edits from the view emit `changed` when accepted, and the rows and price texts
 * are then computed afresh from the order. Selecting only marks a line: SplitOrderState moves the
 * units, building both halves with oneUnit() and withoutOneUnit() and handing the new orders back
 * through setOrderModel(). Those two must agree on each option's share, or options would be lost
 * or doubled between parts.
 */
#include "store/split_order_item_state/split_order_item_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/order_pricing.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSplit, "quorvel.split")

SplitOrderItemState::SplitOrderItemState(OrderPostDto order, QObject* parent)
    : QObject(parent), m_orderModel(std::move(order)) {
    // Split for the two input fields and joined again by coockingTime(): 135 minutes become 2 h
    // and 15 min.
    const auto minutes = m_orderModel.cookingTime;
    m_hours = static_cast<int>(minutes / 60);
    m_minutes = static_cast<int>(minutes % 60);
    m_clientName = m_orderModel.clientName;
    // Product names follow the display language.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &SplitOrderItemState::changed);
}

// Quantity stays out of the comparison because a selected copy holds quantity 1 and must still
// match its line of, say, 3.
bool SplitOrderItemState::sameLine(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId && a.options == b.options && a.manualPrice == b.manualPrice &&
           a.woltDiscountedPrice == b.woltDiscountedPrice;
}

namespace {

// An option's share of one unit of a line of `lineQuantity` units; none when it does not divide.
std::optional<std::int64_t> perUnit(const ProductOptionDto& option, std::int64_t lineQuantity) {
    // The zero test comes first because it guards the remainder. 6 options on 3 units give 2 each;
    // 4 on 3 units give none.
    if (lineQuantity <= 0 || option.quantity % lineQuantity != 0)
        return std::nullopt;
    return option.quantity / lineQuantity;
}

std::vector<ProductOptionDto> withoutEmpty(std::vector<ProductOptionDto> options) {
    options.erase(std::remove_if(options.begin(), options.end(),
                                 [](const ProductOptionDto& o) { return o.quantity == 0; }),
                  options.end());
    return options;
}

} // namespace

bool SplitOrderItemState::sameOptionKind(const ProductOptionDto& a, const ProductOptionDto& b) {
    return a.id == b.id && a.optionId == b.optionId && a.price == b.price &&
           a.optionGroupQuantity == b.optionGroupQuantity && a.option == b.option;
}

bool SplitOrderItemState::sameKind(const OrderProductModel& a, const OrderProductModel& b) {
    if (a.productId != b.productId || a.manualPrice != b.manualPrice ||
        a.woltDiscountedPrice != b.woltDiscountedPrice || a.options.size() != b.options.size())
        return false;
    // Options are paired by position, so the same options in another order make another kind.
    // Multiplying crosswise avoids rounding: 1 option on 2 units matches 2 on 4, as 1 × 4 = 2 × 2.
    for (std::size_t i = 0; i < a.options.size(); ++i) {
        const auto& x = a.options[i];
        const auto& y = b.options[i];
        // Per unit: x.quantity / a.quantity == y.quantity / b.quantity.
        if (!sameOptionKind(x, y) || x.quantity * b.quantity != y.quantity * a.quantity)
            return false;
    }
    return true;
}

// Adds option quantities index by index, which is right only because sameKind() has matched both
// lists position by position. Everything else on `into`, such as its flags, stays.
void SplitOrderItemState::addUnits(OrderProductModel& into, const OrderProductModel& more) {
    auto options = into.options.toVector();
    for (std::size_t i = 0; i < options.size() && i < more.options.size(); ++i)
        options[i].quantity += more.options[i].quantity;
    into.options = ImmList<ProductOptionDto>(std::move(options));
    into.quantity += more.quantity;
}

// From 3 units with 6 of one option and 2 of another, the unit takes 2 of the first and none of
// the second, which is dropped from its list. With one unit left every option divides, so nothing
// stays behind.
OrderProductModel SplitOrderItemState::oneUnit(const OrderProductModel& line) {
    auto unit = line;
    std::vector<ProductOptionDto> options;
    for (auto option : line.options) {
        option.quantity = perUnit(option, line.quantity).value_or(0);
        options.push_back(std::move(option));
    }
    unit.options = ImmList<ProductOptionDto>(withoutEmpty(std::move(options)));
    unit.quantity = 1;
    return unit;
}

OrderProductModel SplitOrderItemState::withoutOneUnit(const OrderProductModel& line) {
    auto rest = line;
    std::vector<ProductOptionDto> options;
    for (auto option : line.options) {
        // The share is computed from the full line's quantity, as in oneUnit(), so that unit and
        // rest add up to the line. In the example there, 2 units remain with 4 and 2 options.
        option.quantity -= perUnit(option, line.quantity).value_or(0);
        options.push_back(std::move(option));
    }
    rest.options = ImmList<ProductOptionDto>(withoutEmpty(std::move(options)));
    rest.quantity = line.quantity - 1;
    return rest;
}

// Selection, cooking time and name are not touched; onMove() clears the selections itself once all
// orders are replaced.
void SplitOrderItemState::setOrderModel(OrderPostDto order) {
    m_orderModel = std::move(order);
    emit changed();
}

void SplitOrderItemState::clearSelection() {
    if (m_selectedProducts.empty())
        return;
    m_selectedProducts.clear();
    emit changed();
}

// The early return matters because refreshLocks() calls this for every part after each one is
// placed: an unchanged part keeps its selection.
void SplitOrderItemState::setLocked(bool locked) {
    if (m_isLocked == locked)
        return;
    m_isLocked = locked;
    m_selectedProducts.clear();
    emit changed();
}

// A manual price counts by being present, so one of 0 makes the line free instead of falling back
// to the product's price.
Decimal SplitOrderItemState::itemPrice(const OrderProductModel& line) {
    Decimal unit;
    if (line.manualPrice)
        unit = Decimal::fromDouble(*line.manualPrice);
    else if (line.product)
        unit = line.product->endPrice();
    else
        qCWarning(lcSplit) << "a line of product" << line.productId << "has no price; it counts 0";
    return unit * Decimal(static_cast<long long>(line.quantity));
}

// Leaves out options and delivery fee, which partValue() adds for display. SplitOrderState sends
// this sum as the order's totalPrice, so a change here changes what is stored.
Decimal SplitOrderItemState::totalPrice() const {
    Decimal sum;
    for (const auto& line : m_orderModel.orderProducts)
        sum += itemPrice(line);
    return sum;
}

Decimal SplitOrderItemState::partValue() const {
    Decimal value = totalPrice();
    for (const auto& line : m_orderModel.orderProducts)
        value += OrderModelExtension::optionsPrice(line);
    return value + OrderPricing::deliveryFee(m_orderModel);
}

bool SplitOrderItemState::isSelected(const OrderProductModel& line) const {
    return std::any_of(m_selectedProducts.begin(), m_selectedProducts.end(),
                       [&](const OrderProductModel& s) { return sameLine(s, line); });
}

void SplitOrderItemState::onSelectProduct(const OrderProductModel& line, bool isSelected) {
    if (m_isLocked)
        return;
    if (isSelected) {
        // The view toggles by presence: one entry per line.
        if (this->isSelected(line))
            return;
        // One unit per selected line, matching the single unit that onMove() takes from it.
        auto one = line;
        one.quantity = 1;
        m_selectedProducts.push_back(std::move(one));
    } else {
        const auto found = std::find_if(m_selectedProducts.begin(), m_selectedProducts.end(),
                                        [&](const OrderProductModel& s) { return sameLine(s, line); });
        if (found == m_selectedProducts.end())
            return;
        m_selectedProducts.erase(found);
    }
    emit changed();
}

// `index` is the row number given out by lines(); one outside the current order is ignored.
void SplitOrderItemState::onSelectLine(int index, bool isSelected) {
    const auto& lines = m_orderModel.orderProducts;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return;
    onSelectProduct(lines[static_cast<std::size_t>(index)], isSelected);
}

void SplitOrderItemState::toggleLine(int index) {
    const auto& lines = m_orderModel.orderProducts;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return;
    const auto& line = lines[static_cast<std::size_t>(index)];
    onSelectProduct(line, !isSelected(line));
}

void SplitOrderItemState::onChangedHours(const QString& text) {
    if (m_isLocked)
        return;
    // Text that is not a number, an emptied field included, gives 0.
    m_hours = text.toInt();
    emit changed();
}

void SplitOrderItemState::onChangedMinutes(const QString& text) {
    if (m_isLocked)
        return;
    m_minutes = text.toInt();
    emit changed();
}

void SplitOrderItemState::onTapHours(int step) {
    if (m_isLocked)
        return;
    m_hours += step;
    emit changed();
}

void SplitOrderItemState::onTapMinutes(int step) {
    if (m_isLocked)
        return;
    // Minutes are not carried into hours: 1 h 55 min plus 10 shows 65 minutes, and coockingTime()
    // still gives 125.
    m_minutes += step;
    emit changed();
}

void SplitOrderItemState::onChangeClientName(const QString& text) {
    if (m_isLocked)
        return;
    // An emptied field means no name at all, so the order is sent without one and not with an
    // empty text.
    m_clientName = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    emit changed();
}

// The language is read at each call, which is why a locale change only has to emit `changed`. Row
// prices include options but not the delivery fee, so on a part with a fee they add up to less
// than the total shown.
QVariantList SplitOrderItemState::lines() const {
    const std::string language = TranslationService::instance().languageCode().toStdString();
    QVariantList rows;
    int index = 0;
    for (const auto& line : m_orderModel.orderProducts) {
        rows.append(QVariantMap{
            {QStringLiteral("index"), index++},
            {QStringLiteral("name"),
             line.product ? QString::fromStdString(line.product->name(language)) : QString()},
            {QStringLiteral("quantity"), static_cast<qlonglong>(line.quantity)},
            {QStringLiteral("priceText"),
             DecimalHelper::toCurrency(itemPrice(line) + OrderModelExtension::optionsPrice(line))},
            {QStringLiteral("isSelected"), isSelected(line)}});
    }
    return rows;
}

QString SplitOrderItemState::totalPriceText() const {
    return DecimalHelper::toCurrency(partValue());
}

QString SplitOrderItemState::deliveryFeeText() const {
    const Decimal fee = OrderPricing::deliveryFee(m_orderModel);
    return fee.isZero() ? QString() : DecimalHelper::toCurrency(fee);
}
