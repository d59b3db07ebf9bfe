#pragma once

#include "router/routes.h"

#include <QCoro/QCoroTask>

class ThemeState;

// What the router offers beyond push, pop and replace.
namespace ScreenService {
// Replaces the whole stack by the one route; completes once the router has.
QCoro::Task<> pushAndPopAll(PageRouteInfo route);
// The theme in force at the navigator, for code without a UI context of its
// own. Reading it before the navigator exists is a RouterError.
ThemeState& currentContext();
} // namespace ScreenService
