#pragma once

#include "models/user/language_code_model.h"

#include <QLocale>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;
#include <vector>

// The four interface languages and the switch between them. The locale itself is held by the
// translation layer, reached through two functions so that tests can stand in for it.
class LanguageSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentLanguageCode READ currentLanguageCode NOTIFY localeChanged)
    Q_PROPERTY(QString currentCountryCode READ currentCountryCode NOTIFY localeChanged)
    Q_PROPERTY(QVariantList languages READ languagesForQml CONSTANT)
public:
    struct Backend {
        std::function<QLocale()> current;
        std::function<void(const QLocale&)> set;
    };

    explicit LanguageSwitch(QObject* parent = nullptr);
    static LanguageSwitch* instance();
    static LanguageSwitch* create(QQmlEngine*, QJSEngine*);

    // Estonian, English, Russian, Ukrainian.
    static const std::vector<LanguageCodeModel>& languages();
    // The languages whose country code differs from the given one, in list order.
    static std::vector<LanguageCodeModel> othersThan(const QString& countryCode);

    void setBackend(Backend backend);

    QString currentLanguageCode() const;
    QString currentCountryCode() const;

    Q_INVOKABLE QVariantList otherLanguages() const;
    // "assets/icons/flag_<languageCode>.png"
    Q_INVOKABLE QString flagAsset(const QString& languageCode) const;
    // Sets the translation layer's locale to languageCode-countryCode.
    Q_INVOKABLE void apply(const QString& languageCode, const QString& countryCode);

signals:
    void localeChanged();

private:
    QVariantList languagesForQml() const;
    Backend m_backend;
};
