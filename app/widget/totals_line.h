#pragma once

#include "utils/decimal.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One line of an order's totals beside the bill: a label with a value on the
// right, a divider, a title, a read-only text box or a paid/unpaid badge.
struct TotalsLine {
    enum class Kind { Row, Divider, Title, TextBox, Badge };
    Kind kind = Kind::Row;
    // A translation key, unless `plainLabel`.
    QString label;
    bool plainLabel = false;
    // A second line under the label (a delivery zone), or the text of a box.
    QString detail;
    // Shown as money; `value` instead when none.
    std::optional<Decimal> amount;
    QString value;
    bool negative = false;
    bool bold = false;
    // Badge: paid (green) or unpaid (red); text box: the reason (5 lines, no focus) or a note.
    bool positive = false;

    // { kind, label, plainLabel, detail, value, bold, positive } with the amount as money.
    QVariantMap toVariant() const;
};
