/*
 * Selects the part of an order that concerns one kitchen printer and paints it as a receipt.
 * KitchenReceipt::content does the selecting: it lists the order's lines, groups them into courses
 * and filters lines and options by station. renderKitchenReceipt then only lays out the result:
 * header, column titles, courses with their lines, loose options and the order note. Once any line
 * of the order is new, edited or deleted, only changed lines are printed as lines.
 */
#include "widget/printer_check_widget/kitchen_receipt.h"

#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/product_group_header.h"
#include "widget/printer_check_widget/receipt_canvas.h"
#include "widget/printer_check_widget/receipt_format.h"
#include "widget/printer_check_widget/receipt_pictures.h"

#include <algorithm>

namespace {

bool hasStation(const KitchenStationIds& stations, std::int64_t id) {
    return std::find(stations.begin(), stations.end(), id) != stations.end();
}

bool isChanged(const OrderProductModel& line) {
    return line.isNew || line.isEdited || line.isDeleted;
}

void append(std::vector<OrderProductModel>& out, const std::vector<OrderProductModel>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

} // namespace

namespace KitchenReceipt {

// A line without a product or without a station belongs to every printer, so it cannot vanish for
// lack of a station. With stations {2, 3}, a product of station 3 matches and one of station 5
// does not.
bool lineBelongs(const OrderProductModel& line, const KitchenStationIds& stations) {
    return !line.product || !line.product->stationId || hasStation(stations, *line.product->stationId);
}

// Options follow the same rule by their own station, independently of the line they hang on.
bool optionBelongs(const ProductOptionDto& option, const KitchenStationIds& stations) {
    return !option.option || !option.option->stationId || hasStation(stations, *option.option->stationId);
}

std::vector<OrderProductModel> productList(const OrderPostDto& order) {
    std::vector<OrderProductModel> list = OrderModelExtension::newProducts(order);
    append(list, OrderModelExtension::editedProducts(order));
    append(list, OrderModelExtension::products(order));
    append(list, OrderModelExtension::deletedProducts(order));
    return list;
}

KitchenReceiptContent content(const OrderPostDto& order, const KitchenStationIds& stations) {
    const std::vector<OrderProductModel> list = productList(order);
    // Looked up over the whole order, before any station filter. A change on another station's
    // line therefore also puts this printer into changes-only mode.
    const bool orderHasChanges = std::any_of(list.begin(), list.end(), isChanged);
    const auto groups = productListToGroups(ImmList<OrderProductModel>(list));

    KitchenReceiptContent out;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<OrderProductModel> stationLines;
        for (const auto& line : groups[i].orderProducts)
            if (lineBelongs(line, stations))
                stationLines.push_back(line);
        const bool anyChanged = std::any_of(stationLines.begin(), stationLines.end(), isChanged);
        // Drops a course with nothing for this printer, or with nothing changed for it when the
        // order has changes. Skipping here also keeps empty course headers off the paper.
        if (stationLines.empty() || (orderHasChanges && !anyChanged))
            continue;
        KitchenCourse course;
        // The position among all groups is kept, not the position among printed ones, so printers
        // agree on course numbers. If only the third of three courses has lines here, its index is
        // 2 and it prints as III.
        course.index = static_cast<int>(i);
        course.showHeader = groups.size() > 1;
        for (const auto& line : stationLines) {
            if (orderHasChanges && !isChanged(line))
                continue;
            KitchenLine printed{line, {}};
            for (const auto& option : line.options)
                if (optionBelongs(option, stations))
                    printed.options.push_back(option);
            course.lines.push_back(std::move(printed));
        }
        out.courses.push_back(std::move(course));
    }

    for (const auto& line : list) {
        // Leaves only unchanged lines that belong to another station. Their product is not printed
        // here, so options for this printer would otherwise have no line to appear under.
        if (isChanged(line) || !line.product || !line.product->stationId ||
            hasStation(stations, *line.product->stationId))
            continue;
        for (const auto& option : line.options)
            if (optionBelongs(option, stations))
                out.extraOptions.push_back(option);
    }

    // False for an order whose lines are all deleted with no new or edited mark. A line that is
    // both edited and deleted still counts.
    const bool anyNotDeleted = std::any_of(list.begin(), list.end(), [](const OrderProductModel& l) {
        return l.isNew || l.isEdited || !l.isDeleted;
    });
    out.hasKitchenContent = anyNotDeleted || (!list.empty() && !out.extraOptions.empty());
    return out;
}

} // namespace KitchenReceipt

namespace {

// Of the 280 pixels the name column gets 210, and the remaining 70 hold the quantity.
constexpr qreal nameShare = 6.0 / 8.0;

// An option row: returns its height.
qreal paintOptionRow(ReceiptCanvas& c, const ProductOptionDto& option, bool struck) {
    const qreal nameW = ReceiptCanvas::width * nameShare;
    const qreal top = c.y();
    const qreal labelH =
        c.text(8, top, nameW - 8, receipt_format::optionLabel(option), receipt_style::medium(15));
    const qreal qtyH = c.text(nameW, top, ReceiptCanvas::width - nameW, QString::number(option.quantity),
                              receipt_style::medium(16), Qt::AlignRight);
    const qreal h = std::max(labelH, qtyH);
    if (struck)
        c.line(0, top + h / 2, ReceiptCanvas::width, top + h / 2, 2);
    c.space(h);
    return h;
}

void paintLine(ReceiptCanvas& c, const KitchenLine& printed) {
    const auto& line = printed.line;
    if (line.isNew) {
        const QFont font = receipt_style::medium(10);
        // One spare pixel keeps the word from wrapping when it is laid out at its own measured
        // width.
        const qreal textW = ReceiptCanvas::textWidth(QStringLiteral("Uus"), font) + 1;
        const qreal textH = ReceiptCanvas::textHeight(QStringLiteral("Uus"), font, textW);
        // The rules on both sides share what the word and its two gaps of 8 leave over. With textW
        // 20, side is 122, and 122 + 8 + 20 + 8 + 122 fills the 280.
        const qreal side = (ReceiptCanvas::width - textW - 16) / 2;
        const qreal mid = c.y() + textH / 2;
        c.fillRect(QRectF(0, mid, side, 1), Qt::black);
        c.text(side + 8, c.y(), textW, QStringLiteral("Uus"), font);
        c.fillRect(QRectF(side + 16 + textW, mid, side, 1), Qt::black);
        c.space(textH);
    }
    const qreal nameW = ReceiptCanvas::width * nameShare;
    const qreal top = c.y();
    const QString name =
        line.product ? receipt_format::printedName(line.product->nameTranslations) : QString();
    const qreal nameH = c.text(0, top, nameW, name, receipt_style::medium(16));
    const QFont qtyFont = receipt_style::medium(16);
    const QString qty = QString::number(line.quantity);
    const qreal qtyH = c.text(nameW, top, ReceiptCanvas::width - nameW, qty, qtyFont, Qt::AlignRight);
    if (line.isEdited) {
        // The quantity is right-aligned, so the icon is placed from the paper's right edge: past
        // the digits, a gap of 4 and its own 16. A quantity 10 wide puts it at 250.
        const qreal iconX = ReceiptCanvas::width - ReceiptCanvas::textWidth(qty, qtyFont) - 4 - 16;
        c.image(QRectF(iconX, top + (qtyH - 16) / 2, 16, 16),
                receipt_pictures::black(receipt_pictures::edited));
    }
    const qreal h = std::max({nameH, qtyH, line.isEdited ? 16.0 : 0.0});
    // Recorded after the texts, so the strike is painted over them. It crosses the middle of the
    // full row height, also when the name wraps.
    if (line.isDeleted)
        c.line(0, top + h / 2, ReceiptCanvas::width, top + h / 2, 2);
    c.space(h);
    for (const auto& option : printed.options)
        paintOptionRow(c, option, line.isDeleted);
}

} // namespace

KitchenReceiptImage renderKitchenReceipt(const OrderPostDto& order, const KitchenStationIds& stations,
                                         const ReceiptSession& session) {
    const KitchenReceiptContent content = KitchenReceipt::content(order, stations);
    ReceiptCanvas c;
    c.space(10);
    CheckHeader::paint(c, CheckHeader::content(order, CheckForm::Kitchen, session), CheckForm::Kitchen);
    c.space(15);

    c.separator();
    c.space(10);
    const QFont base = receipt_style::base();
    const qreal nameW = ReceiptCanvas::width * nameShare;
    // Both titles are placed at the same height, since text() leaves the running height alone
    // until space() is called.
    const qreal headH = std::max(
        c.text(0, c.y(), nameW, QStringLiteral("Nimetus"), base),
        c.text(nameW, c.y(), ReceiptCanvas::width - nameW, QStringLiteral("Kogus"), base, Qt::AlignRight));
    c.space(headH + 5);
    for (const auto& course : content.courses) {
        if (course.showHeader) {
            c.space(4);
            ProductGroupHeaderPrint::paint(c, course.index);
            c.space(4);
        }
        for (const auto& line : course.lines)
            paintLine(c, line);
    }
    // These options print without a product name above them and are never struck, as they come
    // only from unchanged lines.
    for (const auto& option : content.extraOptions)
        paintOptionRow(c, option, false);
    c.space(20);

    if (order.note && !order.note->empty()) {
        c.separator();
        c.space(10);
        c.textBlock(QString::fromStdString(*order.note), receipt_style::medium());
    }
    // The image is made whatever the flag says; the caller gets both and decides whether to print.
    return {c.render(), content.hasKitchenContent};
}
