#pragma once

#include "constants/order_enums.h"
#include "models/branch/branch_model.h"
#include "models/cashdesk/fiscalization_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/customer_user_model.h"
#include "models/customer/employee_model.h"
#include "models/menu/product_category_dto.h"
#include "models/menu/product_dto.h"
#include "store/socket/hub_subscriber.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The requests of the menu store. HTTP failures arrive as ApiException.
class MenuBackend {
public:
    virtual ~MenuBackend() = default;
    // The branch's menus as the backend sent them (a JSON list).
    virtual QCoro::Task<Json> getMenu(std::int64_t branchId) = 0;
    virtual QCoro::Task<ProductDto> getProduct(std::int64_t productId) = 0;
    // The category with its active products.
    virtual QCoro::Task<ProductCategoryDto> getCategory(std::int64_t categoryId) = 0;
    virtual QCoro::Task<ListResponse<CustomerUserModel>> getCustomers(Meta meta) = 0;
    // The active employees with the courier permission.
    virtual QCoro::Task<ImmList<EmployeeModel>> getCouriers() = 0;
    virtual QCoro::Task<ImmList<FiscalizationModel>> getFiscalization(std::int64_t branchId) = 0;
};

struct MenuServices {
    std::shared_ptr<MenuBackend> backend;
    std::function<std::optional<BranchModel>()> currentBranch;
    HubSubscriber subscribe;
    // An ingredient option's new status, for the options store.
    std::function<void(std::int64_t ingredientId, OptionStatusEnum status)> ingredientStatusChanged;
    // How long a busy mark waits for its hub event after a successful request.
    std::chrono::milliseconds busyMarkLimit{30000};

    // The repositories over the HTTP client, the session's branch, its hub and
    // its options store.
    static MenuServices fromApplication();
};

// The branch of the session store registered now; it reads as none once a
// sign-out has replaced that store, so a store made for one session never
// reads the next one's branch.
std::function<std::optional<BranchModel>()> sessionBranch();
