#pragma once

#include <QString>

// A text field's text with its selection, as an input rule sees it before and after an edit.
struct TextEditingValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;

    static TextEditingValue withCursorAtEnd(const QString& text) {
        return {text, static_cast<int>(text.size()), static_cast<int>(text.size())};
    }
    friend bool operator==(const TextEditingValue&, const TextEditingValue&) = default;
};

// Input rules for text fields: each takes the value before and after an edit and returns the
// value the field keeps. Every rule compares the first match of its pattern, scanning the new
// text from its start, with the whole new text.

// Money amounts: digits, at most one point, digits; a lone point becomes "0.".
TextEditingValue CurrencyTextInputFormatter(const TextEditingValue& oldValue,
                                            const TextEditingValue& newValue);
// As above, but a lone point is kept as typed.
TextEditingValue CurrencyTextInputFormatterZeroDefault(const TextEditingValue& oldValue,
                                                       const TextEditingValue& newValue);
// Empty, 0-9, 10, 11, 12.
TextEditingValue HourInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue);
// Empty, 0, 01-09, 1-9, 10-59.
TextEditingValue MinuteInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue);
// Digits only; a cleared field becomes "0".
TextEditingValue NumbersInputFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue);
