/*
 * Turns model values into the text that receipts print: amounts, Estonian names and units, option
 * labels, local times and Roman numerals. The functions are independent apart from small chains,
 * such as optionLabel, which goes through printedUnit to estonian. Missing translations fall back
 * to the key or the raw unit.
 */
#include "widget/printer_check_widget/receipt_format.h"

#include "extensions/double_extension.h"
#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "providers/translation/json_translator.h"

#include <cmath>

namespace receipt_format {

// Not formatMoney with an empty symbol: the locale would put in its own currency sign.
QString plainAmount(const Decimal& v) {
    // Rounding happens on the Decimal, before the conversion to double.
    return MoneyLocale::current().toString(v.round(2).toDouble(), 'f', 2);
}

QString money(const Decimal& v) {
    return DecimalHelper::toCurrency(v);
}

QString money(double v) {
    return DecimalHelper::toCurrency(NumExtension::d(v));
}

QString printedName(const LocalizedNames& names) {
    return QString::fromStdString(localized_name::lookup(names, "et"));
}

QString estonian(const QString& key) {
    // The translations load once, on the first call, and the translator is kept for the life of
    // the process.
    static const auto* texts = [] {
        auto* translator = new JsonTranslator;
        translator->loadJson(QStringLiteral(":/assets/translations/et-EE.json"));
        return translator;
    }();
    const QString printed = texts->translate("", key.toUtf8().constData());
    return printed.isEmpty() ? key : printed;
}

QString printedUnit(const std::string& units) {
    if (units.empty())
        return {};
    const QString key = QStringLiteral("units.") + QString::fromStdString(units);
    const QString printed = estonian(key);
    // Getting the key back means no translation was found, so the raw unit is printed without the
    // "units." prefix.
    return printed == key ? QString::fromStdString(units) : printed;
}

QString optionLabel(const ProductOptionDto& option) {
    const QString name = option.option ? printedName(option.option->nameTranslations) : QString();
    if (!option.optionGroupQuantity)
        return name;
    // Read as it is counted: "1 tk", not "1.0pcs".
    const QString units = option.option ? printedUnit(option.option->units) : QString();
    QString amount = DoubleExtension::countText(*option.optionGroupQuantity);
    if (!units.isEmpty())
        amount += QLatin1Char(' ') + units;
    // Both values go in with one arg() call, so a "%2" inside a product name stays as it is.
    return name.isEmpty() ? QStringLiteral("(%1)").arg(amount) : QStringLiteral("%1 (%2)").arg(name, amount);
}

// Units follow the number without a space here, unlike the overload above: 2 and "kg" give
// "(2kg)".
QString optionLabel(const QString& name, const std::optional<double>& groupQuantity, const QString& units) {
    QString label = name;
    if (groupQuantity)
        label += (label.isEmpty() ? QStringLiteral("(") : QStringLiteral(" (")) +
                 DoubleExtension::countText(*groupQuantity) + units + QLatin1Char(')');
    return label;
}

// Parts are converted to local time and zero-padded, so day 5 of month 3 starts with "05.03.".
QString dateTime(const DateTime& value) {
    const auto p = value.toLocal().parts();
    return QStringLiteral("%1.%2.%3 %4")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(time(value));
}

QString time(const DateTime& value) {
    const auto p = value.toLocal().parts();
    return QStringLiteral("%1:%2")
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'));
}

// A fraction in lowest terms ends in decimal form only if its denominator has no prime factors but
// 2 and 5. For 1/40, 40 shrinks to 5 and then 1, giving true; 1/6 leaves 3, giving false.
bool isFiniteDecimal(const Decimal& v) {
    mpz_class den = v.raw().get_den();
    for (const unsigned long f : {2UL, 5UL}) {
        while (mpz_divisible_ui_p(den.get_mpz_t(), f))
            mpz_divexact_ui(den.get_mpz_t(), den.get_mpz_t(), f);
    }
    return den == 1;
}

} // namespace receipt_format

QString romanNumeral(int value) {
    if (value < 1)
        return {};
    // Numerals stop at 3999; a later course still needs a visible mark.
    if (value > 3999)
        return QString::number(value);
    // The order must stay descending, with the subtractive pairs in their places, because the loop
    // takes the largest fitting entry each time. For 49 it takes 40 as XL and then 9 as IX, giving
    // XLIX.
    static constexpr std::pair<int, const char*> table[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString out;
    for (const auto& [n, s] : table) {
        while (value >= n) {
            out += QLatin1String(s);
            value -= n;
        }
    }
    return out;
}
