/*
 * Chooses the locale, loads its texts and tells the user interface about the change. Both init and
 * setLocale reduce their input to a supported locale through resolveLocale and end in apply, which
 * swaps the installed translator and then notifies. Only setLocale writes the remembered setting;
 * a locale taken from the system is not stored. The language lists for QML are built from the same
 * fixed table.
 */
#include "providers/translation/translation_service.h"

#include "utils/storage_utils.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QSettings>

Q_LOGGING_CATEGORY(lcTranslation, "quorvel.translation")

namespace {
// The flag is named after the language, not the country: Estonian has code "EE" and languageCode
// "et", which gives flag_et.png.
QVariantMap toMap(const LanguageCodeModel& l) {
    return {{QStringLiteral("name"), QString::fromStdString(l.name)},
            {QStringLiteral("code"), QString::fromStdString(l.code)},
            {QStringLiteral("languageCode"), QString::fromStdString(l.languageCode)},
            {QStringLiteral("flag"),
             QStringLiteral("qrc:/assets/icons/flag_%1.png").arg(QString::fromStdString(l.languageCode))}};
}
} // namespace

TranslationService& TranslationService::instance() {
    static TranslationService* service = new TranslationService();
    return *service;
}

TranslationService* TranslationService::create(QQmlEngine*, QJSEngine*) {
    // The engine must not delete the service, since C++ callers hold the same object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// The order counts: the first entry is the last resort of resolveLocale, and among entries of one
// language the first wins.
const QStringList& TranslationService::supportedLocales() {
    static const QStringList locales = {QStringLiteral("en-US"), QStringLiteral("et-EE"),
                                        QStringLiteral("ru-RU"), QStringLiteral("uk-UA")};
    return locales;
}

// The second value is the country and has to equal the country part of a supported locale, as
// dropDownLanguages compares the two.
const std::vector<LanguageCodeModel>& TranslationService::languages() {
    static const std::vector<LanguageCodeModel> list = {{"Estonian", "EE", "et"},
                                                        {"English", "US", "en"},
                                                        {"Russian", "RU", "ru"},
                                                        {"Ukrainian", "UA", "uk"}};
    return list;
}

QString TranslationService::resolveLocale(const QString& languageCode, const QString& countryCode) {
    // The locales hold the language in lower case, so the input is lowered once; the country is
    // compared without regard to case.
    const QString language = languageCode.toLower();
    for (const QString& locale : supportedLocales())
        if (locale.section(QLatin1Char('-'), 0, 0) == language &&
            locale.section(QLatin1Char('-'), 1, 1).compare(countryCode, Qt::CaseInsensitive) == 0)
            return locale;
    // Reached when no country matched: "en" with "GB" gives en-US here, while "de" with "DE"
    // matches no language and falls through to the first locale.
    for (const QString& locale : supportedLocales())
        if (locale.section(QLatin1Char('-'), 0, 0) == language)
            return locale;
    return supportedLocales().front();
}

QString TranslationService::startLocale(const std::optional<QString>& remembered, const QLocale& system) {
    if (remembered && !remembered->isEmpty()) {
        const QStringList parts = remembered->split(QLatin1Char('-'));
        // A remembered "et-EE" splits into "et" and "EE". Without a dash the second part is empty,
        // and the language alone decides.
        return resolveLocale(parts.value(0), parts.value(1));
    }
    // QLocale names use an underscore, as in "uk_UA". The "C" locale has no second part and ends
    // at en-US.
    const QStringList parts = system.name().split(QLatin1Char('_'));
    const QString country = system.territory() == QLocale::AnyTerritory ? QString() : parts.value(1);
    return resolveLocale(parts.value(0), country);
}

void TranslationService::init(const QLocale& system) {
    const QVariant stored = StorageUtils::store().value(rememberedLocaleKey);
    // A setting that was never written is an invalid QVariant and becomes nullopt, which selects
    // the system locale.
    apply(startLocale(stored.isValid() ? std::optional(stored.toString()) : std::nullopt, system));
}

void TranslationService::setLocale(const QString& languageCode, const QString& countryCode) {
    const QString locale = resolveLocale(languageCode, countryCode);
    // Stores the resolved locale, not the request: asking for "en" and "GB" remembers en-US.
    StorageUtils::store().setValue(rememberedLocaleKey, locale);
    apply(locale);
}

// Emits no localeChanged, does not retranslate the engine and leaves the remembered setting as it
// is.
void TranslationService::unload() {
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_locale = QStringLiteral("en-US");
}

void TranslationService::apply(const QString& locale) {
    auto translator = std::make_unique<JsonTranslator>();
    // A failed load does not stop the change: the empty translator is installed, the locale still
    // becomes current, and the old language's texts do not linger.
    if (!translator->loadJson(QStringLiteral(":/assets/translations/%1.json").arg(locale)))
        qCWarning(lcTranslation).noquote()
            << "no translations for" << locale << "- keys are shown as they are";
    // The old translator is taken out of the application before the assignment below destroys it.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(translator);
    QCoreApplication::installTranslator(m_translator.get());
    // Set before the signal, because the bound properties read m_locale when it arrives. The new
    // translator is installed by then too, so text made in a slot is already in the new language.
    m_locale = locale;
    emit localeChanged();
    // The QPointer is null when no engine was set or the engine has been destroyed.
    if (m_engine)
        m_engine->retranslate();
}

std::vector<LanguageCodeModel> TranslationService::dropDownLanguages() const {
    std::vector<LanguageCodeModel> out;
    for (const auto& l : languages())
        if (QString::fromStdString(l.code) != countryCode())
            out.push_back(l);
    return out;
}

QVariantList TranslationService::languagesForQml() const {
    QVariantList out;
    for (const auto& l : languages())
        out << toMap(l);
    return out;
}

QVariantList TranslationService::dropDownForQml() const {
    QVariantList out;
    for (const auto& l : dropDownLanguages())
        out << toMap(l);
    return out;
}
