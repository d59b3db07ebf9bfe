#pragma once

#include <QString>
#include <QStringList>

// The text of a translation key in the current language, with each "{}" filled by the next
// argument. A key without a translation comes back as the key itself.
QString translateKey(const QString& key, const QStringList& args = {});
