/*
 * Connects the menu store to the running application. Requests are forwarded to the static
 * repository calls, while the branch and the options store are looked up in the service locator at
 * the moment they are needed. The callbacks own none of the session's stores, so they do not keep
 * one alive after a sign-out.
 */
#include "store/menu/menu_services.h"

#include "http/repositories/customer_repository.h"
#include "http/repositories/employee_repository.h"
#include "http/repositories/orders_repository.h"
#include "http/repositories/product_repository.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/options/options_state.h"

#include <QPointer>

namespace {

// Holds no state: each method returns the repository's own task, so a failure surfaces where the
// menu store awaits it.
class RepositoryMenuBackend : public MenuBackend {
public:
    QCoro::Task<Json> getMenu(std::int64_t branchId) override { return OrdersRepository::getMenu(branchId); }
    QCoro::Task<ProductDto> getProduct(std::int64_t productId) override {
        return ProductRepository::getById(productId);
    }
    QCoro::Task<ProductCategoryDto> getCategory(std::int64_t categoryId) override {
        return ProductRepository::getCategoryById(categoryId);
    }
    QCoro::Task<ListResponse<CustomerUserModel>> getCustomers(Meta meta) override {
        return CustomerRepository::getCustomers(std::move(meta));
    }
    QCoro::Task<ImmList<EmployeeModel>> getCouriers() override {
        return EmployeeRepository::getEmployees(PermissionType::MANAGE_COURIER);
    }
    QCoro::Task<ImmList<FiscalizationModel>> getFiscalization(std::int64_t branchId) override {
        return OrdersRepository::getFiscalization(branchId);
    }
};

} // namespace

// The store is remembered at the time of this call. If none is registered yet, the returned
// function gives no branch for good, even when one is registered later.
std::function<std::optional<BranchModel>()> sessionBranch() {
    auto& locator = ServiceLocator::instance();
    QPointer<AuthState> auth = locator.isRegistered<AuthState>() ? &locator.get<AuthState>() : nullptr;
    // A store made for one session never reads the next one's branch.
    return [auth]() -> std::optional<BranchModel> {
        auto& locator = ServiceLocator::instance();
        // The pointer is null once the remembered store is destroyed; comparing addresses also
        // covers a store that is still alive but has been replaced in the locator.
        if (!auth || !locator.isRegistered<AuthState>() || &locator.get<AuthState>() != auth.data())
            return std::nullopt;
        return auth->currentBranch();
    };
}

MenuServices MenuServices::fromApplication() {
    MenuServices services;
    services.backend = std::make_shared<RepositoryMenuBackend>();
    services.currentBranch = sessionBranch();
    services.subscribe = subscribeOnSessionHub;
    // The options store is looked up for each event instead of being captured, and with none
    // registered the status is dropped.
    services.ingredientStatusChanged = [](std::int64_t ingredientId, OptionStatusEnum status) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<OptionsState>())
            locator.get<OptionsState>().onIngredientStatusChangedEvent(ingredientId, status);
    };
    return services;
}
