#pragma once

#include "models/ingredient/ingredient_dto.h"
#include "store/options/options_services.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The branch's ingredient options and their categories for one session, with
// the category chosen on the options tab; kept current by the hub's
// ingredient and ingredient-category events. An option's status change also
// pushes the menu to the delivery platforms the branch uses.
class OptionsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
public:
    static constexpr std::int64_t allCategoryId = -1;
    static inline const char* allCategoryName = "editMenuPage.all";

    // With the services of OptionsServices::fromApplication().
    explicit OptionsState(QObject* parent = nullptr);
    explicit OptionsState(OptionsServices services, QObject* parent = nullptr);

    // Every loaded category, the synthetic all-category first once loaded.
    const std::vector<IngredientCategoryDto>& allCategories() const { return m_categories; }
    const std::vector<IngredientDto>& ingredients() const { return m_ingredients; }
    // The categories that hold options.
    std::vector<IngredientCategoryDto> categories() const;
    // The options of the chosen category (of all ingredients for the
    // all-category); an ingredient without option record is left out.
    std::vector<OptionDto> options() const;
    int selectedIndex() const { return m_selectedCategoryIndex; }
    std::int64_t selectedCategoryId() const { return m_selectedCategoryId; }

    // Categories, then options, then the hub subscriptions (not awaited).
    // A failed options load reaches the caller.
    QCoro::Task<> initState();
    // An HTTP failure is logged and the categories stay.
    QCoro::Task<> getCategories();
    QCoro::Task<> getOptions();
    void selectCategory(int position, std::int64_t categoryId);
    // Marks the option busy, sends the status, then pushes the menu to Bolt
    // and Wolt when the branch uses them. A failed status request ends the
    // mark; a failed push does not, since the status did change.
    QCoro::Task<> updateOptionStatus(std::int64_t optionId, OptionStatusEnum status);
    void onIngredientStatusChangedEvent(std::int64_t ingredientId, OptionStatusEnum status);
    // Replaces the categories, with a fresh all-category counting the others.
    void updateCategoriesList(std::vector<IngredientCategoryDto> categories);

    // One hub call's arguments; a failure reaches the caller and changes nothing.
    QCoro::Task<> onIngredientEvent(Json arguments);
    QCoro::Task<> onIngredientCategoryEvent(Json arguments);

    QString toString() const;

signals:
    void categoriesChanged();
    void optionsChanged();
    void selectionChanged();

private:
    std::optional<BranchModel> requireBranch() const;
    void setIngredients(std::vector<IngredientDto> ingredients);
    // Raises or lowers the count of one category by one.
    void adjustCount(std::int64_t categoryId, int delta);
    // Every change of the categories comes here: the shown list may have
    // gained or lost entries around the chosen one.
    void setCategories(std::vector<IngredientCategoryDto> categories);
    // Keeps the chosen category chosen at its new place in the shown list,
    // or chooses the all-category once it is no longer shown.
    void recheckSelection();
    void connectOnSockets();

    OptionsServices m_services;
    std::vector<IngredientCategoryDto> m_categories;
    std::vector<IngredientDto> m_ingredients;
    std::int64_t m_selectedCategoryId = allCategoryId;
    int m_selectedCategoryIndex = 0;
};
