#pragma once

#include "models/menu/option_dto.h"
#include "models/order/product_option_dto.h"
#include "utils/date_time.h"
#include "utils/decimal.h"

#include <QString>

#include <optional>

// Texts the printed receipts share. Receipts print names in "et"; their words that are not the
// receipt's fixed Estonian texts (the due time, units, order kinds) are in the terminal's language.
namespace receipt_format {

// Two decimals in the money locale without a currency symbol.
QString plainAmount(const Decimal& v);
// Two decimals with the current branch's currency.
QString money(const Decimal& v);
QString money(double v);
// The printed name: the "et" translation, else the first one.
QString printedName(const LocalizedNames& names);
// "name (50 g)": the option's name and its group quantity with the units in the terminal's
// language. An option without its record prints no name, one without a group quantity no
// parentheses.
// A receipt's own words are Estonian, as its fixed texts and the names it prints, whatever the
// screen's language: the Estonian text of a translation key (the key itself when it has none).
QString estonian(const QString& key);
// An option's unit word as receipts print it: Estonian ("pcs" → "tk"), else as the data has it.
QString printedUnit(const std::string& units);
QString optionLabel(const ProductOptionDto& option);
// The same label with the name and the unit a screen shows (in the interface language).
QString optionLabel(const QString& name, const std::optional<double>& groupQuantity, const QString& units);
// "dd.MM.yyyy HH:mm" or "HH:mm", in the terminal's local time (a UTC stamp is converted).
QString dateTime(const DateTime& value);
QString time(const DateTime& value);
// True when the rational has a finite decimal expansion (denominator 2^a·5^b).
bool isFiniteDecimal(const Decimal& v);

} // namespace receipt_format

// The upper-case Roman numeral of 1..3999; the plain number above, empty below 1.
QString romanNumeral(int value);
