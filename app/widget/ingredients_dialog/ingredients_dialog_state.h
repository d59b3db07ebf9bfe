#pragma once

#include "hooks/loading_state.h"
#include "models/ingredient/dish_ingredients_dto.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The recipe dialog's state while it is shown: it fetches the product's recipe
// when the product id is set (again at each change) and keeps it until the
// dialog goes; a reply for an earlier product, or after closing, is dropped.
class IngredientsDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(bool hasRecipe READ hasRecipe NOTIFY recipeChanged)
    // Empty while the recipe is absent.
    Q_PROPERTY(QString photoUrl READ photoUrl NOTIFY recipeChanged)
    // {name, quantityText} per row, in the recipe's order.
    Q_PROPERTY(QVariantList ingredientItems READ ingredientItems NOTIFY recipeChanged)
    Q_PROPERTY(QVariantList semiProductItems READ semiProductItems NOTIFY recipeChanged)
public:
    using Fetcher = std::function<QCoro::Task<DishIngredientsDto>(std::int64_t productId)>;

    explicit IngredientsDialogState(QObject* parent = nullptr);

    // The recipe request every dialog uses; none (the default) is the repository's.
    static void setFetcher(Fetcher fetcher);

    qint64 productId() const { return m_productId; }
    void setProductId(qint64 productId);
    LoadingState* loadingState() { return &m_loading; }
    const std::optional<DishIngredientsDto>& recipe() const { return m_recipe; }
    bool hasRecipe() const { return m_recipe && m_recipe->hasRecipe(); }
    QString photoUrl() const;
    QVariantList ingredientItems() const { return m_ingredientItems; }
    QVariantList semiProductItems() const { return m_semiProductItems; }

signals:
    void productIdChanged();
    void recipeChanged();

private:
    QCoro::Task<> fetch(qint64 productId, int generation);
    void setRecipe(std::optional<DishIngredientsDto> recipe);

    qint64 m_productId = 0;
    int m_generation = 0;
    LoadingState m_loading;
    std::optional<DishIngredientsDto> m_recipe;
    QVariantList m_ingredientItems;
    QVariantList m_semiProductItems;
};
