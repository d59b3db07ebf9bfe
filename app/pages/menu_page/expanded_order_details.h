#pragma once

#include "pages/menu_page/order_card_rules.h"
#include "utils/decimal.h"
#include "widget/totals_line.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

// One entry of the details' line list: a course header, the marker above a new line, or a line.
struct DetailsLine {
    enum class Kind { Header, NewMarker, Product };
    Kind kind = Kind::Product;
    int groupPosition = 0; // Header: the course's position (shown plus one)
    std::int64_t quantity = 0;
    QString name;
    Decimal amount;
    bool isEdited = false;
    bool isDeleted = false;
    bool divider = false;
    std::optional<std::int64_t> productId; // a line with a product id opens its recipe
    struct Option {
        QString label;
        QString amount;
    };
    std::vector<Option> options;

    // The quantity pill: green for an edited line, primary colour above 1, no fill otherwise.
    enum class Badge { Edited, Filled, Plain };
    Badge badge() const;

    QVariantMap toVariant() const;
};

// Everything the expanded card shows below its head, from one order.
struct ExpandedDetails {
    QString deliveryInfo;
    QString numberText;
    QString inTimeText;
    QString forTimeText;
    std::vector<DetailsLine> lines;
    std::vector<TotalsLine> totals;
    QString totalLabel;
    // What is left to pay: lines, fee, less bonus and discount.
    Decimal toPayAmount;
    QString note;
    bool isOffline = false;
    bool showPrintSelector = false;
};

namespace ExpandedOrderDetailsRules {
// The unit price of a line: Wolt's discounted or Wolt price, Bolt's price, else the manual or
// the product's end price; 0 where the record has none.
Decimal unitPrice(const OrderProductModel& line, bool isBolt, bool isWolt);
// The bonus payment: the first payment by the branch's online "Bonus" method.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch);
ExpandedDetails details(const OrderPostDto& order, const OrderCardContext& context,
                        const std::string& languageCode);
} // namespace ExpandedOrderDetailsRules

// The expanded card's details for QML: fed the order record, each value notifies only when
// it changed.
class ExpandedOrderDetailsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(QString deliveryInfo READ deliveryInfo NOTIFY changed)
    Q_PROPERTY(QString numberText READ numberText NOTIFY changed)
    Q_PROPERTY(QString inTimeText READ inTimeText NOTIFY changed)
    Q_PROPERTY(QString forTimeText READ forTimeText NOTIFY changed)
    // [{ kind: "header" | "newMarker" | "product", groupPosition, quantity, badge: "edited" |
    //    "filled" | "plain", name, amount, isEdited, isDeleted, divider, productId (-1: none),
    //    options: [{ label, amount }] }]
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    // Totals lines as TotalsLines draws them.
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY changed)
    Q_PROPERTY(QString toPayText READ toPayText NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY changed)
    Q_PROPERTY(bool showPrintSelector READ showPrintSelector NOTIFY changed)
    Q_PROPERTY(bool shouldPrintKitchenReceipt READ shouldPrintKitchenReceipt NOTIFY changed)
public:
    explicit ExpandedOrderDetailsModel(QObject* parent = nullptr);

    void setContext(OrderCardContext context);
    QVariant order() const { return QVariant::fromValue(m_order); }
    void setOrder(const QVariant& order);

    QString deliveryInfo() const { return m_view.value(QStringLiteral("deliveryInfo")).toString(); }
    QString numberText() const { return m_view.value(QStringLiteral("numberText")).toString(); }
    QString inTimeText() const { return m_view.value(QStringLiteral("inTimeText")).toString(); }
    QString forTimeText() const { return m_view.value(QStringLiteral("forTimeText")).toString(); }
    QVariantList lines() const { return m_view.value(QStringLiteral("lines")).toList(); }
    QVariantList totals() const { return m_view.value(QStringLiteral("totals")).toList(); }
    QString totalLabel() const { return m_view.value(QStringLiteral("totalLabel")).toString(); }
    QString toPayText() const { return m_view.value(QStringLiteral("toPayText")).toString(); }
    QString note() const { return m_view.value(QStringLiteral("note")).toString(); }
    bool isOffline() const { return m_view.value(QStringLiteral("isOffline")).toBool(); }
    bool showPrintSelector() const { return m_view.value(QStringLiteral("showPrintSelector")).toBool(); }
    bool shouldPrintKitchenReceipt() const { return m_order.shouldPrintKitchenReceipt; }

signals:
    void changed();

private:
    OrderCardContext context() const;
    void recompute();

    OrderPostDto m_order;
    bool m_hasOrder = false;
    std::optional<OrderCardContext> m_context;
    QVariantMap m_view;
};
