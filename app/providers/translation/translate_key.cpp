#include "providers/translation/translate_key.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>

namespace {
// The texts made lately; enough for the messages of one busy minute.
constexpr qsizetype trailLength = 512;

struct Trail {
    QMutex lock;
    QHash<QString, KeyedText> made;
    QQueue<QString> order;

    void remember(const QString& text, const QString& key, const QStringList& args) {
        // An argument that is the whole text would be worded from itself.
        if (text.isEmpty() || text == key || args.contains(text))
            return;
        const QMutexLocker locked(&lock);
        if (!made.contains(text)) {
            order.enqueue(text);
            if (order.size() > trailLength)
                made.remove(order.dequeue());
        }
        made.insert(text, {key, args});
    }
};

Trail& trail() {
    static Trail t;
    return t;
}
} // namespace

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
    trail().remember(text, key, args);
    return text;
}

QString joinedWords(const QString& key, const QStringList& parts) {
    const QString joined = translateKey(key, parts);
    return joined == key ? parts.join(QLatin1Char(' ')) : joined;
}

std::optional<KeyedText> keyedTextOf(const QString& text) {
    const QMutexLocker locked(&trail().lock);
    const auto found = trail().made.constFind(text);
    if (found == trail().made.cend())
        return std::nullopt;
    return *found;
}
