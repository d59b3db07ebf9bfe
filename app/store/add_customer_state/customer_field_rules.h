#pragma once

#include "utils/date_time.h"

#include <QString>

#include <optional>

// The format tests of the customer form. Each pattern must match from the
// first character; the patterns bind their own end.
namespace customer_field_rules {
bool isValidPhoneNumber(const QString& text);
bool isValidEmail(const QString& text);
bool isValidBirthday(const QString& text);
// "dd/MM/yyyy" read leniently (31/02 rolls into March) as a local midnight;
// none when the text has no day, month and year.
std::optional<DateTime> readBirthday(const QString& text);
// The birthday acceptable for the form: a valid text naming a day before now.
bool isPastBirthday(const QString& text);
QString formatBirthday(const DateTime& date);
} // namespace customer_field_rules
