/*
 * Decides, after each edit of a text field, whether the new value stands, the old one comes back
 * or a fixed text replaces it. Each rule is a pattern whose first match must equal the whole new
 * text; a partial match counts as a refusal.
 */
#include "utils/input_formatters.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The first match found scanning from the start of the text, if any.
std::optional<QString> firstMatch(const QRegularExpression& pattern, const QString& text) {
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0);
}

// The comparison rejects trailing characters that the pattern alone would let pass: "12a" matches
// as "12", which is not the whole text.
bool firstMatchIsWhole(const QRegularExpression& pattern, const QString& text) {
    const auto found = firstMatch(pattern, text);
    return found && *found == text;
}

// \d stays ASCII: QRegularExpression does not use Unicode properties unless asked.
const QRegularExpression& currencyPattern() {
    static const QRegularExpression re(QStringLiteral("^\\d*\\.?\\d*"));
    return re;
}

} // namespace

TextEditingValue CurrencyTextInputFormatter(const TextEditingValue& oldValue,
                                            const TextEditingValue& newValue) {
    const auto found = firstMatch(currencyPattern(), newValue.text);
    // Tested before the general comparison, because a lone point is a whole match too and would be
    // kept as it is.
    if (found && *found == QStringLiteral("."))
        return TextEditingValue::withCursorAtEnd(QStringLiteral("0."));
    return found && *found == newValue.text ? newValue : oldValue;
}

TextEditingValue CurrencyTextInputFormatterZeroDefault(const TextEditingValue& oldValue,
                                                       const TextEditingValue& newValue) {
    return firstMatchIsWhole(currencyPattern(), newValue.text) ? newValue : oldValue;
}

TextEditingValue HourInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    // The first branch takes an empty field or one digit, the second 10 to 12. "13" fits neither,
    // so the old value stays.
    static const QRegularExpression re(QStringLiteral("^([0-9]?)$|^(1[0-2]?)$"));
    return firstMatchIsWhole(re, newValue.text) ? newValue : oldValue;
}

TextEditingValue MinuteInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    // The anchors bind only the first and the last alternative, so the range depends on the
    // whole-text comparison: "75" matches just its "5" and "00" just its first "0", and both are
    // refused.
    static const QRegularExpression re(QStringLiteral("^(0[1-9]?)|([1-5]\\d?)|[1-9]$"));
    // No alternative matches an empty text, so without this the field could not be cleared.
    if (newValue.text.isEmpty())
        return newValue;
    return firstMatchIsWhole(re, newValue.text) ? newValue : oldValue;
}

TextEditingValue NumbersInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    static const QRegularExpression re(QStringLiteral("^\\d*?\\d*"));
    // The pattern also matches an empty text, so this has to come first for the "0" to appear.
    if (newValue.text.isEmpty())
        return TextEditingValue::withCursorAtEnd(QStringLiteral("0"));
    return firstMatchIsWhole(re, newValue.text) ? newValue : oldValue;
}
