#pragma once

#include "router/route_args.h"

#include <QString>
#include <QVariantMap>

#include <stdexcept>
#include <vector>

// A route object: its name (the route's class name), its arguments and, for
// the dashboard, the child route it shows. Path and query parameters and the
// fragment are always empty: nothing navigates by path.
struct PageRouteInfo {
    QString name;
    RouteArgs args;
    std::vector<PageRouteInfo> children;
    QVariantMap pathParams;
    QVariantMap queryParams;
    QString fragment;

    // Every route but InitialRoute is guarded by AuthGuard.
    bool isGuarded() const;
    // The five order routes are shown as full-screen dialogs over the dashboard.
    bool isFullscreenDialog() const;
};

// The route table, in order.
PageRouteInfo InitialRoute(bool showCashboxCloseToast = false, bool isShowSessionClosedToast = false);
PageRouteInfo DashboardRoute(std::vector<PageRouteInfo> children = {});
PageRouteInfo MenuRoute();
PageRouteInfo EditMenuRoute();
PageRouteInfo OrderHistoryRoute();
PageRouteInfo ShiftRoute();
PageRouteInfo PrintersRoute();
PageRouteInfo SettingsRoute();
PageRouteInfo NewOrderRoute(OrderType type);
PageRouteInfo DeliveryOrderRoute(std::optional<OrderPostDto> order = std::nullopt, bool isEdit = false);
PageRouteInfo DineinOrderRoute(std::optional<OrderPostDto> order = std::nullopt, bool isPay = false,
                               bool isEdit = false);
PageRouteInfo PickupRoute(std::optional<OrderPostDto> order = std::nullopt, bool isPay = false,
                          bool isEdit = false);
PageRouteInfo QuickOrderRoute(std::optional<OrderPostDto> order = std::nullopt, bool isEdit = false);

// The route the dashboard's create-order action opens for an order type.
PageRouteInfo createOrderRoute(OrderType type);

// The names of the dashboard's six sections, in order.
const QStringList& dashboardChildRouteNames();

class RouterError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What a route builds: the page's QML component name and the properties the
// page gets. A missing arguments record is replaced by the defaults, except
// for NewOrderRoute, whose arguments are required (RouterError).
struct BuiltPage {
    QString pageName;
    QVariantMap properties;
};
BuiltPage buildPage(const PageRouteInfo& route);
