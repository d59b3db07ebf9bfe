/*
 * Drops the local session through the cash desk registered at that moment, then renews the stores,
 * and opens the start page last so that it meets the new ones.
 */
#include "pages/dashboard/change_user.h"

#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "router/screen_service.h"
#include "store/cashdesk/cash_desk_state.h"

void changeUser() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<CashDeskState>())
        locator.get<CashDeskState>().removeLocalSession();
    reRegisterStores();
    ScreenService::pushAndPopAll(InitialRoute(false, false));
}
