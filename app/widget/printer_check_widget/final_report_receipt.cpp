/*
 * Builds the printed report of one cash-register shift as a flat list of typed items, then paints
 * that list on a receipt canvas. renderFinalReport asks FinalReport::items for the list, where a
 * short-lived Builder appends items in print order, and paintItems walks it once, moving the
 * canvas down item by item. The list is complete before painting begins, so an amount that is not
 * a number throws before anything is drawn and is answered with a one-line error receipt.
 */
#include "widget/printer_check_widget/final_report_receipt.h"

#include "extensions/num_extension.h"
#include "widget/printer_check_widget/receipt_canvas.h"
#include "widget/printer_check_widget/receipt_format.h"

#include <stdexcept>

namespace {

using Item = FinalReportItem;
using Kind = FinalReportItem::Kind;

// Good for a single build(), which moves the collected list out. It keeps a reference to the
// report, so the report must outlive it.
class Builder {
public:
    // The euro sign stands in only when the report has no currency at all; an empty currency
    // string is used as it is.
    explicit Builder(const FinalReportDto& report)
        : m_report(report), m_symbol(QString::fromStdString(report.currency.value_or("€"))) {}

    // These helpers fill FinalReportItem by position: kind, space, label, count, value, boldLabel.
    // They must change together with the order of the struct's fields.
    void space(qreal h) { m_items.push_back({Kind::Space, h, {}, {}, {}, false}); }
    void separator() { m_items.push_back({Kind::Separator, 0, {}, {}, {}, false}); }
    void line(const QString& label, const QString& value) {
        m_items.push_back({Kind::Line, 0, label + QStringLiteral(": ") + value, {}, {}, false});
    }
    void heading(const QString& text) { m_items.push_back({Kind::Heading, 0, text, {}, {}, false}); }
    // The amount is formatted here, so the item holds finished text, while an absent count stays
    // absent and remains distinct from zero. The call needs this-> because the parameter hides the
    // method of the same name.
    void row(const QString& label, std::optional<std::int64_t> count, const FinalReportDto::Amount& amount,
             bool bold = false) {
        m_items.push_back({Kind::Row, 0, label, count, this->amount(amount), bold});
    }
    void block() {
        space(10);
        separator();
        space(10);
    }

    // An absent amount gives an empty string, which leaves its cell blank. A present value that is
    // not a number throws and so ends the whole build.
    QString amount(const FinalReportDto::Amount& value) const {
        if (!value)
            return {};
        if (!value->is_number())
            throw std::invalid_argument("report amount is not a number");
        return NumExtension::priceFormat(value->get<double>(), m_symbol);
    }
    static QString text(const std::optional<std::string>& v) {
        return QString::fromStdString(v.value_or(""));
    }
    static QString time(const std::optional<DateTime>& v) {
        return v ? receipt_format::dateTime(*v) : QString();
    }

    std::vector<Item> build() {
        const auto& r = m_report;
        space(5);
        line(QStringLiteral("Kassavahetuse nr."), QString::number(r.cashShift));
        space(5);
        line(QStringLiteral("Teenindaja"), text(r.cashier));
        line(QStringLiteral("Kassa"), text(r.cashbox));
        line(QStringLiteral("Avamise aeg"), time(r.opened));
        line(QStringLiteral("Sulgemise aeg"), time(r.closed));
        row(QStringLiteral("Läbimüük"), std::nullopt, r.completedPaidAmount);
        row(QStringLiteral("Keskmine korv, kinnised arved"), r.completedPaidCount,
            r.completedPaidAverageAmount);

        block();
        heading(QStringLiteral("Sularahatehingud"));
        space(5);
        row(QStringLiteral("Kassavahetuse algus"), std::nullopt, r.opening);
        row(QStringLiteral("Sularahamüük / tšekkide arv"), r.paidByCashCount, r.paidByCashAmount);
        row(QStringLiteral("Sissemaksed"), std::nullopt, r.payIn);
        row(QStringLiteral("Väljamaksed"), std::nullopt, r.payOut);
        row(QStringLiteral("Inkassatsioon"), std::nullopt, r.safeDrop);
        row(QStringLiteral("Eeldatav sularahasumma"), std::nullopt, r.expectedClosing);
        row(QStringLiteral("Kassavahetuse lõpp"), std::nullopt, r.actualClosing);
        row(QStringLiteral("Erinevus"), std::nullopt, r.difference);
        const QString rejected = QStringLiteral("Tagasilükatud tellimused");
        // Needs both the shop flag and at least one rejected cash order, so this row never prints
        // a zero count.
        if (r.shop && r.shopRejectedCashCount > 0)
            row(rejected, r.shopRejectedCashCount, r.shopRejectedCashAmount);

        block();
        heading(QStringLiteral("Kaardimaksed"));
        space(5);
        row(QStringLiteral("Kaardimaksed"), r.paidByCardCount, r.paidByCardAmount);
        if (r.shop && r.shopRejectedOnlineCount > 0)
            row(rejected, r.shopRejectedOnlineCount, r.shopRejectedOnlineAmount);

        block();
        row(QStringLiteral("Online tellimused kokku"), r.paidByOnlineCount, r.paidByOnlineAmount, true);
        if (r.shop) {
            space(5);
            row(QStringLiteral("WEB tellimused"), std::nullopt, r.shopAmount, true);
            if (r.shopRejectedCount > 0) {
                space(5);
                row(rejected, r.shopRejectedCount, r.shopRejectedAmount);
            }
        }
        // Same pattern as the shop block: the flag decides whether the total row prints, even with
        // nothing sold, and the rejected row follows only for a count above zero.
        if (r.bolt) {
            space(10);
            row(QStringLiteral("BOLT tellimused"), r.boltCount, r.boltAmount, true);
            if (r.boltRejectedCount > 0) {
                space(5);
                row(rejected, r.boltRejectedCount, r.boltRejectedAmount);
            }
        }
        if (r.wolt) {
            space(10);
            row(QStringLiteral("WOLT tellimused"), r.woltCount, r.woltAmount, true);
            if (r.woltRejectedCount > 0) {
                space(5);
                row(rejected, r.woltRejectedCount, r.woltRejectedAmount);
            }
        }

        block();
        row(QStringLiteral("Tühistatud arved"), r.canceledCount, r.canceledAmount);
        row(QStringLiteral("Maksmata arved"), r.unpaidCount, r.unpaidAmount);
        row(QStringLiteral("Arved soodustusega"), r.discountedCount, r.discountedAmount);

        if (!r.orderHistoriesWithDeletedProducts.empty()) {
            block();
            heading(QStringLiteral("Kustutatud toodete nimekiri"));
            space(5);
            // Order numbers and product names are added as headings, so they print across the full
            // width in the base font. An entry without a product list still prints its order
            // number.
            for (const auto& entry : r.orderHistoriesWithDeletedProducts) {
                heading(QStringLiteral("Tellimuse nr.: ") + QString::number(entry.orderId));
                if (entry.orderHistoryProducts)
                    for (const auto& product : *entry.orderHistoryProducts)
                        heading(receipt_format::printedName(product.nameTranslations));
            }
        }
        space(10);
        // A member is not moved implicitly on return, so without std::move the whole list would be
        // copied.
        return std::move(m_items);
    }

private:
    const FinalReportDto& m_report;
    QString m_symbol;
    std::vector<Item> m_items;
};

void paintItems(ReceiptCanvas& c, const std::vector<Item>& items) {
    const QFont base = receipt_style::base();
    const QFont medium = receipt_style::medium();
    // The columns take three, one and one fifths of the width: 168 for the label, 56 for the count
    // and 56 for the amount, together 280.
    const qreal labelW = ReceiptCanvas::width * 3 / 5;
    const qreal cellW = ReceiptCanvas::width / 5;
    for (const auto& item : items) {
        switch (item.kind) {
        case Kind::Space:
            c.space(item.space);
            break;
        case Kind::Separator:
            c.separator();
            break;
        case Kind::Line:
            c.textBlock(item.label, medium);
            break;
        case Kind::Heading:
            c.textBlock(item.label, base);
            break;
        case Kind::Row: {
            const qreal top = c.y();
            // The three cells share one top because text() does not move the running height; the
            // row then advances by its tallest cell. With a label wrapped to 28 and the others 14
            // high, the next item starts 28 lower. An absent count draws nothing, while a count of
            // zero prints "(0)".
            const qreal h = std::max(
                {c.text(0, top, labelW, item.label, item.boldLabel ? base : medium),
                 c.text(labelW, top, cellW, item.count ? QStringLiteral("(%1)").arg(*item.count) : QString(),
                        base, Qt::AlignHCenter),
                 c.text(labelW + cellW, top, cellW, item.value, base, Qt::AlignRight)});
            c.space(h);
            break;
        }
        }
    }
}

} // namespace

namespace FinalReport {
std::vector<FinalReportItem> items(const FinalReportDto& report) {
    return Builder(report).build();
}
} // namespace FinalReport

QImage renderFinalReport(const FinalReportDto& report) {
    ReceiptCanvas c;
    try {
        paintItems(c, FinalReport::items(report));
    } catch (const std::exception&) {
        // A fresh canvas drops any steps and height already recorded, so the error text stands
        // alone at the top.
        c = ReceiptCanvas();
        c.textBlock(QStringLiteral("Final Print Error"), receipt_style::base());
    }
    return c.render(FinalReport::maxHeight);
}
