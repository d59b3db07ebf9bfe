#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace CashDeskTexts {
// The translation of a key with its positional arguments filled in for "{}"
// in order. A text that is no key comes back unchanged.
inline QString translate(const QString& key, const QStringList& args = {}) {
    QString text = QCoreApplication::translate("", key.toUtf8().constData());
    for (const auto& arg : args) {
        const auto at = text.indexOf(QStringLiteral("{}"));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}
} // namespace CashDeskTexts
