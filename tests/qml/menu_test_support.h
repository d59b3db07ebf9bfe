#pragma once

// The catalogue as the product picker and the recipe dialog see it in Qt Quick tests: menu
// stores over the sim's seeded demo menu (or an empty one) and the recipe request answered
// from the sim's products, failing or slow on demand.
#include "rest/menu_sim.h"
#include "rest/sim_state.h"
#include "store/menu/menu_state.h"
#include "store/menu_widget/menu_widget_state.h"
#include "unit/store/menu/menu_fakes.h"
#include "utils/storage_utils.h"
#include "widget/ingredients_dialog/ingredients_dialog_state.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QObject>
#include <QPointer>

class MenuTestSupport : public QObject {
    Q_OBJECT
public:
    MenuTestSupport() {
        IngredientsDialogState::setFetcher([this](std::int64_t id) { return recipe(id); });
    }

    // A fresh store loaded with the demo menu.
    Q_INVOKABLE MenuState* simMenu() { return makeMenu(m_sim.menu); }
    // A fresh store whose menu has no category with products.
    Q_INVOKABLE MenuState* emptyMenu() { return makeMenu(Json::array()); }

    // A product's POS status changed elsewhere, as the hub's update applies it.
    Q_INVOKABLE void setPosStatus(qint64 productId, const QString& status) {
        Json* product = findById(m_sim.products, productId);
        (*product)["posStatus"] = status.toStdString();
        rebuildMenu(m_sim);
        Json menuProduct = *product;
        menuProduct.erase("productIngredients");
        menuProduct.erase("productSemiProducts");
        if (m_menu)
            m_menu->updateProduct(recordFromJson<ProductDto>(menuProduct));
    }
    Q_INVOKABLE void deleteCategory(qint64 categoryId) {
        if (m_menu)
            m_menu->removeCategory(categoryId);
    }
    Q_INVOKABLE qint64 productIdOf(const QVariant& product) const {
        return product.value<ProductDto>().id.value_or(0);
    }
    Q_INVOKABLE void setExpandedPreference(const QStringList& ids) {
        StorageUtils::setMenuExpandedCategories(ids);
    }
    Q_INVOKABLE void setMenuAsList(bool asList) { StorageUtils::setIsMenuList(asList); }

    // "sim", "fail" or "slow" (the sim's answer after 300 ms).
    Q_INVOKABLE void setRecipeMode(const QString& mode) { m_recipeMode = mode; }
    Q_INVOKABLE int recipeFetches() const { return m_recipeFetches; }
    // A recipe for a product of the sim, replaced for the next fetches.
    Q_INVOKABLE void setRecipe(qint64 productId, const QString& json) {
        Json* product = findById(m_sim.products, productId);
        for (const auto& [key, value] : Json::parse(json.toStdString()).items())
            (*product)[key] = value;
    }

private:
    MenuState* makeMenu(const Json& menus) {
        auto backend = std::make_shared<FakeMenuBackend>();
        backend->menus = menus;
        MenuServices services;
        services.backend = backend;
        services.currentBranch = [] { return std::optional<BranchModel>(demoBranch()); };
        if (m_menu)
            m_menu->deleteLater();
        m_menu = new MenuState(services, this);
        m_menu->getIsMenuAsList();
        QCoro::waitFor(m_menu->getMenuRequest());
        return m_menu;
    }

    QCoro::Task<DishIngredientsDto> recipe(std::int64_t productId) {
        ++m_recipeFetches;
        if (m_recipeMode == QLatin1String("slow"))
            co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        if (m_recipeMode == QLatin1String("fail"))
            throw httpFailure();
        const Json* product = findById(m_sim.products, productId);
        if (!product)
            throw httpFailure();
        co_return recordFromJson<DishIngredientsDto>(*product);
    }

    SimState m_sim;
    QPointer<MenuState> m_menu;
    QString m_recipeMode = QStringLiteral("sim");
    int m_recipeFetches = 0;
};
