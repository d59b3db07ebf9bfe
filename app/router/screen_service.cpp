/*
 * Wraps the global router for callers that want a single-route stack or the ThemeState of a
 * mounted navigator.
 */
#include "router/screen_service.h"

#include "router/router.h"
#include "themes/theme_state.h"

QCoro::Task<> ScreenService::pushAndPopAll(PageRouteInfo route) {
    router().replaceAll(route);
    co_return;
}

ThemeState& ScreenService::currentContext() {
    if (!router().isNavigatorMounted())
        throw RouterError("the navigator does not exist yet");
    return ThemeState::instance();
}
