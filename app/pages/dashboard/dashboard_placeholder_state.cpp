#include "pages/dashboard/dashboard_placeholder_state.h"

#include "extensions/enum_extensions.h"
#include "pages/dashboard/change_user.h"
#include "providers/app_lifecycle.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/device_info/device_info_state.h"

#include <QVariantMap>

namespace {

struct Entry {
    DrawerItems item;
    const char* routeName;
    const char* icon;
    const char* label;
    PageRouteInfo (*route)();
};

// The sections that are built so far besides the board.
const Entry entryTable[] = {
    {DrawerItems::Shifts, "ShiftRoute", "assets/icons/Cashdesk.png", "dashboardPage.shifts", &ShiftRoute},
    {DrawerItems::Printers, "PrintersRoute", "assets/icons/Print.png", "dashboardPage.printers",
     &PrintersRoute},
    {DrawerItems::Settings, "SettingsRoute", "assets/icons/Setting-two-tone.png", "dashboardPage.settings",
     &SettingsRoute},
};

bool allowed(const Entry& entry) {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        return false;
    const auto& user = locator.get<AuthState>().currentUser();
    for (PermissionType needed : DrawerItemsExtension::needPermissions(entry.item))
        if (!userHasPermission(user, needed))
            return false;
    return true;
}

} // namespace

DashboardPlaceholderState::DashboardPlaceholderState(QObject* parent) : QObject(parent) {
    connect(Stores::instance(), &Stores::storesChanged, this, &DashboardPlaceholderState::followAuth);
    // Back from a pause the session starts over. Queued: the restart replaces this page.
    connect(
        &AppLifecycle::instance(), &AppLifecycle::changed, this,
        [](AppLifecycle::State previous, AppLifecycle::State) { restartSessionAfterPause(previous); },
        Qt::QueuedConnection);
    followAuth();
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<DeviceInfoState>())
        locator.get<DeviceInfoState>().initDevice();
}

void DashboardPlaceholderState::followAuth() {
    if (auto* auth = Stores::instance()->auth())
        connect(auth, &AuthState::currentUserChanged, this, &DashboardPlaceholderState::entriesChanged,
                Qt::UniqueConnection);
    emit entriesChanged();
}

QVariantList DashboardPlaceholderState::entries() const {
    QVariantList out;
    for (const auto& entry : entryTable)
        if (allowed(entry))
            out << QVariantMap{{QStringLiteral("routeName"), QString::fromLatin1(entry.routeName)},
                               {QStringLiteral("icon"), QString::fromLatin1(entry.icon)},
                               {QStringLiteral("label"), QString::fromLatin1(entry.label)}};
    return out;
}

void DashboardPlaceholderState::openSection(const QString& routeName) {
    for (const auto& entry : entryTable)
        if (routeName == QLatin1String(entry.routeName) && allowed(entry)) {
            router().push(entry.route());
            return;
        }
}

void DashboardPlaceholderState::changeUser() {
    ::changeUser();
}

void DashboardPlaceholderState::logout() {
    AuthState::logout();
}
