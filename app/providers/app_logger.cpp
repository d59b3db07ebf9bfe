/*
 * Formats Qt log messages and writes them to stderr. The constructor installs handler and the
 * destructor puts the previous one back, so this output lasts as long as the object does.
 */
#include "providers/app_logger.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <cstdio>

namespace {
struct Level {
    const char* emoji;
    const char* name;
    const char* colour;
};

Level levelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return {"🐛", "DEBUG", "\x1b[90m"};
    case QtInfoMsg:
        return {"💡", "INFO", "\x1b[36m"};
    case QtWarningMsg:
        return {"⚠️", "WARNING", "\x1b[33m"};
    case QtCriticalMsg:
        return {"⛔", "ERROR", "\x1b[31m"};
    case QtFatalMsg:
        return {"👾", "FATAL", "\x1b[35m"};
    }
    return {"", "", ""};
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Read once, at the first message; changing NO_COLOR later has no effect.
    static const bool plain = !qEnvironmentVariableIsEmpty("NO_COLOR");
    const QString line = AppLogger::format(type, context.category, message, plain);
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    // Flushed at once, so that the text is out before Qt aborts after a fatal message.
    std::fflush(stderr);
}
} // namespace

QString AppLogger::format(QtMsgType type, const char* category, const QString& message, bool plain) {
    const Level level = levelOf(type);
    QString line = QString::fromUtf8(level.emoji) + QLatin1Char(' ') +
                   QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ') +
                   QString::fromLatin1(level.name);
    // Qt calls its unnamed category "default"; it gets no brackets, while a category a.b shows as
    // [a.b].
    if (category && qstrcmp(category, "default") != 0)
        line += QStringLiteral(" [") + QString::fromUtf8(category) + QLatin1Char(']');
    line += QStringLiteral(" ") + message;
    if (plain)
        return line;
    return QString::fromLatin1(level.colour) + line + QStringLiteral("\x1b[0m");
}

AppLogger::AppLogger() {
    // The rule matches categories whose names begin with "quorvel.".
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.*.debug=true"));
    m_previous = qInstallMessageHandler(handler);
}

AppLogger::~AppLogger() {
    qInstallMessageHandler(m_previous);
}
