#pragma once

#include "router/routes.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The one navigation stack of the application, starting at InitialRoute.
// Stores and pages navigate by route objects; MyApp's StackView mirrors the
// stack (stackEntries). Navigating to a guarded route while nobody is signed
// in brings InitialRoute back instead (AuthGuard).
class Router : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString topRouteName READ topRouteName NOTIFY stackChanged)
public:
    static Router* create(QQmlEngine*, QJSEngine*);

    const std::vector<PageRouteInfo>& stack() const { return m_routes; }
    int depth() const { return static_cast<int>(m_routes.size()); }
    QString topRouteName() const { return m_routes.empty() ? QString() : m_routes.back().name; }

    // Each returns false when the guard stopped the navigation.
    bool push(const PageRouteInfo& route);
    bool replace(const PageRouteInfo& route);
    bool replaceAll(const PageRouteInfo& route);
    // Pushes the route (unguarded) and drops every route not named keptName.
    void pushDroppingAllBut(const PageRouteInfo& route, const QString& keptName);
    // Pops routes until the top one has the name; keeps the last route.
    Q_INVOKABLE void popUntilRouteWithName(const QString& name);
    Q_INVOKABLE bool pop();
    // Shows another section of the dashboard on top of the stack.
    Q_INVOKABLE void navigateSection(const QString& childRouteName);

    // [{ key, name, page, url, properties, fullscreenDialog }] from the bottom up.
    Q_INVOKABLE QVariantList stackEntries() const;
    Q_INVOKABLE void attachNavigator() { m_navigatorMounted = true; }
    Q_INVOKABLE void detachNavigator() { m_navigatorMounted = false; }
    bool isNavigatorMounted() const { return m_navigatorMounted; }

    // Back to a single InitialRoute and no navigator (tests).
    void reset();

    // The QML file of a page, found by its component name in the module; a
    // placeholder while the page is not built yet.
    static QString pageUrl(const QString& pageName);

signals:
    void stackChanged();

private:
    friend Router& router();
    Router();
    bool allows(const PageRouteInfo& route);
    void commit(std::vector<PageRouteInfo> routes, std::vector<int> keys);

    std::vector<PageRouteInfo> m_routes;
    std::vector<int> m_keys;
    int m_nextKey = 0;
    bool m_navigatorMounted = false;
};

// The global router, created at first use and never replaced.
Router& router();
