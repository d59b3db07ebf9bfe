/*
 * Overrides logging levels for the life of one object by installing a category filter. Qt takes a
 * plain function pointer there, so the rules and the earlier filter sit in static members, and
 * only one such object may exist at a time.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <cstring>

// Logging rules a test turns on for a while, above the ones the environment
// sets (QT_LOGGING_RULES outranks QLoggingCategory::setFilterRules). Each
// rule is "category[.type]=true|false"; the category may start or end with
// "*". The previous filter comes back when the scope ends.
class ScopedLogRules {
public:
    explicit ScopedLogRules(const QString& rules) {
        // Must be set before installFilter, which at once runs the filter over the categories
        // already registered. In that first pass s_previous is still null, so the rules are laid
        // over the levels those categories have.
        s_rules = rules.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        m_previous = QLoggingCategory::installFilter(&ScopedLogRules::filter);
        s_previous = m_previous;
    }
    ~ScopedLogRules() {
        // Installing the earlier filter makes Qt run it over the registered categories again.
        QLoggingCategory::installFilter(m_previous);
        s_rules.clear();
        s_previous = nullptr;
    }
    ScopedLogRules(const ScopedLogRules&) = delete;
    ScopedLogRules& operator=(const ScopedLogRules&) = delete;

private:
    static bool matches(const QString& pattern, const QString& name) {
        if (pattern == QLatin1String("*"))
            return true;
        // Checked before the one-sided forms, or "*http*" would be read as a prefix. With one
        // star, "qt.*" matches "qt.network" but not "qt".
        if (pattern.startsWith(QLatin1Char('*')) && pattern.endsWith(QLatin1Char('*')))
            return name.contains(pattern.mid(1, pattern.size() - 2));
        if (pattern.endsWith(QLatin1Char('*')))
            return name.startsWith(pattern.chopped(1));
        if (pattern.startsWith(QLatin1Char('*')))
            return name.endsWith(pattern.mid(1));
        return name == pattern;
    }

    static void filter(QLoggingCategory* category) {
        // Runs first so that the rules below have the last word.
        if (s_previous)
            s_previous(category);
        const QString name = QString::fromLatin1(category->categoryName());
        const std::pair<const char*, QtMsgType> types[] = {
            {"debug", QtDebugMsg}, {"info", QtInfoMsg}, {"warning", QtWarningMsg}, {"critical", QtCriticalMsg}};
        // Rules apply in order and later ones win: "*=false" followed by "app.pay.debug=true"
        // leaves debug as the one type enabled for app.pay.
        for (const QString& rule : s_rules) {
            const auto parts = rule.trimmed().split(QLatin1Char('='));
            if (parts.size() != 2)
                continue;
            // Any value other than lowercase "true" switches the type off.
            const bool on = parts[1].trimmed() == QLatin1String("true");
            QString pattern = parts[0].trimmed();
            const char* only = nullptr;
            // Splits off a message type: "app.pay.debug" loses 6 characters, the dot included, and
            // becomes "app.pay" limited to debug. Without such an ending the rule sets all four
            // types.
            for (const auto& [typeName, type] : types)
                if (pattern.endsWith(QLatin1Char('.') + QLatin1String(typeName))) {
                    only = typeName;
                    pattern.chop(static_cast<qsizetype>(std::strlen(typeName)) + 1);
                }
            if (!matches(pattern, name))
                continue;
            for (const auto& [typeName, type] : types)
                if (!only || std::strcmp(only, typeName) == 0)
                    category->setEnabled(type, on);
        }
    }

    static inline QStringList s_rules;
    static inline QLoggingCategory::CategoryFilter s_previous = nullptr;
    QLoggingCategory::CategoryFilter m_previous = nullptr;
};
