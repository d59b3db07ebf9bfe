/*
 * Loads a product's recipe in a coroutine and turns it into rows for the view. setProductId starts
 * a fetch with a new generation number, and fetch hands the reply to setRecipe only while that
 * number is still the current one. The fetcher is shared by all instances, so replacing it affects
 * every later fetch.
 */
#include "widget/ingredients_dialog/ingredients_dialog_state.h"

#include "http/api_exception.h"
#include "http/repositories/product_repository.h"
#include "widget/ingredients_dialog/ingredient_table_item.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcRecipe, "quorvel.recipe")

IngredientsDialogState::Fetcher& fetcher() {
    static IngredientsDialogState::Fetcher f;
    return f;
}

QCoro::Task<DishIngredientsDto> fetchRecipe(std::int64_t productId) {
    const auto& f = fetcher();
    return f ? f(productId) : ProductRepository::getProductIngredients(productId);
}

QVariantMap row(const IngredientTableItem& item) {
    return {{QStringLiteral("name"), QString::fromStdString(item.name)},
            {QStringLiteral("quantityText"), item.quantityText()}};
}

} // namespace

IngredientsDialogState::IngredientsDialogState(QObject* parent) : QObject(parent) {}

void IngredientsDialogState::setFetcher(Fetcher f) {
    fetcher() = std::move(f);
}

void IngredientsDialogState::setProductId(qint64 productId) {
    // Generation 0 means nothing was asked yet, so a first id of 0, equal to the member's default,
    // still starts a fetch.
    if (productId == m_productId && m_generation > 0)
        return;
    m_productId = productId;
    emit productIdChanged();
    fetch(productId, ++m_generation);
}

QString IngredientsDialogState::photoUrl() const {
    return m_recipe ? QString::fromStdString(m_recipe->photoUrl.value_or("")) : QString();
}

QCoro::Task<> IngredientsDialogState::fetch(qint64 productId, int generation) {
    // The object can be destroyed while the reply is awaited. The pointer then turns null, and it
    // is tested before m_generation because that member may be gone too.
    QPointer<IngredientsDialogState> self(this);
    m_loading.startLoading();
    std::optional<DishIngredientsDto> recipe;
    try {
        recipe = co_await fetchRecipe(productId);
    } catch (const ApiException&) {
        // A failed fetch shows the empty view; closing and reopening asks again.
    } catch (const std::exception& e) {
        qCWarning(lcRecipe) << "recipe not loaded:" << e.what();
    }
    // Gone with the dialog, or asked again for another product meanwhile.
    if (!self || generation != m_generation)
        co_return;
    // Only the current generation gets this far, so an outdated reply neither ends the loading
    // state nor replaces the recipe.
    m_loading.stopLoading();
    setRecipe(std::move(recipe));
}

void IngredientsDialogState::setRecipe(std::optional<DishIngredientsDto> recipe) {
    // After a failed fetch this stores an empty optional, so the previous product's rows are
    // cleared and the view is still notified.
    m_recipe = std::move(recipe);
    m_ingredientItems.clear();
    m_semiProductItems.clear();
    if (m_recipe) {
        for (const auto& entry : m_recipe->productIngredients)
            m_ingredientItems.append(row(IngredientTableItem::fromProductIngredient(entry)));
        for (const auto& entry : m_recipe->productSemiProducts)
            m_semiProductItems.append(row(IngredientTableItem::fromProductSemiProduct(entry)));
    }
    emit recipeChanged();
}
