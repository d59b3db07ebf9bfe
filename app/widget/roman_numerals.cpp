/*
 * Gives QML the same numeral conversion that receipts use.
 */
#include "widget/roman_numerals.h"

#include "widget/printer_check_widget/receipt_format.h"

QString RomanNumerals::of(int value) const {
    return romanNumeral(value);
}
