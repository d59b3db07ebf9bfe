/*
 * Connects the options store to the application: requests go to the ingredient and option
 * repositories, and branch, hub and busy marks come from the session and the menu store. Each
 * override passes its arguments on unchanged and hands back the repository's own task, with no
 * caching or error handling in between. The bundle built at the end shares ownership of the
 * backend, so copies of it use one instance.
 */
#include "store/options/options_services.h"

#include "http/repositories/ingredient_repository.h"
#include "http/repositories/option_repository.h"
#include "providers/service_locator.h"
#include "store/menu/menu_services.h"
#include "store/menu/menu_state.h"

namespace {

class RepositoryOptionsBackend : public OptionsBackend {
public:
    QCoro::Task<ImmList<IngredientCategoryDto>> getCategories(std::int64_t branchId) override {
        return IngredientRepository::getCategories(branchId);
    }
    QCoro::Task<ImmList<IngredientDto>> getIngredients(std::int64_t branchId) override {
        return IngredientRepository::getIngredients(branchId);
    }
    QCoro::Task<IngredientDto> getSingleIngredient(std::int64_t ingredientId) override {
        return IngredientRepository::getSingleIngredient(ingredientId);
    }
    QCoro::Task<IngredientCategoryDto> getSingleCategory(std::int64_t categoryId) override {
        return IngredientRepository::getSingleCategory(categoryId);
    }
    QCoro::Task<> updateOptionStatus(std::int64_t optionId, OptionStatusEnum status) override {
        return OptionRepository::updateStatus(optionId, status);
    }
    QCoro::Task<> pushBoltMenu(std::int64_t branchId) override {
        return OptionRepository::pushBoltMenu(branchId);
    }
    QCoro::Task<> pushWoltMenu(std::int64_t branchId) override {
        return OptionRepository::pushWoltMenu(branchId);
    }
};

} // namespace

OptionsServices OptionsServices::fromApplication() {
    OptionsServices services;
    services.backend = std::make_shared<RepositoryOptionsBackend>();
    services.currentBranch = sessionBranch();
    services.subscribe = subscribeOnSessionHub;
    // Looks the menu store up on each call, so one registered after this bundle was built is still
    // found. The pointer refers into that store, so a caller that suspends must guard it.
    services.optionMarks = []() -> BusyMarks* {
        auto& locator = ServiceLocator::instance();
        return locator.isRegistered<MenuState>() ? &locator.get<MenuState>().updatingOptions() : nullptr;
    };
    return services;
}
