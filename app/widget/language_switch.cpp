/*
 * Lists the interface languages and reads or changes the current locale through two replaceable
 * functions. No language code is stored here: each getter asks the backend and cuts a part out of
 * the locale's name. Both apply and setBackend emit localeChanged, so bound properties are read
 * again.
 */
#include "widget/language_switch.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

QVariantMap toMap(const LanguageCodeModel& language) {
    return {{QStringLiteral("name"), QString::fromStdString(language.name)},
            {QStringLiteral("code"), QString::fromStdString(language.code)},
            {QStringLiteral("languageCode"), QString::fromStdString(language.languageCode)}};
}

// The part of a locale name after the underscore: "et_EE" gives "EE".
QString countryOf(const QLocale& locale) {
    return locale.name().section(QLatin1Char('_'), 1, 1);
}
QString languageOf(const QLocale& locale) {
    return locale.name().section(QLatin1Char('_'), 0, 0);
}

} // namespace

LanguageSwitch::LanguageSwitch(QObject* parent) : QObject(parent) {
    // QLocale() gives the locale last passed to setDefault, so these two defaults read and write
    // the same setting.
    m_backend.current = [] { return QLocale(); };
    m_backend.set = [](const QLocale& locale) { QLocale::setDefault(locale); };
}

LanguageSwitch* LanguageSwitch::instance() {
    // The pointer turns null if the instance is deleted, and the next call then creates a new one.
    static QPointer<LanguageSwitch> value;
    if (!value)
        value = new LanguageSwitch();
    return value;
}

LanguageSwitch* LanguageSwitch::create(QQmlEngine*, QJSEngine*) {
    LanguageSwitch* value = instance();
    // By default the QML engine owns what a singleton's create function returns and would delete
    // it with itself; this keeps the shared instance alive for C++ callers.
    QQmlEngine::setObjectOwnership(value, QQmlEngine::CppOwnership);
    return value;
}

const std::vector<LanguageCodeModel>& LanguageSwitch::languages() {
    static const std::vector<LanguageCodeModel> list{{"Estonian", "EE", "et"},
                                                     {"English", "US", "en"},
                                                     {"Russian", "RU", "ru"},
                                                     {"Ukrainian", "UA", "uk"}};
    return list;
}

std::vector<LanguageCodeModel> LanguageSwitch::othersThan(const QString& countryCode) {
    std::vector<LanguageCodeModel> out;
    // `code` holds the country part: "EE" leaves out Estonian, while a country not in the list
    // leaves all four.
    for (const auto& language : languages())
        if (QString::fromStdString(language.code) != countryCode)
            out.push_back(language);
    return out;
}

void LanguageSwitch::setBackend(Backend backend) {
    // Both functions must be set, since the getters and apply call them without a check and an
    // empty std::function throws.
    m_backend = std::move(backend);
    emit localeChanged();
}

QString LanguageSwitch::currentLanguageCode() const {
    return languageOf(m_backend.current());
}
QString LanguageSwitch::currentCountryCode() const {
    return countryOf(m_backend.current());
}

QVariantList LanguageSwitch::otherLanguages() const {
    QVariantList out;
    for (const auto& language : othersThan(currentCountryCode()))
        out.append(toMap(language));
    return out;
}

QString LanguageSwitch::flagAsset(const QString& languageCode) const {
    return QStringLiteral("assets/icons/flag_") + languageCode + QStringLiteral(".png");
}

void LanguageSwitch::apply(const QString& languageCode, const QString& countryCode) {
    // "et" and "EE" form "et_EE". The locale is set before the signal so that listeners read the
    // new one.
    m_backend.set(QLocale(languageCode + QLatin1Char('_') + countryCode));
    emit localeChanged();
}

QVariantList LanguageSwitch::languagesForQml() const {
    QVariantList out;
    for (const auto& language : languages())
        out.append(toMap(language));
    return out;
}
