#pragma once

struct PageRouteInfo;
class Router;

// Lets a navigation to a guarded route go on only while a user is signed in;
// otherwise brings InitialRoute (both toast flags false) back, dropping every
// route not named InitialRoute.
class AuthGuard {
public:
    static bool onNavigation(Router& router, const PageRouteInfo& route);
};
