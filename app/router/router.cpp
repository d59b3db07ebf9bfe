/*
 * Keeps the route stack as two parallel vectors, the routes and their integer keys, and installs
 * changes to them through commit, which emits stackChanged. push, replace and replaceAll ask
 * AuthGuard first; the other operations do not. stackEntries turns the stack into data for QML,
 * using buildPage for the page and pageUrl for its file.
 */
#include "router/router.h"

#include "router/auth_guard.h"

#include <QDirIterator>
#include <QHash>
#include <QJSEngine>

Router& router() {
    // The instance is never deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static Router* instance = new Router();
    return *instance;
}

Router* Router::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership of the parentless object and delete it
    // while C++ still uses it.
    QJSEngine::setObjectOwnership(&router(), QJSEngine::CppOwnership);
    return &router();
}

Router::Router() {
    reset();
}

// m_nextKey keeps counting, so the new InitialRoute does not share a key with an earlier entry.
void Router::reset() {
    m_navigatorMounted = false;
    commit({InitialRoute()}, {m_nextKey++});
}

// The guard receives this router and may change the stack itself, so callers must ask before they
// copy m_routes.
bool Router::allows(const PageRouteInfo& route) {
    return AuthGuard::onNavigation(*this, route);
}

// Both vectors are in place before the signal, so a listener sees each route with its key. They
// must have equal length.
void Router::commit(std::vector<PageRouteInfo> routes, std::vector<int> keys) {
    m_routes = std::move(routes);
    m_keys = std::move(keys);
    emit stackChanged();
}

bool Router::push(const PageRouteInfo& route) {
    if (!allows(route))
        return false;
    auto routes = m_routes;
    auto keys = m_keys;
    routes.push_back(route);
    keys.push_back(m_nextKey++);
    commit(std::move(routes), std::move(keys));
    return true;
}

bool Router::replace(const PageRouteInfo& route) {
    if (!allows(route))
        return false;
    auto routes = m_routes;
    auto keys = m_keys;
    if (!routes.empty()) {
        routes.pop_back();
        keys.pop_back();
    }
    routes.push_back(route);
    keys.push_back(m_nextKey++);
    commit(std::move(routes), std::move(keys));
    return true;
}

bool Router::replaceAll(const PageRouteInfo& route) {
    if (!allows(route))
        return false;
    commit({route}, {m_nextKey++});
    return true;
}

void Router::pushDroppingAllBut(const PageRouteInfo& route, const QString& keptName) {
    std::vector<PageRouteInfo> routes;
    std::vector<int> keys;
    for (std::size_t i = 0; i < m_routes.size(); ++i)
        if (m_routes[i].name == keptName) {
            routes.push_back(m_routes[i]);
            keys.push_back(m_keys[i]);
        }
    routes.push_back(route);
    keys.push_back(m_nextKey++);
    commit(std::move(routes), std::move(keys));
}

bool Router::pop() {
    if (m_routes.size() <= 1)
        return false;
    auto routes = m_routes;
    auto keys = m_keys;
    routes.pop_back();
    keys.pop_back();
    commit(std::move(routes), std::move(keys));
    return true;
}

void Router::popUntilRouteWithName(const QString& name) {
    auto routes = m_routes;
    auto keys = m_keys;
    // Without a match this stops at the bottom route, whatever its name. If nothing was popped, no
    // signal follows.
    while (routes.size() > 1 && routes.back().name != name) {
        routes.pop_back();
        keys.pop_back();
    }
    if (routes.size() != m_routes.size())
        commit(std::move(routes), std::move(keys));
}

void Router::navigateSection(const QString& childRouteName) {
    if (!dashboardChildRouteNames().contains(childRouteName) || m_routes.empty() ||
        m_routes.back().name != QStringLiteral("DashboardRoute"))
        return;
    auto routes = m_routes;
    PageRouteInfo child;
    child.name = childRouteName;
    routes.back().children = {child};
    // The keys stay as they are, so the dashboard remains the same stack entry and just its
    // sectionRoute property differs.
    commit(std::move(routes), m_keys);
}

QVariantList Router::stackEntries() const {
    QVariantList entries;
    for (std::size_t i = 0; i < m_routes.size(); ++i) {
        // buildPage throws RouterError for a name it does not know, and then no list is returned.
        const auto built = buildPage(m_routes[i]);
        entries << QVariantMap{{QStringLiteral("key"), m_keys[i]},
                               {QStringLiteral("name"), m_routes[i].name},
                               {QStringLiteral("page"), built.pageName},
                               {QStringLiteral("url"), pageUrl(built.pageName)},
                               {QStringLiteral("properties"), built.properties},
                               {QStringLiteral("fullscreenDialog"), m_routes[i].isFullscreenDialog()}};
    }
    return entries;
}

QString Router::pageUrl(const QString& pageName) {
    static QHash<QString, QString> pages;
    // The map is filled by the first call and reused. The keys are bare file names, so page names
    // must be unique across subdirectories.
    if (pages.isEmpty()) {
        // Every page lives under pages/: the start-up does not walk the rest of the module.
        QDirIterator it(QStringLiteral(":/Quorvel/pages"), {QStringLiteral("*Page.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path starts with ":/", so "qrc" in front makes it a "qrc:/" URL.
            pages.insert(QFileInfo(path).completeBaseName(), QStringLiteral("qrc") + path);
        }
    }
    return pages.value(pageName, QStringLiteral("qrc:/Quorvel/router/RoutePlaceholder.qml"));
}
