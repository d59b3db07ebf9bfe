// Qt Quick Test entry: the application's QML module over fresh preferences, with a settings
// store as start-up would register it and a cash desk over in-memory fakes.
#include "cash_desk_test_support.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "store/settings/settings_state.h"
#include "themes/brightness_probe.h"
#include "themes/theme_state.h"
#include "utils/storage_utils.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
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
    // Saves the item's window as build/artifacts/screenshots/<name>.png (a "-xvfb" suffix when
    // drawn on a virtual display, where blur and tints show).
    Q_INVOKABLE bool saveScreenshot(QQuickItem* item, const QString& name) const {
        if (!item || !item->window())
            return false;
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../artifacts/screenshots"));
        if (!dir.mkpath(QStringLiteral(".")))
            return false;
        const QString suffix = QGuiApplication::platformName() == QLatin1String("offscreen")
                                   ? QString()
                                   : QStringLiteral("-xvfb");
        const QImage image = item->window()->grabWindow();
        return !image.isNull() && image.save(dir.filePath(name + suffix + QStringLiteral(".png")));
    }
    Q_INVOKABLE void setPlatformDark(bool dark) {
        platformBrightness() = [dark] { return dark ? Brightness::dark : Brightness::light; };
        ThemeState::instance().refreshPlatformBrightness();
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
        ThemeState::instance().setChangeDuration(0);
        ThemeState::instance().followSettings(settings);
        // The bundled translations, starting in English whatever the machine's language.
        TranslationService::instance().init(QLocale(QStringLiteral("en_US")));
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        TranslationService::instance().setEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &m_support);
        engine->rootContext()->setContextProperty(QStringLiteral("cashDeskSupport"), &m_cashDesk);
    }

private:
    QTemporaryDir m_dir;
    QmlTestSupport m_support{&m_dir};
    CashDeskTestSupport m_cashDesk;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tests, Setup)

#include "qml_test_main.moc"
