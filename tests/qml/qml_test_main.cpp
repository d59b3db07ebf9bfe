// Qt Quick Test entry: the application's QML module over fresh preferences, with a settings
// store as start-up would register it.
#include "providers/service_locator.h"
#include "store/settings/settings_state.h"
#include "themes/brightness_probe.h"
#include "themes/theme.h"
#include "utils/storage_utils.h"
#include "widget/language_switch.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

// What the QML tests need to see or steer outside the components: the stored preferences, a
// fresh settings store and the platform's brightness.
class QmlTestSupport : public QObject {
    Q_OBJECT
public:
    explicit QmlTestSupport(QTemporaryDir* dir) : m_dir(dir) {}

    Q_INVOKABLE QString preference(const QString& key) const {
        QSettings settings(m_dir->filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        return settings.value(key).toString();
    }
    Q_INVOKABLE void setPlatformDark(bool dark) {
        platformBrightness() = [dark] { return dark ? Brightness::dark : Brightness::light; };
        Theme::instance()->refreshPlatformBrightness();
    }

private:
    QTemporaryDir* m_dir;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        StorageUtils::useSettingsFile(m_dir.filePath(QStringLiteral("preferences.ini")));
        platformBrightness() = [] { return Brightness::light; };
        auto* settings = new SettingsState();
        ServiceLocator::instance().registerSingleton<SettingsState>(settings);
        QCoro::waitFor(settings->init());
        Theme::instance()->setSettings(settings);
        Theme::instance()->setAnimationDuration(0);
        // The language switch works on the default locale here, not on the translation files.
        QLocale locale(QStringLiteral("en_US"));
        LanguageSwitch::instance()->setBackend(
            {[] { return QLocale(); }, [](const QLocale& chosen) { QLocale::setDefault(chosen); }});
        QLocale::setDefault(locale);
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &m_support);
    }

private:
    QTemporaryDir m_dir;
    QmlTestSupport m_support{&m_dir};
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tests, Setup)

#include "qml_test_main.moc"
