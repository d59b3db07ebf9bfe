/*
 * Creates route objects and translates them into pages. The factory functions pair a route name
 * with its argument struct, and from then on the name decides what the route is: the guard test,
 * the dialog test and buildPage all compare it. A name must therefore be spelled alike in its
 * factory, in the lists and in buildPage. buildPage reads the arguments back out of the variant
 * and produces the QML component name with its properties.
 */
#include "router/routes.h"

namespace {
const QString initialName = QStringLiteral("InitialRoute");

// The default std::monostate marks a route without arguments; toText prints it as "null".
PageRouteInfo named(const char* name, RouteArgs args = std::monostate{}) {
    PageRouteInfo route;
    route.name = QString::fromLatin1(name);
    route.args = std::move(args);
    return route;
}

// A missing order becomes an invalid QVariant, not an OrderPostDto with default fields, so the
// page can tell the two apart.
QVariant orderValue(const std::optional<OrderPostDto>& order) {
    return order ? QVariant::fromValue(*order) : QVariant();
}

// A variant holding some other argument struct counts as missing too: std::get_if then yields null
// and the caller gets a default-constructed Args.
template <class Args> Args argsOr(const PageRouteInfo& route) {
    if (const auto* args = std::get_if<Args>(&route.args))
        return *args;
    return Args{};
}
} // namespace

// The test is on the name alone, so an unknown or empty name counts as guarded.
bool PageRouteInfo::isGuarded() const {
    return name != initialName;
}

bool PageRouteInfo::isFullscreenDialog() const {
    static const QStringList dialogs = {QStringLiteral("NewOrderRoute"), QStringLiteral("DeliveryOrderRoute"),
                                        QStringLiteral("DineinOrderRoute"), QStringLiteral("PickupRoute"),
                                        QStringLiteral("QuickOrderRoute")};
    return dialogs.contains(name);
}

// The struct is filled by position. Its key comes first here and in DeliveryOrderRouteArgs but
// last in the other order structs, so reordering fields means changing these initialisers.
PageRouteInfo InitialRoute(bool showCashboxCloseToast, bool isShowSessionClosedToast) {
    return named("InitialRoute",
                 InitialRouteArgs{std::nullopt, showCashboxCloseToast, isShowSessionClosedToast});
}

// The children may be empty; buildPage then falls back to the first section.
PageRouteInfo DashboardRoute(std::vector<PageRouteInfo> children) {
    auto route = named("DashboardRoute");
    route.children = std::move(children);
    return route;
}

PageRouteInfo MenuRoute() {
    return named("MenuRoute");
}
PageRouteInfo EditMenuRoute() {
    return named("EditMenuRoute");
}
PageRouteInfo OrderHistoryRoute() {
    return named("OrderHistoryRoute");
}
PageRouteInfo ShiftRoute() {
    return named("ShiftRoute");
}
PageRouteInfo PrintersRoute() {
    return named("PrintersRoute");
}
PageRouteInfo SettingsRoute() {
    return named("SettingsRoute");
}

// Sets the type and leaves the order, isPay and isEdit at their defaults.
PageRouteInfo NewOrderRoute(OrderType type) {
    NewOrderRouteArgs args;
    args.type = type;
    return named("NewOrderRoute", args);
}

PageRouteInfo DeliveryOrderRoute(std::optional<OrderPostDto> order, bool isEdit) {
    return named("DeliveryOrderRoute", DeliveryOrderRouteArgs{std::nullopt, std::move(order), isEdit});
}

PageRouteInfo DineinOrderRoute(std::optional<OrderPostDto> order, bool isPay, bool isEdit) {
    return named("DineinOrderRoute", DineinOrderRouteArgs{std::move(order), isPay, isEdit, std::nullopt});
}

PageRouteInfo PickupRoute(std::optional<OrderPostDto> order, bool isPay, bool isEdit) {
    return named("PickupRoute", PickupRouteArgs{std::move(order), isPay, isEdit, std::nullopt});
}

PageRouteInfo QuickOrderRoute(std::optional<OrderPostDto> order, bool isEdit) {
    // The literal false fills isPay, which this factory does not offer as a parameter.
    return named("QuickOrderRoute", QuickOrderRouteArgs{std::move(order), false, isEdit, std::nullopt});
}

// The four types with a route of their own open it with default arguments, hence without an order.
// Any other type goes to NewOrderRoute, which carries the type along so the page can tell which it
// is.
PageRouteInfo createOrderRoute(OrderType type) {
    switch (type) {
    case OrderType::Delivery:
        return DeliveryOrderRoute();
    case OrderType::DineIn:
        return DineinOrderRoute();
    case OrderType::PickUp:
        return PickupRoute();
    case OrderType::Quick:
        return QuickOrderRoute();
    default:
        return NewOrderRoute(type);
    }
}

// The order matters: the first name is the section shown by a dashboard without children.
// Router::navigateSection ignores names that are not in this list.
const QStringList& dashboardChildRouteNames() {
    static const QStringList names = {QStringLiteral("MenuRoute"),         QStringLiteral("EditMenuRoute"),
                                      QStringLiteral("OrderHistoryRoute"), QStringLiteral("ShiftRoute"),
                                      QStringLiteral("PrintersRoute"),     QStringLiteral("SettingsRoute")};
    return names;
}

// Tries the names one after another and throws RouterError when none fits. A DashboardRoute with
// the child ShiftRoute, for example, yields DashboardPage with sectionRoute set to "ShiftRoute".
BuiltPage buildPage(const PageRouteInfo& route) {
    const QString& n = route.name;
    if (n == initialName) {
        const auto a = argsOr<InitialRouteArgs>(route);
        return {QStringLiteral("InitialPage"),
                {{QStringLiteral("showCashboxCloseToast"), a.showCashboxCloseToast},
                 {QStringLiteral("isShowSessionClosedToast"), a.isShowSessionClosedToast}}};
    }
    if (n == QStringLiteral("DashboardRoute")) {
        // The first child decides the section; further children have no effect.
        const QString section =
            route.children.empty() ? dashboardChildRouteNames().front() : route.children.front().name;
        return {QStringLiteral("DashboardPage"), {{QStringLiteral("sectionRoute"), section}}};
    }
    if (n == QStringLiteral("NewOrderRoute")) {
        // std::get_if is used directly because argsOr would hide missing arguments behind a
        // default type of Delivery.
        const auto* a = std::get_if<NewOrderRouteArgs>(&route.args);
        if (!a)
            throw RouterError("NewOrderRoute needs its arguments");
        // Opened through the route: no order, not paying, not editing.
        return {QStringLiteral("NewOrderPage"),
                {{QStringLiteral("type"), QString::fromStdString(enumName(a->type))},
                 {QStringLiteral("order"), QVariant()},
                 {QStringLiteral("isPay"), false},
                 {QStringLiteral("isEdit"), false}}};
    }
    if (n == QStringLiteral("DeliveryOrderRoute")) {
        const auto a = argsOr<DeliveryOrderRouteArgs>(route);
        return {QStringLiteral("DeliveryOrderPage"),
                {{QStringLiteral("order"), orderValue(a.order)}, {QStringLiteral("isEdit"), a.isEdit}}};
    }
    if (n == QStringLiteral("DineinOrderRoute")) {
        const auto a = argsOr<DineinOrderRouteArgs>(route);
        return {QStringLiteral("DineinOrderPage"),
                {{QStringLiteral("order"), orderValue(a.order)}, {QStringLiteral("isPay"), a.isPay}}};
    }
    if (n == QStringLiteral("PickupRoute"))
        return {QStringLiteral("PickupPage"),
                {{QStringLiteral("order"), orderValue(argsOr<PickupRouteArgs>(route).order)}}};
    if (n == QStringLiteral("QuickOrderRoute"))
        return {QStringLiteral("QuickOrderPage"),
                {{QStringLiteral("order"), orderValue(argsOr<QuickOrderRouteArgs>(route).order)}}};
    // The dashboard's sections also resolve as routes of their own, without properties. A new
    // section needs an entry here as well as in dashboardChildRouteNames.
    static const QHash<QString, QString> childPages = {
        {QStringLiteral("MenuRoute"), QStringLiteral("MenuPage")},
        {QStringLiteral("EditMenuRoute"), QStringLiteral("EditMenuPage")},
        {QStringLiteral("OrderHistoryRoute"), QStringLiteral("OrderHistoryPage")},
        {QStringLiteral("ShiftRoute"), QStringLiteral("ShiftPage")},
        {QStringLiteral("PrintersRoute"), QStringLiteral("PrintersPage")},
        {QStringLiteral("SettingsRoute"), QStringLiteral("SettingsPage")}};
    if (auto it = childPages.constFind(n); it != childPages.constEnd())
        return {*it, {}};
    throw RouterError("unknown route " + n.toStdString());
}
