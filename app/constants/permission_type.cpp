#include "constants/permission_type.h"

#include <array>
#include <utility>

namespace {
using P = PermissionType;
constexpr std::array<std::pair<P, std::string_view>, 39> kCodes{{
    {P::VIEW_REPORTS, "v.reports"},
    {P::VIEW_ANALYTICS, "v.analytics"},
    {P::VIEW_ROLES, "v.roles"},
    {P::MANAGE_ROLES, "m.roles"},
    {P::VIEW_USERS, "v.users"},
    {P::MANAGE_USERS, "m.users"},
    {P::VIEW_BRANCHES, "v.branches"},
    {P::MANAGE_BRANCHES, "m.branches"},
    {P::VIEW_SESSIONS, "v.sessions"},
    {P::MANAGE_SESSIONS, "m.sessions"},
    {P::VIEW_POS_SESSIONS, "v.possessions"},
    {P::MANAGE_POS_SESSIONS, "m.possessions"},
    {P::VIEW_ORDERS, "v.orders"},
    {P::MANAGE_ORDERS, "m.orders"},
    {P::VIEW_POS_ORDERS, "v.posorders"},
    {P::MANAGE_POS_ORDERS, "m.posorders"},
    {P::VIEW_CUSTOMERS, "v.customers"},
    {P::MANAGE_CUSTOMERS, "m.customers"},
    {P::VIEW_MENU, "v.menu"},
    {P::MANAGE_MENU, "m.menu"},
    {P::VIEW_POS_MENU, "v.posmenu"},
    {P::MANAGE_POS_MENU, "m.posmenu"},
    {P::VIEW_INVENTORY, "v.inventory"},
    {P::MANAGE_INVENTORY, "m.inventory"},
    {P::VIEW_POS_PURCHASES, "v.pospurchases"},
    {P::MANAGE_POS_PURCHASES, "m.pospurchases"},
    {P::VIEW_FEEDBACKS, "v.feedbacks"},
    {P::MANAGE_FEEDBACKS, "m.feedbacks"},
    {P::VIEW_SETTINGS, "v.settings"},
    {P::MANAGE_SETTINGS, "m.settings"},
    {P::VIEW_WEB, "v.web"},
    {P::MANAGE_WEB, "m.web"},
    {P::MANAGE_POS_SETTINGS, "m.possettings"},
    {P::VIEW_INTEGRATIONS, "v.integrations"},
    {P::MANAGE_INTEGRATIONS, "m.integrations"},
    {P::VIEW_BILLING, "v.billing"},
    {P::MANAGE_BILLING, "m.billing"},
    {P::MANAGE_COURIER, "m.courier"},
    {P::MANAGE_SWITCH_USER, "m.switchuser"},
}};
} // namespace

PermissionType permissionCodetoEnum(std::string_view code) {
    for (const auto& [type, c] : kCodes)
        if (c == code)
            return type;
    return PermissionType::OTHER;
}

std::string permissionEnumToCode(PermissionType type) {
    for (const auto& [t, c] : kCodes)
        if (t == type)
            return std::string(c);
    return "Other";
}
