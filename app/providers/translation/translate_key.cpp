#include "providers/translation/translate_key.h"

#include <QCoreApplication>

QString translateKey(const QString& key, const QStringList& args) {
    QString text = QCoreApplication::translate("", key.toUtf8().constData());
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("{}"), from);
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        // An argument that itself holds "{}" is not filled again.
        from = at + arg.size();
    }
    return text;
}
