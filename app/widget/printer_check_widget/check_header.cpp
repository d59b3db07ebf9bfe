/*
 * Works out what the top of a receipt says and draws it, for the kitchen slip and for the
 * customer's bill. content() gathers the texts from the order, the session and the transactions
 * into a CheckHeaderContent, and paint() lays that out on the canvas without looking at the order
 * again. Both take the CheckForm and must be given the same one, since each chooses its rows by
 * it. paint() works downwards from the canvas's running height and leaves it below the time row,
 * where the caller goes on.
 */
#include "widget/printer_check_widget/check_header.h"

#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "widget/printer_check_widget/receipt_format.h"
#include "widget/printer_check_widget/receipt_pictures.h"

#include <QFontMetricsF>

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// An empty text counts as absent, so paint() skips the row instead of leaving a blank one.
std::optional<QString> nonEmpty(const std::optional<std::string>& s) {
    if (!s || s->empty())
        return std::nullopt;
    return qs(*s);
}

QString typeWord(OrderType type) {
    switch (type) {
    case OrderType::Delivery:
        return QStringLiteral("Kojuvedu");
    case OrderType::DineIn:
        return QStringLiteral("Einestamine");
    case OrderType::PickUp:
        return QStringLiteral("Kaasa võtma");
    // In Estonian as the other kinds, whatever the screen's language.
    case OrderType::Quick:
        return receipt_format::estonian(QStringLiteral("orderType.quick"));
    case OrderType::Online:
        return receipt_format::estonian(QStringLiteral("orderType.online"));
    }
    // Reached only by a value outside the listed kinds; the number row then has no word.
    return {};
}

// Quick and online orders share the pick-up picture through the default, and so would a kind added
// later, whereas typeWord() needs a case of its own for each kind.
QString typeImage(OrderType type) {
    switch (type) {
    case OrderType::Delivery:
        return receipt_pictures::delivery;
    case OrderType::DineIn:
        return receipt_pictures::dineIn;
    default:
        return receipt_pictures::pickUp;
    }
}

constexpr qreal boxPadX = 5;
constexpr qreal boxPadY = 2;
constexpr qreal typePictureSize = 20;

} // namespace

// Absent without a branch or its printer configuration. The text may still be empty, so content()
// passes it through nonEmpty().
std::optional<std::string> ReceiptSession::upperText() const {
    if (!branch || !branch->printerConfiguration)
        return std::nullopt;
    return branch->printerConfiguration->customerReceiptUpperText;
}

std::optional<std::string> ReceiptSession::lowerText() const {
    if (!branch || !branch->printerConfiguration)
        return std::nullopt;
    return branch->printerConfiguration->customerReceiptLowerText;
}

namespace CheckHeader {

// The source depends on the platform, and the platform branches do not fall through: a Bolt order
// is named by its Bolt details alone, a Wolt order by clientName even when a customer is linked.
// For other orders the linked customer comes before clientName.
std::optional<QString> customerName(const OrderPostDto& order) {
    if (OrderModelExtension::isPlatformBolt(order)) {
        if (!order.boltOrderDetails || !order.boltOrderDetails->clientName)
            return std::nullopt;
        return qs(*order.boltOrderDetails->clientName);
    }
    if (OrderModelExtension::isPlatformWolt(order))
        return order.clientName ? std::optional(qs(*order.clientName)) : std::nullopt;
    if (order.customer)
        return qs(order.customer->fullName());
    return order.clientName ? std::optional(qs(*order.clientName)) : std::nullopt;
}

// Comes from the linked customer only, and never for a Bolt order. content() asks for it once
// there is a name, so a number is not printed by itself.
std::optional<QString> phoneNumber(const OrderPostDto& order) {
    if (OrderModelExtension::isPlatformBolt(order) || !order.customer || !order.customer->phoneNumber)
        return std::nullopt;
    return qs(*order.customer->phoneNumber);
}

CheckHeaderContent content(const OrderPostDto& order, CheckForm form, const ReceiptSession& session,
                           const std::optional<ImmList<TransactionModel>>& transactions) {
    const bool kitchen = form == CheckForm::Kitchen;
    CheckHeaderContent h;
    h.upperText = nonEmpty(session.upperText());
    // Both fields are set together, and paint() tests only the platform: an order without a
    // platform id still gets its inverse box, with no text in it.
    if (OrderModelExtension::isPlatformBolt(order) || OrderModelExtension::isPlatformWolt(order)) {
        h.platform = qs(order.platformType).toUpper();
        h.platformId = qs(order.platformId.value_or(""));
    }
    if (kitchen) {
        // The kitchen goes by the daily number, the bill by the order's id. An order with no id
        // yet leaves the text empty, and the box is drawn all the same.
        h.numberText = QStringLiteral("Tellimuse nr: ") + QString::number(order.dailyNumber);
    } else {
        h.caption = QStringLiteral("Arve number");
        h.numberText = order.id ? QString::number(*order.id) : QString();
    }
    h.typeImage = typeImage(order.type);
    h.typeWord = typeWord(order.type);
    if (kitchen && order.table && order.table->table)
        h.tableName = nonEmpty(order.table->table->name);
    if (auto name = customerName(order)) {
        QString data = *name;
        if (auto phone = phoneNumber(order))
            data += QStringLiteral(", ") + *phone;
        h.customerData = data;
    }
    if (!kitchen) {
        const auto& user = order.createdUser;
        // Without a creating user the session's full name stands for the whole name, and the last
        // name stays empty.
        const QString first =
            user && user->firstName ? qs(*user->firstName) : qs(session.currentUserFullName);
        const QString last = user ? qs(user->lastName.value_or("")) : QString();
        h.cashier = QStringLiteral("Teenindaja: ") + first + QLatin1Char(' ') + last;
    }
    h.timeLabel = kitchen ? translateKey(QStringLiteral("orderInfo.readyOnSlip")) + QStringLiteral(": ")
                          : QStringLiteral("Kuupäev ja kellaaeg: ");
    if (kitchen) {
        // An order still new on a slip is being accepted for cooking: it is due as its card reads
        // once accepted.
        OrderPostDto cooked = order;
        if (cooked.orderStatus == OrderStatus::New)
            cooked.orderStatus = OrderStatus::InPreparation;
        // A slip of changes tells when the changed dishes are due, not a time the order already passed.
        const auto due = OrderModelExtension::changedProducts(cooked).empty()
                             ? OrderModelExtension::dueTime(cooked)
                             : OrderModelExtension::changesDueTime(cooked, DateTime::now());
        // As the board reads it: a given time alone, else "as soon as possible" with the time
        // the cooking ends where that is known (and alone where no time is known).
        const QString asap = translateKey(QStringLiteral("orderInfo.asap"));
        if (!due)
            h.timeValue = asap;
        else if (OrderModelExtension::hasGivenTime(order))
            h.timeValue = receipt_format::time(*due);
        else
            h.timeValue = asap + QLatin1Char(' ') + receipt_format::time(*due);
    } else {
        // The bill tells when the sale was made: the last payment, so that a reprint reads as the
        // first print did; an unpaid bill the moment it prints. Never a due time.
        std::optional<DateTime> sale;
        // Keeps the latest creation time: payments at 12:05 and 12:40 date the bill 12:40.
        // Transactions without a time are passed over, and if none has one the present moment is
        // used.
        if (order.paymentStatus == PaymentStatus::Paid && transactions)
            for (const auto& transaction : *transactions)
                if (transaction.created && (!sale || sale->isBefore(*transaction.created)))
                    sale = transaction.created;
        h.timeValue = receipt_format::dateTime(sale.value_or(DateTime::now()));
    }
    return h;
}

// The size before any clamping to the paper: a text 60 wide gives a box 70 wide, and the height is
// the text's plus 4. An empty text is measured as a space, so the box keeps the height of a line.
// paint() reserves room by this same height, so the two must stay in step.
QSizeF inverseBoxSize(const QString& text) {
    const QFont font = receipt_style::base();
    return {
        ReceiptCanvas::textWidth(text, font) + 2 * boxPadX,
        ReceiptCanvas::textHeight(text.isEmpty() ? QStringLiteral(" ") : text, font, ReceiptCanvas::width) +
            2 * boxPadY};
}

void paintInverseBox(ReceiptCanvas& canvas, QPointF topLeft, const QString& text) {
    const QSizeF size = inverseBoxSize(text);
    // Cuts the box at the right edge of the paper when the text is too wide; the text inside then
    // gets that width less its two margins.
    const qreal w = std::min(size.width(), ReceiptCanvas::width - topLeft.x());
    canvas.fillRect(QRectF(topLeft, QSizeF(w, size.height())), Qt::black);
    canvas.text(topLeft.x() + boxPadX, topLeft.y() + boxPadY, w - 2 * boxPadX, text, receipt_style::base(),
                Qt::AlignLeft, Qt::white);
}

// Optional rows take no room when absent. The table name and the cashier are tested against the
// form as well as for presence.
void paint(ReceiptCanvas& c, const CheckHeaderContent& h, CheckForm form) {
    const bool kitchen = form == CheckForm::Kitchen;
    if (h.upperText)
        c.textBlock(*h.upperText, receipt_style::medium());
    c.space(10);
    c.separator();
    c.space(10);
    if (h.platform) {
        c.textBlock(*h.platform, receipt_style::base());
        c.space(5);
        paintInverseBox(c, QPointF(0, c.y()), h.platformId);
        // Painting the box does not move the running height, so its height is added here, with 5
        // below.
        c.space(inverseBoxSize(h.platformId).height() + 5);
    }

    // Number row: the number on the left, the order type pushed to the right, all centred vertically.
    const QFont base = receipt_style::base();
    // Includes the gap of 5 under the caption, so without a caption the box alone makes up the
    // left side.
    const qreal captionH =
        h.caption ? ReceiptCanvas::textHeight(*h.caption, base, ReceiptCanvas::width) + 5 : 0;
    const QSizeF box = inverseBoxSize(h.numberText);
    const qreal leftH = captionH + box.height();
    // The extra 1 keeps rounding of the measured width from wrapping the word. A long word is held
    // to half the paper and wraps there, which is why its height is measured at this width.
    const qreal wordW =
        std::min<qreal>(ReceiptCanvas::textWidth(h.typeWord, base) + 1, ReceiptCanvas::width / 2);
    const qreal wordH = ReceiptCanvas::textHeight(h.typeWord, base, wordW);
    // The tallest of the three parts sets the row, and each part is shifted by half of what it
    // lacks: in a row 30 high the picture of 20 starts 5 down.
    const qreal rowH = std::max({leftH, typePictureSize, wordH});
    const qreal top = c.y();
    qreal leftTop = top + (rowH - leftH) / 2;
    if (h.caption) {
        c.text(0, leftTop, ReceiptCanvas::width / 2, *h.caption, base);
        leftTop += captionH;
    }
    paintInverseBox(c, QPointF(0, leftTop), h.numberText);
    const qreal wordX = ReceiptCanvas::width - wordW;
    c.text(wordX, top + (rowH - wordH) / 2, wordW, h.typeWord, base);
    // Placed from the right: with a word 80 wide the picture covers the stretch from 110 to 90
    // before the right edge, leaving 10 between them.
    const qreal pictureX = wordX - 10 - typePictureSize;
    c.image(QRectF(pictureX, top + (rowH - typePictureSize) / 2, typePictureSize, typePictureSize),
            receipt_pictures::black(h.typeImage));
    // Everything in the row was placed from the saved top, so the running height moves past it
    // once, here.
    c.space(rowH);

    c.space(15);
    if (kitchen && h.tableName) {
        c.textBlock(*h.tableName, receipt_style::medium());
        c.space(2);
    }
    if (h.customerData)
        c.textBlock(*h.customerData, base);
    c.space(2);
    if (!kitchen && h.cashier) {
        c.textBlock(*h.cashier, receipt_style::medium());
        c.space(2);
    }

    // Time row: the label and the value side by side on one baseline.
    const QFont labelFont = receipt_style::medium();
    // The kitchen's time is set larger than its label, hence the baseline arithmetic below.
    const QFont valueFont = kitchen ? receipt_style::base(20) : receipt_style::medium();
    const qreal labelW =
        std::min<qreal>(ReceiptCanvas::textWidth(h.timeLabel, labelFont) + 1, ReceiptCanvas::width);
    const qreal valueW = ReceiptCanvas::width - labelW;
    const qreal labelH = ReceiptCanvas::textHeight(h.timeLabel, labelFont, labelW);
    const qreal valueH = ReceiptCanvas::textHeight(h.timeValue, valueFont, valueW);
    // Text is placed by its top, so the label is lowered by the difference of the ascents to share
    // the value's baseline: with ascents of 18 and 12 it starts 6 lower. A label with the larger
    // ascent is not raised above the row's top.
    const qreal ascentGap = QFontMetricsF(valueFont).ascent() - QFontMetricsF(labelFont).ascent();
    const qreal labelTop = c.y() + std::max<qreal>(ascentGap, 0);
    c.text(0, labelTop, labelW, h.timeLabel, labelFont);
    c.text(labelW, c.y(), valueW, h.timeValue, valueFont);
    // The label's height counts from the row's top, with its shift, so that a wrapped label or
    // value does not run into what follows.
    c.space(std::max(labelTop - c.y() + labelH, valueH));
}

} // namespace CheckHeader
