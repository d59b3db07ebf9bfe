/*
 * Brings the application up in the given view and reports whether it can run. Translations come
 * first, then the services and the loaded settings, then the configuration, error reporting and
 * theme, and last the QML root. Later steps look up what earlier ones registered, so the order
 * must be kept.
 */
#include "providers/startup.h"

#include "module/app_entry.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/first_frame.h"
#include "providers/flavor_service.h"
#include "providers/platform_channels.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "store/settings/settings_state.h"
#include "themes/theme.h"
#include "themes/theme_state.h"
#include "widget/cached_image_factory.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickView>

Q_LOGGING_CATEGORY(lcStartup, "quorvel.startup")

bool run(QQuickView& view, HostChannels* channels) {
    PlatformChannels::setPrinter(channels ? channels->printer : nullptr);

    auto& translation = TranslationService::instance();
    // Set before init, so that applying the start locale can already retranslate this engine.
    translation.setEngine(view.engine());
    translation.init();

    FirstFrame::holdUntilShown(view);
    registerServices();
    auto& locator = ServiceLocator::instance();
    // Blocks this function until the settings are loaded, while a nested event loop goes on
    // handling events. The theme follows these settings further down.
    QCoro::waitFor(locator.get<SettingsState>().init());

    // The first lookup of FlavorService: it reads the configuration here.
    const FlavorService* flavor = nullptr;
    try {
        flavor = &locator.get<FlavorService>();
    } catch (const std::exception& e) {
        qCCritical(lcStartup).noquote() << "The application cannot start:" << e.what();
        return false;
    }
    ErrorReporter::Options reporting;
    // Without a DSN the options keep their default, and the reporter is started all the same.
    if (flavor->config().sentryDsn)
        reporting.dsn = QString::fromStdString(*flavor->config().sentryDsn);
    ErrorReporter::instance().start(reporting);

    ThemeState::instance().followSettings();
    // The bundled fonts are registered after the first frame, which shows no text, and before the
    // shell is made (UiHost).
    useControlsStyle();
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    // The engine does not take ownership of the factory and may call it at any later time, so it
    // is static. It is set before the QML source is loaded.
    static CachedImageFactory imageFactory;
    view.engine()->setNetworkAccessManagerFactory(&imageFactory);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Quorvel/MyApp.qml")));
    // A qrc source loads synchronously, so errors in the root component are known here.
    if (view.status() == QQuickView::Error) {
        for (const auto& error : view.errors())
            qCCritical(lcStartup).noquote() << error.toString();
        return false;
    }
    return true;
}
