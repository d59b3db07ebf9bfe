#pragma once

#include "constants/order_enums.h"
#include "models/branch/branch_model.h"
#include "models/ingredient/ingredient_dto.h"
#include "store/socket/hub_subscriber.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class BusyMarks;

// The requests of the options store. HTTP failures arrive as ApiException.
class OptionsBackend {
public:
    virtual ~OptionsBackend() = default;
    virtual QCoro::Task<ImmList<IngredientCategoryDto>> getCategories(std::int64_t branchId) = 0;
    // The ingredients used as options.
    virtual QCoro::Task<ImmList<IngredientDto>> getIngredients(std::int64_t branchId) = 0;
    virtual QCoro::Task<IngredientDto> getSingleIngredient(std::int64_t ingredientId) = 0;
    virtual QCoro::Task<IngredientCategoryDto> getSingleCategory(std::int64_t categoryId) = 0;
    virtual QCoro::Task<> updateOptionStatus(std::int64_t optionId, OptionStatusEnum status) = 0;
    virtual QCoro::Task<> pushBoltMenu(std::int64_t branchId) = 0;
    virtual QCoro::Task<> pushWoltMenu(std::int64_t branchId) = 0;
};

struct OptionsServices {
    std::shared_ptr<OptionsBackend> backend;
    std::function<std::optional<BranchModel>()> currentBranch;
    HubSubscriber subscribe;
    // The busy marks of options (the menu store's); none while there is none.
    std::function<BusyMarks*()> optionMarks;

    // The repositories over the HTTP client, the session's branch and hub, and
    // the menu store registered at the time of the call.
    static OptionsServices fromApplication();
};
