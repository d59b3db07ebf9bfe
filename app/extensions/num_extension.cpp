#include "extensions/num_extension.h"

namespace {
std::optional<QLocale>& pinnedLocale() {
    static std::optional<QLocale> l;
    return l;
}
std::function<std::optional<QString>()>& currencySource() {
    static std::function<std::optional<QString>()> s;
    return s;
}
} // namespace

QLocale MoneyLocale::current() { return pinnedLocale().value_or(QLocale::system()); }
void MoneyLocale::set(std::optional<QLocale> locale) { pinnedLocale() = std::move(locale); }

QString DecimalHelper::formatMoney(const Decimal& v, const QString& symbol, int decimalDigits) {
    // Round exactly first so that the locale only lays out digits that are already right.
    return MoneyLocale::current().toCurrencyString(v.round(decimalDigits).toDouble(), symbol, decimalDigits);
}

QString NumExtension::priceFormat(double v, const QString& symbol) {
    return DecimalHelper::formatMoney(d(v), symbol, 2);
}

QString DecimalHelper::toCurrency(const Decimal& v, int decimalDigits) {
    QString symbol = QStringLiteral("€");
    if (currencySource()) {
        if (auto c = currencySource()(); c && !c->isEmpty())
            symbol = *c;
    }
    return formatMoney(v, symbol, decimalDigits);
}

void DecimalHelper::setCurrencySource(std::function<std::optional<QString>()> source) {
    currencySource() = std::move(source);
}

Decimal ListDecimalHelper::sum(const std::vector<Decimal>& values) {
    Decimal total;
    for (const auto& v : values)
        total += v;
    return total;
}
