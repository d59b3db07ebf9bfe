#pragma once

#include "models/user/language_code_model.h"
#include "providers/translation/json_translator.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

// The translation layer: the four supported locales, the current one, the
// translations from assets/translations/<locale>.json, and the chosen locale
// remembered across restarts in its own setting.
class TranslationService : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Translation)
    QML_SINGLETON
    Q_PROPERTY(QString currentLocale READ currentLocale NOTIFY localeChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY localeChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY localeChanged)
    Q_PROPERTY(QVariantList languages READ languagesForQml CONSTANT)
    Q_PROPERTY(QVariantList dropDownLanguages READ dropDownForQml NOTIFY localeChanged)
public:
    static TranslationService& instance();
    static TranslationService* create(QQmlEngine*, QJSEngine*);

    // In this order; en-US is the fallback.
    static const QStringList& supportedLocales();
    // The language list of the language switch, in order: Estonian, English, Russian, Ukrainian.
    static const std::vector<LanguageCodeModel>& languages();
    // The start locale: the remembered one, else the system's; the first
    // supported locale with the same language and country, else the first
    // with the same language, else en-US.
    static QString resolveLocale(const QString& languageCode, const QString& countryCode);
    static QString startLocale(const std::optional<QString>& remembered, const QLocale& system);

    // The setting that remembers the chosen locale (outside the "quorvel." keys).
    static inline const QString rememberedLocaleKey = QStringLiteral("translation/locale");

    // Reads the remembered locale (else the system's) and installs its translations.
    void init(const QLocale& system = QLocale::system());
    // The engine whose bindings are re-evaluated at a change of language.
    void setEngine(QQmlEngine* engine) { m_engine = engine; }

    QString currentLocale() const { return m_locale; }
    QString languageCode() const { return m_locale.section(QLatin1Char('-'), 0, 0); }
    QString countryCode() const { return m_locale.section(QLatin1Char('-'), 1, 1); }

    // Applies a choice: loads that locale, retranslates every screen, remembers it.
    Q_INVOKABLE void setLocale(const QString& languageCode, const QString& countryCode);
    // Back to no translation, keys shown as they are: tests sharing one process
    // each start from there.
    void unload();
    // The languages whose country differs from the current one, in list order.
    std::vector<LanguageCodeModel> dropDownLanguages() const;

signals:
    void localeChanged();

private:
    TranslationService() = default;
    void apply(const QString& locale);
    QVariantList languagesForQml() const;
    QVariantList dropDownForQml() const;

    QString m_locale = QStringLiteral("en-US");
    std::unique_ptr<JsonTranslator> m_translator;
    QPointer<QQmlEngine> m_engine;
};
