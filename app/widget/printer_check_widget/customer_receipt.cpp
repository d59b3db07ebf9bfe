/*
 * Works out the figures of the customer's bill and draws them. CustomerReceipt::content() merges
 * and prices the lines, adds them up into the subtotal, and prepares the totals, VAT, payment and
 * closing texts; renderCustomerReceipt() then paints the shared header and those rows from top to
 * bottom into an image. The amount due comes from ChargeRows::toPay() and serves the total, the
 * net and the final sum alike, so these agree with each other. Sums are kept as Decimal and turned
 * into text only when a row is made or painted.
 */
#include "widget/printer_check_widget/customer_receipt.h"

#include "extensions/double_extension.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"
#include "store/order_store/order_money.h"
#include "widget/charge_rows.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/qr_code.h"
#include "widget/printer_check_widget/receipt_canvas.h"
#include "widget/printer_check_widget/receipt_format.h"

#include <QUrl>

#include <algorithm>

using NumExtension::d;

namespace {

// A missing tax is not VAT, so a true result also means that the optional can be dereferenced.
bool isVat(const std::optional<TaxModel>& tax) {
    return tax && tax->type == TaxType::vat;
}

// Adds to the entry of an equal tax or opens a new one at the end: 1.20 and then 0.80 of the same
// tax give one entry of 2.00. Taxes are compared as whole models, so two that differ in any
// compared field print as separate rows.
void addVat(std::vector<VatEntry>& entries, const TaxModel& tax, const Decimal& amount) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const VatEntry& e) { return e.tax == tax; });
    if (it == entries.end())
        entries.push_back({tax, amount});
    else
        it->amount += amount;
}

// The line must have a product; vatEntries() calls this only after checking its tax. Outside the
// platforms the VAT of a unit is the price with VAT less the price without, times the quantity and
// the factor.
Decimal productVat(const OrderProductModel& line, bool bolt, bool wolt, const Decimal& factor) {
    const ProductDto& product = *line.product;
    Decimal perUnit = product.endPrice() - product.endWithoutVatPrice();
    // A manual price keeps the product's proportion of VAT: a product at 12.40 with 2.40 of VAT,
    // sold at 6.20, carries 6.20 × 2.40 / 12.40 = 1.20. With a quantity of 2 and a factor of 0.9
    // the line gives 2.16. The test for a positive price also keeps the division from meeting
    // zero.
    if (line.manualPrice && product.endPrice() > Decimal(0)) {
        const Decimal scaled = d(*line.manualPrice) * perUnit / product.endPrice();
        // A quotient that isFiniteDecimal() refuses is cut to two places before it is multiplied
        // by the quantity.
        perUnit = receipt_format::isFiniteDecimal(scaled) ? scaled : scaled.truncate(2);
    }
    Decimal lineVat;
    if (bolt) {
        // A Bolt product without both of its Bolt prices carries no VAT we could tell.
        if (product.boltPrice && product.withoutVatBoltPrice)
            lineVat = Decimal(static_cast<long long>(line.quantity)) *
                      (d(*product.boltPrice) - d(*product.withoutVatBoltPrice));
    } else if (wolt) {
        lineVat = OrderProductModelExtension::totalWithOpTaxtionsAndWoltDiscount(line);
    } else {
        lineVat = Decimal(static_cast<long long>(line.quantity)) * perUnit;
    }
    return lineVat * factor;
}

// Points into the order's own payment list, so the result must not outlive the order; null when
// nothing matches. The name must match exactly, and onlineOnly also asks for a method that is
// active online.
const OrderPaymentModel* firstPayment(const OrderPostDto& order, const std::string& name,
                                      bool onlineOnly = false) {
    for (const auto& p : order.orderPaymentMethods)
        if (p.paymentMethod && p.paymentMethod->name == name &&
            (!onlineOnly || p.paymentMethod->isOnlineActive))
            return &p;
    return nullptr;
}

} // namespace

namespace CustomerReceipt {

double bonusAmount(const OrderPostDto& order) {
    const auto* bonus = firstPayment(order, "Bonus");
    return bonus ? bonus->amount : 0;
}

// The order's own delivery fee comes before Wolt Drive's price. For Wolt Drive this is the price
// before the discount, because content() prints the discount and the reduced price in rows of
// their own. A fee of 0 is still a value and gets its row; only nullopt leaves the row out.
std::optional<double> deliveryPrice(const OrderPostDto& order) {
    if (order.deliveryDetails && order.deliveryDetails->deliveryFee)
        return order.deliveryDetails->deliveryFee;
    if (order.woltDriveDetails)
        return order.woltDriveDetails->priceWithoutDiscount.value_or(order.woltDriveDetails->price);
    return std::nullopt;
}

// Wolt is tested first, then Bolt, and a manual price counts only outside both. On Wolt a
// discounted price on the line wins over the product's Wolt price. A price that cannot be found
// becomes 0, so the line is still printed.
Decimal unitPrice(const OrderProductModel& line, bool bolt, bool wolt) {
    if (wolt) {
        if (line.woltDiscountedPrice)
            return d(*line.woltDiscountedPrice);
        const auto price = line.product ? line.product->woltPrice() : std::nullopt;
        return price ? d(*price) : Decimal(0);
    }
    if (bolt)
        return line.product && line.product->boltPrice ? d(*line.product->boltPrice) : Decimal(0);
    if (line.manualPrice)
        return d(*line.manualPrice);
    return line.product ? line.product->endPrice() : Decimal(0);
}

Decimal discountFactor(const OrderPostDto& order) {
    // A platform charges its own price for the rows printed: its difference counts as a discount
    // does, so the VAT and the net printed are of what the guest was charged.
    if (OrderMoney::isPlatformOrder(order)) {
        // Rows of 20.00 charged at 18.00 give 0.9. When the rows add up to zero there is nothing
        // to divide by, and the ordinary rule below applies.
        const Decimal rows = ChargeRows::linesShown(order);
        if (!rows.isZero())
            return ChargeRows::toPay(order, std::nullopt) / rows;
    }
    // Keeps the division below from meeting zero; the products then contribute no VAT.
    if (order.totalPrice == 0)
        return Decimal(0);
    // The bonus is looked at only when the order has no discount. A total of 50 with a discount of
    // 5 gives 0.9; with no discount and a bonus of 10 it gives 0.8.
    const double discount = order.discount != 0 ? order.discount : bonusAmount(order);
    return Decimal(1) - d(discount) / d(order.totalPrice);
}

// The delivery fee goes in first, so its tax heads the list when there is one. The lines are read
// straight from the order, not from mergedLines(), and removed ones are skipped here as they are
// there.
std::vector<VatEntry> vatEntries(const OrderPostDto& order) {
    std::vector<VatEntry> entries;
    if (order.type == OrderType::Delivery && order.deliveryDetails && order.deliveryDetails->deliveryZone &&
        order.deliveryDetails->deliveryZone->tax && order.deliveryDetails->deliveryFee) {
        const TaxModel& tax = *order.deliveryDetails->deliveryZone->tax;
        const double fee = *order.deliveryDetails->deliveryFee;
        const double p = tax.percentage.value_or(0);
        // The fee includes its VAT, so the tax is taken out of it, not put on top: 12.40 at 24 %
        // gives 12.40 / 1.24 × 0.24 = 2.40. A tax with no percentage adds an entry of 0.
        addVat(entries, tax, d(fee / (1 + p / 100) * p / 100));
    }
    const Decimal factor = discountFactor(order);
    const bool bolt = OrderModelExtension::isPlatformBolt(order);
    const bool wolt = OrderModelExtension::isPlatformWolt(order);
    for (const auto& line : order.orderProducts) {
        if (line.isDeleted)
            continue;
        const bool productIsVat = line.product && isVat(line.product->taxes);
        const bool optionIsVat =
            std::any_of(line.options.begin(), line.options.end(),
                        [](const ProductOptionDto& o) { return o.option && isVat(o.option->taxes); });
        // A line counts if either its product or one of its options is under VAT, since an option
        // can carry a tax of its own.
        if (!productIsVat && !optionIsVat)
            continue;
        // productIsVat implies that the product and its tax are both present, which this call and
        // productVat() rely on.
        if (productIsVat)
            addVat(entries, *line.product->taxes, productVat(line, bolt, wolt, factor));
        for (const auto& option : line.options) {
            if (!option.option || !isVat(option.option->taxes))
                continue;
            addVat(entries, *option.option->taxes,
                   Decimal(static_cast<long long>(option.quantity)) *
                       (d(option.price.value_or(0)) - d(option.option->price)));
        }
    }
    return entries;
}

// Gives 0 without a branch, a loyalty programme or a positive percentage. With 5 %, a total of 40,
// a counted fee of 4 and a bonus payment of 10 left out, the guest earns 5 × 34 / 100 = 1.70.
double incomeBonus(const OrderPostDto& order, const ReceiptSession& session) {
    if (!session.branch || !session.branch->loyaltyProgram ||
        !(session.branch->loyaltyProgram->percentage > 0))
        return 0;
    const LoyaltyProgramDto& program = *session.branch->loyaltyProgram;
    double base = order.totalPrice;
    if (program.includeDeliveryFee && order.deliveryDetails && order.deliveryDetails->deliveryFee)
        base += *order.deliveryDetails->deliveryFee;
    if (!program.includeBonusPayment) {
        // A bonus payment active online is preferred; failing that, the first bonus payment of
        // either sort is taken off, or 0 when there is none.
        const auto* online = firstPayment(order, "Bonus", true);
        base -= online ? online->amount : bonusAmount(order);
    }
    return program.percentage * base / 100;
}

QString qrLink(const OrderPostDto& order) {
    if (!order.updatedUser || !order.updatedUser->tipsLink || order.updatedUser->tipsLink->empty())
        return {};
    // The order's total goes along with two decimals, as in "?a=12.50".
    const QString text = QString::fromStdString(*order.updatedUser->tipsLink) + QStringLiteral("?a=") +
                         QString::fromStdString(d(order.totalPrice).toStringAsFixed(2));
    const QUrl url(text, QUrl::TolerantMode);
    // A text without a scheme can still parse as a valid relative URL, which a phone could not
    // open from the code, so the scheme is asked for separately.
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    // Percent-encoded in full, so the QR code gets plain ASCII whatever letters the link holds.
    return url.toString(QUrl::FullyEncoded);
}

std::vector<OrderProductModel> mergedLines(const OrderPostDto& order) {
    std::vector<OrderProductModel> list = OrderModelExtension::newProducts(order);
    for (auto part : {OrderModelExtension::editedProducts(order), OrderModelExtension::products(order)})
        list.insert(list.end(), part.begin(), part.end());
    // A removed line is not charged, so the bill leaves it out whatever other mark it carries.
    std::erase_if(list, [](const OrderProductModel& line) { return line.isDeleted; });
    // Merging comes after the removal, so a removed line cannot be folded into an equal one that
    // stays.
    return mergeProducts(ImmList<OrderProductModel>(std::move(list)));
}

// The rows come first, because the subtotal is summed from them; the difference row in turn needs
// the subtotal and every deduction shown.
CustomerReceiptContent content(const OrderPostDto& order,
                               const std::optional<ImmList<TransactionModel>>& transactions,
                               const ReceiptSession& session) {
    using receipt_format::money;
    CustomerReceiptContent out;
    const bool bolt = OrderModelExtension::isPlatformBolt(order);
    const bool wolt = OrderModelExtension::isPlatformWolt(order);
    for (const auto& line : mergedLines(order)) {
        CustomerLineRow row;
        // A line without a product keeps its row with an empty name, so its amounts are not lost
        // from the bill.
        row.name = line.product ? receipt_format::printedName(line.product->nameTranslations) : QString();
        row.quantity = line.quantity;
        row.unitPrice = unitPrice(line, bolt, wolt);
        row.sum = row.unitPrice * Decimal(static_cast<long long>(line.quantity));
        for (const auto& option : line.options) {
            const Decimal price = d(option.price.value_or(0));
            row.options.push_back({receipt_format::optionLabel(option), option.quantity, price,
                                   price * Decimal(static_cast<long long>(option.quantity))});
        }
        out.lines.push_back(std::move(row));
    }

    const double bonus = bonusAmount(order);
    // Absent rather than zero when no bonus was used: this decides both whether the bonus row
    // prints and what ChargeRows is told.
    const std::optional<Decimal> bonusPaid = bonus > 0 ? std::optional(d(bonus)) : std::nullopt;
    const auto delivery = deliveryPrice(order);
    // True when a discount percentage is given, whatever its value.
    const bool driveDiscount = order.woltDriveDetails && order.woltDriveDetails->discountPercent;
    // The subtotal is the rows printed above it; the fee counts as its last row prints it.
    Decimal subtotal;
    for (const auto& row : out.lines) {
        subtotal += row.sum;
        for (const auto& option : row.options)
            subtotal += option.sum;
    }
    // With a Wolt Drive price of 6.00 reduced to 4.50, the delivery row reads 6.00 but 4.50 is
    // counted, as in the reduced price's row.
    const Decimal feeShown =
        driveDiscount ? d(order.woltDriveDetails->price) : (delivery ? d(*delivery) : Decimal());
    const Decimal discountShown = order.discount > 0 ? d(order.discount) : Decimal();
    // Hands over the sum a reader gets by adding up the printed rows: 30 of goods, 4 of delivery,
    // 5 of bonus and 2 of discount make 27. A row comes back when that needs explaining against
    // what is charged.
    const auto difference = ChargeRows::differenceRow(
        order, subtotal + feeShown - bonusPaid.value_or(Decimal()) - discountShown, bonusPaid);
    // What the guest paid or is to pay: what the order costs as charged, less a bonus paid.
    const Decimal due = ChargeRows::toPay(order, bonusPaid);
    out.totals.push_back({QStringLiteral("Vahesumma"), money(subtotal)});
    if (order.discount > 0)
        out.totals.push_back({QStringLiteral("Allahindlus"), QStringLiteral("-") + money(order.discount)});
    // The last member sets the value in the label's medium font instead of the base one.
    if (bonusPaid)
        out.totals.push_back({receipt_format::estonian(QStringLiteral("orderInfo.cashbackOnReceipt")),
                              QStringLiteral("-") + money(bonus), true});
    if (delivery)
        out.totals.push_back({QStringLiteral("Kojuvedu"), money(*delivery)});
    if (driveDiscount) {
        out.totals.push_back(
            {QStringLiteral("Tarne soodustus"),
             DoubleExtension::plainText(*order.woltDriveDetails->discountPercent) + QStringLiteral("%")});
        out.totals.push_back(
            {QStringLiteral("Tarne hind allahindlustusega"), money(order.woltDriveDetails->price)});
    }
    // Printed as the bill's other fixed texts, whatever the screen's language.
    if (difference)
        out.totals.push_back(
            {receipt_format::estonian(difference->label),
             (difference->negative ? QStringLiteral("-") : QString()) + money(*difference->amount)});
    // Left out when neither a fee nor a difference follows the subtotal; the amount due still
    // closes the VAT block.
    if (delivery || difference)
        out.totals.push_back({QStringLiteral("Summa kokku"), money(due)});

    const auto entries = vatEntries(order);
    Decimal vatSum;
    for (const auto& e : entries)
        vatSum += e.amount;
    // With no VAT in total, the net and the tax rows are both dropped. Otherwise the net is what
    // remains of the amount due: 24.80 with 4.80 of VAT gives 20.00.
    if (!vatSum.isZero()) {
        out.vat.push_back({QStringLiteral("Summa Kaibemaksuta"), money(due - vatSum)});
        for (const auto& e : entries)
            out.vat.push_back({QString::fromStdString(e.tax.name.value_or("")), money(e.amount)});
    }
    out.vat.push_back({QStringLiteral("Tasumisele kuuluv summa:"), money(due)});

    if (order.paymentStatus == PaymentStatus::Paid) {
        if (transactions) {
            // The order of this table is the order of the printed rows. Names are matched exactly,
            // so a payment method called anything else gets no row. A paid order whose
            // transactions were not passed in has no payment rows and is not marked unpaid either.
            const std::pair<const char*, const char*> kinds[] = {
                {"Cash", "Makstud sularahas"}, {"Card", "Maksmine kaardiga"}, {"Online", "Pangalink"}};
            for (const auto& [method, label] : kinds) {
                auto it =
                    std::find_if(transactions->begin(), transactions->end(), [&](const TransactionModel& t) {
                        return t.paymentMethod && t.paymentMethod->name == method;
                    });
                if (it != transactions->end())
                    out.payments.push_back({QString::fromUtf8(label), money(it->amount.value_or(0))});
            }
        }
    } else {
        out.unpaid = true;
    }
    if (order.platformType == "Shop" && order.customer)
        out.loyaltyBonus = incomeBonus(order, session);
    out.qrLink = qrLink(order);
    // lowerText() can return an empty text, which is dropped here so that the painter need only
    // test for presence.
    if (auto lower = session.lowerText(); lower && !lower->empty())
        out.lowerText = QString::fromStdString(*lower);
    return out;
}

} // namespace CustomerReceipt

namespace {

constexpr qreal shares = 14;
constexpr qreal gap = 10;
// The paper less one gap, split into 14 equal shares: 6 for the name, 2 for the quantity, 3 each
// for the price and the sum.
qreal share() {
    return (ReceiptCanvas::width - gap) / shares;
}

// The gap lies between the quantity and the price. On a paper 290 wide a share is 20: the name
// runs 0–120, the quantity 120–160, the price 170–230 and the sum 230–290, ending at the right
// edge. Changing one width means moving the columns after it and keeping the total at 14.
struct Columns {
    qreal nameX = 0, nameW = 6 * share();
    qreal qtyX = 6 * share(), qtyW = 2 * share();
    qreal priceX = 8 * share() + gap, priceW = 3 * share();
    qreal sumX = 11 * share() + gap, sumW = 3 * share();
};

// Goes over the rows twice: first to find the widest label and value, then to draw, so that all
// rows of a block share the same two columns. No rows draw nothing and take no room.
void paintAmountBlock(ReceiptCanvas& c, const std::vector<ReceiptAmountRow>& rows) {
    const QFont labelFont = receipt_style::medium();
    qreal labelW = 0, valueW = 0;
    for (const auto& r : rows) {
        labelW = std::max(labelW, ReceiptCanvas::textWidth(r.label, labelFont) + 1);
        // Measured in the font the value is drawn in below; the two choices must stay the same or
        // values may wrap. The extra 1 absorbs rounding.
        valueW = std::max(
            valueW, ReceiptCanvas::textWidth(r.value, r.mediumValue ? labelFont : receipt_style::base()) + 1);
    }
    // The values are limited first, to half the paper, and the labels get what is left beyond a
    // gap of 10. On a paper 290 wide, values of 41 and labels of 100 put the value column at 249
    // and the labels at 139.
    valueW = std::min(valueW, ReceiptCanvas::width / 2);
    labelW = std::min(labelW, ReceiptCanvas::width - valueW - 10);
    const qreal valueX = ReceiptCanvas::width - valueW;
    const qreal labelX = valueX - 10 - labelW;
    for (const auto& r : rows) {
        const qreal top = c.y();
        const qreal h1 = c.text(labelX, top, labelW, r.label, labelFont, Qt::AlignRight);
        const qreal h2 = c.text(valueX, top, valueW, r.value,
                                r.mediumValue ? labelFont : receipt_style::base(), Qt::AlignRight);
        // A wrapped label or value makes its row taller, so the next row starts below the taller
        // of the two.
        c.space(std::max(h1, h2));
    }
}

void paintLines(ReceiptCanvas& c, const std::vector<CustomerLineRow>& lines) {
    const Columns col;
    const QFont medium = receipt_style::medium();
    const QFont base = receipt_style::base();
    for (const auto& line : lines) {
        const qreal top = c.y();
        // Each text() call draws its cell and returns its height, so this draws the row as well as
        // measuring it. All four start at the saved top, and the tallest, often a wrapped name,
        // sets the height.
        const qreal h = std::max(
            {c.text(col.nameX, top, col.nameW, line.name, medium),
             c.text(col.qtyX, top, col.qtyW, QString::number(line.quantity), medium, Qt::AlignHCenter),
             c.text(col.priceX, top, col.priceW, receipt_format::plainAmount(line.unitPrice), medium),
             c.text(col.sumX, top, col.sumW, receipt_format::plainAmount(line.sum), base, Qt::AlignRight)});
        c.space(h);
        for (const auto& option : line.options) {
            const qreal otop = c.y();
            const qreal oh = std::max(
                {c.text(col.nameX + 8, otop, col.nameW - 8, option.label, receipt_style::medium(11)),
                 c.text(col.qtyX, otop, col.qtyW, QString::number(option.quantity), medium, Qt::AlignHCenter),
                 c.text(col.priceX, otop, col.priceW, receipt_format::plainAmount(option.price), medium),
                 c.text(col.sumX, otop, col.sumW, receipt_format::plainAmount(option.sum), base,
                        Qt::AlignRight)});
            c.space(oh);
        }
    }
}

} // namespace

// The figures are settled before anything is drawn. Then each part is painted at the running
// height the one before it left, so the order of the calls is the order on paper. The transactions
// serve twice: for the payment rows and for the sale's date in the header.
QImage renderCustomerReceipt(const OrderPostDto& order,
                             const std::optional<ImmList<TransactionModel>>& transactions,
                             const ReceiptSession& session) {
    const CustomerReceiptContent content = CustomerReceipt::content(order, transactions, session);
    const QFont base = receipt_style::base();
    const QFont medium = receipt_style::medium();
    ReceiptCanvas c;
    CheckHeader::paint(c, CheckHeader::content(order, CheckForm::Customer, session, transactions),
                       CheckForm::Customer);
    c.space(20);

    c.separator();
    c.space(10);
    // The same columns as paintLines() uses, which keeps the headings above their figures.
    const Columns col;
    const qreal top = c.y();
    const qreal headH =
        std::max({c.text(col.nameX, top, col.nameW, QStringLiteral("Nimetus"), base),
                  c.text(col.qtyX, top, col.qtyW, QStringLiteral("Kogus"), base, Qt::AlignHCenter),
                  c.text(col.priceX, top, col.priceW, QStringLiteral("Hind"), base),
                  c.text(col.sumX, top, col.sumW, QStringLiteral("Summa"), base, Qt::AlignRight)});
    c.space(headH + 5);
    paintLines(c, content.lines);

    c.space(5);
    c.separator();
    c.space(5);
    paintAmountBlock(c, content.totals);
    c.space(5);
    c.separator();
    c.space(5);
    paintAmountBlock(c, content.vat);
    c.space(5);
    c.separator();

    if (content.unpaid)
        c.textBlock(QStringLiteral("Tasumata"), base, Qt::AlignRight);
    else
        for (const auto& row : content.payments)
            c.textBlock(row.label + QStringLiteral("  ") + row.value, base, Qt::AlignRight);
    c.space(10);
    if (content.loyaltyBonus) {
        // Remembered because the frame can be drawn only once the texts have shown how tall the
        // box is.
        const qreal boxTop = c.y();
        // Room for the frame's line of 2 and a padding of 5, repeated below the texts; the side
        // margin of 7 is the same sum, hence the text width of 14 less than the paper.
        c.space(2 + 5);
        c.textBlock(QStringLiteral("Saate ") + receipt_format::money(*content.loyaltyBonus) +
                        QStringLiteral(" boonusraha"),
                    receipt_style::base(14), Qt::AlignHCenter, 7, ReceiptCanvas::width - 14);
        c.textBlock(QStringLiteral("Saate neid kasutada järgmise tellimuse\nallahindluse saamiseks"), medium,
                    Qt::AlignHCenter, 7, ReceiptCanvas::width - 14);
        c.space(5 + 2);
        c.strokeRect(QRectF(0, boxTop, ReceiptCanvas::width, c.y() - boxTop), 2);
        c.space(5);
    }

    c.separator();
    c.space(5);
    if (!content.qrLink.isEmpty()) {
        c.textBlock(QStringLiteral("Sularahavaba jootraha ja tagasiside"), base, Qt::AlignHCenter);
        // Made at the canvas's pixel ratio, so the 140-wide square drawn below has a picture with
        // that many real pixels and the modules stay sharp.
        const QImage qr =
            QrCode::image(content.qrLink, 140 * ReceiptCanvas::pixelRatio, 10 * ReceiptCanvas::pixelRatio);
        // A link that yields no picture is skipped, but the space below is taken either way.
        if (!qr.isNull())
            c.image(QRectF((ReceiptCanvas::width - 140) / 2, c.y(), 140, 140), qr);
        c.space(140 + 5);
    }
    // A column 275 wide, centred by splitting the rest of the paper evenly on both sides.
    if (content.lowerText)
        c.textBlock(*content.lowerText, medium, Qt::AlignHCenter, (ReceiptCanvas::width - 275) / 2, 275);
    return c.render();
}
