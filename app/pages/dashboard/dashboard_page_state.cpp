/*
 * Backs the dashboard page: it turns stores, router and settings into values for QML and passes
 * the page's actions on. Stores can be replaced while the page lives, so it remembers the
 * AuthState and CashDeskState it is connected to, and followStores moves the connections when
 * Stores reports a change. Lists and texts are built on each read; appBarChanged and
 * drawerEntriesChanged tell when to read again. The section follows the router: selectSection asks
 * it to navigate, and followRouter sets the index from the stack.
 */
#include "pages/dashboard/dashboard_page_state.h"

#include "http/api_exception.h"
#include "pages/dashboard/app_bar_rules.h"
#include "pages/dashboard/change_user.h"
#include "pages/dashboard/create_order.h"
#include "pages/dashboard/dashboard_sections.h"
#include "providers/app_lifecycle.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/printer/printer_services.h"
#include "store/printer/printer_state.h"
#include "store/settings/settings_state.h"

#include <QLoggingCategory>
#include <QVariantMap>

namespace {

Q_LOGGING_CATEGORY(lcDashboardPage, "DashboardPage")

SettingsState* settings() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<SettingsState>() ? &locator.get<SettingsState>() : nullptr;
}

// Without a SettingsState the list is empty: an open cash desk then shows no buttons, a closed one
// just SwitchUser.
std::vector<AppBarMenuEnum> activeButtons() {
    auto* s = settings();
    return s ? s->appBarButtonsState()->activeOrderTypesList() : std::vector<AppBarMenuEnum>{};
}

// The section the topmost dashboard route shows; the board when it names none.
int routerSectionIndex() {
    const auto& stack = router().stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->name == QStringLiteral("DashboardRoute")) {
            if (it->children.empty())
                return 0;
            // The first child names the section. indexOf gives -1 for a name that is no section,
            // and max turns that into 0, the board.
            return std::max<int>(0, dashboardChildRouteNames().indexOf(it->children.front().name));
        }
    return 0;
}

// The list keeps what it shows when a reload fails.
QCoro::Task<> logFailure(QCoro::Task<> reloading) {
    // Awaiting inside this coroutine keeps the reload's exception here, so a caller may drop the
    // returned task without losing the failure.
    try {
        co_await std::move(reloading);
    } catch (const std::exception& e) {
        qCWarning(lcDashboardPage) << "The cash desk's transactions did not reload:" << e.what();
    }
}

} // namespace

DashboardPageState::DashboardPageState(QObject* parent) : DashboardPageState(nullptr, parent) {}

// A dashboard made here is a child of this page; one passed in keeps its own parent. The
// destructor disposes either one.
DashboardPageState::DashboardPageState(DashboardState* dashboard, QObject* parent)
    : QObject(parent), m_dashboard(dashboard ? dashboard : new DashboardState(this)) {
    connect(Stores::instance(), &Stores::storesChanged, this, &DashboardPageState::followStores);
    if (auto* s = settings())
        connect(s->appBarButtonsState(), &AppBarButtonsState::orderTypesChanged, this,
                &DashboardPageState::appBarChanged);
    connect(&router(), &Router::stackChanged, this, &DashboardPageState::followRouter);
    // Back from a pause the session starts over. Queued: the restart replaces this page.
    connect(
        &AppLifecycle::instance(), &AppLifecycle::changed, this,
        [](AppLifecycle::State previous, AppLifecycle::State) { restartSessionAfterPause(previous); },
        Qt::QueuedConnection);
    // The signals report later changes alone, so the present stores and route are taken over once
    // by hand, after the connections stand.
    followStores();
    followRouter();
}

DashboardPageState::~DashboardPageState() {
    if (m_dashboard)
        m_dashboard->dispose();
}

void DashboardPageState::followStores() {
    auto& locator = ServiceLocator::instance();
    auto* auth = locator.isRegistered<AuthState>() ? &locator.get<AuthState>() : nullptr;
    // Comparing pointers first keeps a repeated storesChanged from connecting the same store
    // twice, which would run each handler twice.
    if (auth != m_auth) {
        if (m_auth)
            disconnect(m_auth, nullptr, this, nullptr);
        m_auth = auth;
        if (auth) {
            connect(auth, &AuthState::currentUserChanged, this, &DashboardPageState::drawerEntriesChanged);
            connect(auth, &AuthState::currentBranchChanged, this, &DashboardPageState::appBarChanged);
        }
    }
    auto* cashDesk = locator.isRegistered<CashDeskState>() ? &locator.get<CashDeskState>() : nullptr;
    if (cashDesk != m_cashDesk) {
        if (m_cashDesk)
            disconnect(m_cashDesk, nullptr, this, nullptr);
        m_cashDesk = cashDesk;
        if (cashDesk) {
            connect(cashDesk, &CashDeskState::isCashDeskOpenedChanged, this,
                    &DashboardPageState::appBarChanged);
            connect(cashDesk, &CashDeskState::sessionChanged, this, &DashboardPageState::appBarChanged);
        }
    }
    // Emitted even when both stores stayed the same, so QML reads the values again after each
    // storesChanged.
    emit drawerEntriesChanged();
    emit appBarChanged();
}

void DashboardPageState::followRouter() {
    if (m_dashboard)
        m_dashboard->setIndex(routerSectionIndex());
}

QVariantList DashboardPageState::sections() const {
    QVariantList out;
    for (const auto& section : dashboardSections()) {
        PageRouteInfo route;
        route.name = section.routeName;
        // The route carries just its name, which is enough to learn the page's file. The slash in
        // the test below keeps a file such as MyRoutePlaceholder.qml from counting as the
        // placeholder.
        const QString url = Router::pageUrl(buildPage(route).pageName);
        out << QVariantMap{
            {QStringLiteral("routeName"), section.routeName},
            {QStringLiteral("url"), url},
            {QStringLiteral("title"), section.appBarTitle},
            {QStringLiteral("isPlaceholder"), url.endsWith(QStringLiteral("/RoutePlaceholder.qml"))}};
    }
    return out;
}

QVariantList DashboardPageState::drawerEntries() const {
    QVariantList out;
    const auto& sections = dashboardSections();
    // The leading :: picks the free function over this method. An item's numeric value is its
    // index into dashboardSections(), unchecked, so the enumeration and that list must keep the
    // same order.
    for (DrawerItems item : ::drawerEntries(m_auth ? m_auth->currentUser() : std::nullopt)) {
        const auto index = static_cast<int>(item);
        const auto& section = sections[static_cast<std::size_t>(index)];
        out << QVariantMap{{QStringLiteral("index"), index},
                           {QStringLiteral("routeName"), section.routeName},
                           {QStringLiteral("icon"), section.icon},
                           {QStringLiteral("label"), section.label}};
    }
    return out;
}

QStringList DashboardPageState::buttonRow() const {
    QStringList names;
    // A missing cash desk counts as closed.
    for (AppBarMenuEnum button :
         appBarButtonRow(m_cashDesk && m_cashDesk->isCashDeskOpened(), activeButtons()))
        names << QString::fromStdString(enumName(button));
    return names;
}

QString DashboardPageState::lastActiveButton() const {
    // Taken from the settings, not from buttonRow(), so with the cash desk closed it can name a
    // button the row leaves out.
    const auto active = activeButtons();
    return active.empty() ? QString() : QString::fromStdString(enumName(active.back()));
}

QString DashboardPageState::businessEntityName() const {
    if (!m_cashDesk || !m_cashDesk->sessionBusinessEntity())
        return {};
    const auto& entity = m_cashDesk->sessionBusinessEntity()->businessEntity;
    return shortenedEntityName(entity && entity->name ? QString::fromStdString(*entity->name) : QString());
}

bool DashboardPageState::isHideBolt() const {
    // Both conditions must hold for Bolt to show: an open cash desk and a subscribed branch. A
    // missing store or branch therefore hides it.
    const bool subscribed = m_auth && m_auth->currentBranch() && m_auth->currentBranch()->subscribedToBolt;
    return !(m_cashDesk && m_cashDesk->isCashDeskOpened()) || !subscribed;
}

bool DashboardPageState::isHideWolt() const {
    const bool subscribed = m_auth && m_auth->currentBranch() && m_auth->currentBranch()->subscribedToWolt;
    return !(m_cashDesk && m_cashDesk->isCashDeskOpened()) || !subscribed;
}

void DashboardPageState::start() {
    if (m_started)
        return;
    // Set before start-up begins, so a second call while it is still loading does nothing.
    m_started = true;
    startUp();
}

QCoro::Task<> DashboardPageState::startUp() {
    // The page can be destroyed while the coroutine waits. After the co_await, members are touched
    // only when self is still set.
    QPointer self(this);
    QPointer<DashboardState> dashboard = m_dashboard;
    m_loading.startLoading();
    std::exception_ptr failure;
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice.
    DashboardState::OnConnectResult onConnectResult = [self](bool connected, QString printerName) {
        if (self)
            showPrinterReconnectResult(connected, printerName);
    };
    try {
        co_await dashboard->initState(std::move(onConnectResult));
    } catch (const ApiException& e) {
        // A backend error ends in the log; any other exception is kept in failure and reported
        // once loading has stopped.
        qCWarning(lcDashboardPage).noquote() << e.message();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        m_loading.stopLoading();
    if (!failure)
        co_return;
    try {
        // captureCurrentException needs an exception in flight, so the stored one is thrown again
        // just to be caught here.
        std::rethrow_exception(failure);
    } catch (...) {
        ErrorReporter::instance().captureCurrentException(false);
    }
}

void DashboardPageState::selectSection(int index) {
    const auto& names = dashboardChildRouteNames();
    if (index < 0 || index >= names.size())
        return;
    router().navigateSection(names[index]);
    // Opening Shifts also reloads the transactions; navigation does not wait for the reload.
    if (index == static_cast<int>(DrawerItems::Shifts) && m_cashDesk)
        logFailure(m_cashDesk->getTransactions());
}

void DashboardPageState::createOrder(const QString& orderTypeName) {
    // An unknown name does nothing, and a dashboard that is gone counts as offline.
    if (const auto type = enumFromName<OrderType>(orderTypeName.toStdString()))
        ::createOrder(*type, m_dashboard && m_dashboard->isConnected());
}

void DashboardPageState::openCashDrawer() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<PrinterState>())
        locator.get<PrinterState>().openDrawer();
}

// The :: in the body reaches the free function; without it the method would call itself without
// end.
void DashboardPageState::changeUser() {
    ::changeUser();
}

void DashboardPageState::logout() {
    AuthState::logout();
}
