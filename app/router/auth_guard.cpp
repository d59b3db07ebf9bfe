/*
 * Decides whether a navigation may go on: true lets it proceed, false means InitialRoute was
 * pushed in its place.
 */
#include "router/auth_guard.h"

#include "providers/service_locator.h"
#include "router/router.h"
#include "store/auth/auth_state.h"

bool AuthGuard::onNavigation(Router& router, const PageRouteInfo& route) {
    if (!route.isGuarded())
        return true;
    auto& locator = ServiceLocator::instance();
    // Registration is checked first because get throws for a missing store; no store counts as
    // signed out.
    if (locator.isRegistered<AuthState>() && locator.get<AuthState>().hasCurrentUser())
        return true;
    router.pushDroppingAllBut(InitialRoute(), QStringLiteral("InitialRoute"));
    return false;
}
