#pragma once

#include "models/ingredient/product_ingredient_count.h"
#include "models/order/order_post_dto.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcOrders)

// Helpers shared by the board store's source files.
namespace orders_detail {

// Runs a store action that nobody waits for: a failure goes to the log and to
// the error reporter, never to the board.
void runDetached(QCoro::Task<> task, const char* what);

// The tally of the products tab: product rows, then option rows.
std::vector<ProductIngredientCount> productsIngredientsOf(const ImmList<OrderPostDto>& orders);

} // namespace orders_detail
