/*
 * Decides which value a text field keeps after an edit. The old and new text with their selections
 * become two values, the rule name picks the check, and the outcome goes back as a map. Nothing is
 * remembered between calls, so the caller passes the old value each time.
 */
#include "widget/input_rules.h"

#include "utils/input_formatters.h"

#include <algorithm>

QVariantMap InputRules::apply(const QString& rule, const QString& oldText, int oldBase, int oldExtent,
                              const QString& newText, int newBase, int newExtent) const {
    const TextEditingValue oldValue{oldText, oldBase, oldExtent};
    const TextEditingValue newValue{newText, newBase, newExtent};
    TextEditingValue kept = newValue;
    // Rule names must match exactly, case included. The digits rule is decided here: one character
    // outside 0 to 9 rejects the whole edit, so "12" changed to "12x" returns "12" with its old
    // selection.
    if (rule == QLatin1String("currency"))
        kept = CurrencyTextInputFormatter(oldValue, newValue);
    else if (rule == QLatin1String("currencyZeroDefault"))
        kept = CurrencyTextInputFormatterZeroDefault(oldValue, newValue);
    else if (rule == QLatin1String("hour"))
        kept = HourInputFormatter(oldValue, newValue);
    else if (rule == QLatin1String("minute"))
        kept = MinuteInputFormatter(oldValue, newValue);
    else if (rule == QLatin1String("numbers"))
        kept = NumbersInputFormatter(oldValue, newValue);
    else if (rule == QLatin1String("digits"))
        kept = std::all_of(newText.begin(), newText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                   ? newValue
                   : oldValue;
    return {{QStringLiteral("text"), kept.text},
            {QStringLiteral("selectionBase"), kept.selectionBase},
            {QStringLiteral("selectionExtent"), kept.selectionExtent}};
}
