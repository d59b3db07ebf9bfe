#include "extensions/cash_desk_display.h"

#include "extensions/num_extension.h"
#include "providers/translation/translate_key.h"

namespace {
QString twoDigits(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}
} // namespace

QString CashDeskDisplay::shiftTime(const DateTime& time) {
    const auto p = time.toLocal().parts();
    return QStringLiteral("%1/%2/%3   %4:%5")
        .arg(twoDigits(p.day), twoDigits(p.month),
             QString::number(p.year).rightJustified(4, QLatin1Char('0')), twoDigits(p.hour),
             twoDigits(p.minute));
}

QString CashDeskDisplay::listTime(const DateTime& time) {
    const auto p = time.toLocal().parts();
    return QStringLiteral("%1/%2/%3    %4:%5")
        .arg(twoDigits(p.day), twoDigits(p.month), twoDigits(((p.year % 100) + 100) % 100), twoDigits(p.hour),
             twoDigits(p.minute));
}

QString CashDeskDisplay::money(double amount) {
    return DecimalHelper::toCurrency(NumExtension::d(amount));
}

QString CashDeskDisplay::paymentMethodLabelKey(const std::string& name) {
    if (name == "Bonus")
        return QStringLiteral("paymentMethodTypes.bonus");
    if (name == "Online")
        return QStringLiteral("paymentMethodTypes.online");
    if (name == "Card")
        return QStringLiteral("paymentMethodTypes.card");
    if (name == "Cash")
        return QStringLiteral("paymentMethodTypes.cash");
    return QStringLiteral("paymentMethodTypes.other");
}

QColor CashDeskDisplay::amountColor(std::optional<TransactionType> type) {
    const bool out = type == TransactionType::PAY_OUT || type == TransactionType::SafeDrop;
    return QColor::fromRgba(out ? 0xFFFF5C5C : 0xFF6DCD77);
}

bool CashDeskDisplay::isFinanceBlurred(const std::optional<BranchModel>& branch) {
    return branch && branch->account && !branch->account->showFinanceInfoInPOS;
}

QString CashDeskDisplay::translate(const QString& key, const QStringList& positional,
                                   const QVariantMap& named) {
    QString text = translateKey(key, positional);
    for (auto it = named.begin(); it != named.end(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value().toString());
    return text;
}
