/*
 * Flattens an order into the values the bill view binds to. setOrder takes the rows from
 * OrderCheck::rows and turns each into a map whose "kind" tells which other keys it carries, then
 * fills in the courier and employee texts. It signals once, after all members are set, and a later
 * change to the order shows only after another call.
 */
#include "widget/order_check_widget/order_check_model.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "widget/order_check_widget/order_check_rows.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

namespace {

// "edited" (green with a dot) only when changes are shown; "many" for a quantity above 1.
QString badge(const OrderProductModel& line, bool showChanges) {
    // The edited state is tested before the quantity: an edited line of 3 is "edited" with changes
    // shown and "many" without.
    if (showChanges && line.isEdited)
        return QStringLiteral("edited");
    return line.quantity > 1 ? QStringLiteral("many") : QStringLiteral("plain");
}

} // namespace

void OrderCheckModel::setOrder(const OrderPostDto& order, bool showChanges,
                               const std::vector<EmployeeModel>& couriers, const std::string& languageCode) {
    // The platform is the same for the whole order, so it is worked out once and passed to each
    // line's unit price.
    const bool bolt = OrderModelExtension::isPlatformBolt(order);
    const bool wolt = OrderModelExtension::isPlatformWolt(order);
    m_rows.clear();
    for (const auto& row : OrderCheck::rows(order, showChanges)) {
        QVariantMap item;
        switch (row.kind) {
        case BillRow::Kind::CourseHeader:
            item[QStringLiteral("kind")] = QStringLiteral("course");
            // The index counts from zero.
            item[QStringLiteral("index")] = row.courseIndex;
            break;
        case BillRow::Kind::NewMarker:
            item[QStringLiteral("kind")] = QStringLiteral("new");
            break;
        case BillRow::Kind::Line: {
            // OrderCheck::rows fills `line` for this kind of row only, so the dereference belongs
            // in this case and not in the two above.
            const auto& line = *row.line;
            item[QStringLiteral("kind")] = QStringLiteral("line");
            item[QStringLiteral("quantity")] = QString::number(line.quantity);
            item[QStringLiteral("badge")] = badge(line, showChanges);
            item[QStringLiteral("name")] =
                line.product ? QString::fromStdString(line.product->name(languageCode)) : QString();
            // The multiplication is done in Decimal and formatted afterwards: a unit price of 2.50
            // and a quantity of 3 make 7.50.
            const Decimal total =
                CustomerReceipt::unitPrice(line, bolt, wolt) * Decimal(static_cast<long long>(line.quantity));
            item[QStringLiteral("total")] = DecimalHelper::toCurrency(total);
            item[QStringLiteral("removed")] = showChanges && line.isDeleted;
            item[QStringLiteral("divider")] = row.divider;
            QVariantList options;
            for (const auto& option : line.options) {
                // An option without its `option` record still gets a row: its name and unit are
                // passed on empty, while quantity and total remain.
                QVariantMap o;
                // On screen in the interface language, as the card shows it; the printed receipt keeps "et".
                o[QStringLiteral("text")] =
                    QString::number(option.quantity) + QStringLiteral("x ") +
                    receipt_format::optionLabel(
                        option.option ? QString::fromStdString(option.option->name(languageCode)) : QString(),
                        option.optionGroupQuantity,
                        option.option ? UnitsExtension::shownUnit(option.option->units) : QString());
                // Only the option's own quantity counts here, not the line's: a price of 0.50
                // taken twice gives 1.00 even on a line of 3. A missing price counts as 0.
                o[QStringLiteral("total")] =
                    DecimalHelper::toCurrency(NumExtension::d(option.price.value_or(0)) *
                                              Decimal(static_cast<long long>(option.quantity)));
                options.push_back(o);
            }
            item[QStringLiteral("options")] = options;
            break;
        }
        }
        m_rows.push_back(item);
    }
    m_showChanges = showChanges;
    m_isDelivery = order.type == OrderType::Delivery;
    // An absent value becomes an empty string, which also replaces whatever the previous order
    // left in the member.
    m_courierName = OrderCheck::courierName(order, couriers).value_or(QString());
    m_courierPhoneNumber = OrderCheck::courierPhoneNumber(order, couriers).value_or(QString());
    m_employeeName = OrderCheck::employeeName(order).value_or(QString());
    emit changed();
}
