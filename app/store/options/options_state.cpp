/*
 * Keeps the ingredients used as options and their categories for one branch, and offers filtered
 * views of both to the screen. A first load fills the two lists, then hub events change them one
 * entry at a time. Edits work on a copy of a list and store it through a setter, which emits the
 * change signal. Category changes also recheck the selection, because the shown rows and their
 * positions may have moved. Code that resumes after a request checks a QPointer before it touches
 * the lists, since the store can be destroyed meanwhile.
 */
#include "store/options/options_state.h"

#include "http/api_exception.h"
#include "models/socket/socket_event_dto.h"
#include "store/menu/busy_marks.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcOptions, "quorvel.options")

using Handler = QCoro::Task<> (OptionsState::*)(Json);

// Runs one hub event to its end; a failure changes nothing and is logged.
QCoro::Task<> runHandler(QPointer<OptionsState> store, Handler handler, Json arguments) {
    // The subscription can outlive the store, in which case the pointer is null and the event is
    // dropped.
    if (!store)
        co_return;
    try {
        co_await (store.data()->*handler)(std::move(arguments));
    } catch (const std::exception& e) {
        qCWarning(lcOptions) << "hub event not applied:" << e.what();
    }
}

// Takes its arguments by value because the caller does not await the task: the coroutine frame
// must own what it uses after suspending. A failed subscription is logged and leaves the other
// events unaffected.
QCoro::Task<> subscribeLogged(HubSubscriber subscribe, QString method, HubEventHandler handler) {
    try {
        co_await subscribe(method, handler);
    } catch (const std::exception& e) {
        qCWarning(lcOptions) << "hub subscription" << method << "failed:" << e.what();
    }
}

// Throws when the payload is missing; runHandler catches that and logs it, so a malformed event
// leaves the lists as they were.
SocketEventDto decodeEvent(const Json& arguments) {
    const auto payload = hubPayload(arguments);
    if (!payload)
        throw std::invalid_argument("hub event without payload");
    return recordFromJson<SocketEventDto>(*payload);
}

} // namespace

OptionsState::OptionsState(QObject* parent) : OptionsState(OptionsServices::fromApplication(), parent) {}

OptionsState::OptionsState(OptionsServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

// Hides categories without options. With counts 3, 0 and 2 the view holds the all-category (5) and
// the two non-empty ones; when every count is 0 the view is empty. Selection indexes refer to this
// view, not to m_categories.
std::vector<IngredientCategoryDto> OptionsState::categories() const {
    std::vector<IngredientCategoryDto> shown;
    std::copy_if(m_categories.begin(), m_categories.end(), std::back_inserter(shown),
                 [](const IngredientCategoryDto& c) { return c.connectedOptionsCount != 0; });
    return shown;
}

// Ingredients that carry no option record are skipped even when their category is selected.
std::vector<OptionDto> OptionsState::options() const {
    std::vector<OptionDto> shown;
    for (const auto& ingredient : m_ingredients)
        if ((m_selectedCategoryId == allCategoryId ||
             ingredient.ingredientCategoryId == m_selectedCategoryId) &&
            ingredient.ingredientOption)
            shown.push_back(*ingredient.ingredientOption);
    return shown;
}

// Never returns an empty value: a missing branch or an unset branch function throws, so callers
// dereference the result unchecked.
std::optional<BranchModel> OptionsState::requireBranch() const {
    auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    if (!branch)
        throw std::runtime_error("options: no current branch");
    return branch;
}

// Categories come first, and an API failure there does not stop the options from loading. Hub
// events are connected last, so they apply to loaded lists; an exception from getOptions ends the
// sequence before that step.
QCoro::Task<> OptionsState::initState() {
    QPointer<OptionsState> self(this);
    co_await getCategories();
    if (!self)
        co_return;
    co_await getOptions();
    if (self)
        connectOnSockets();
}

QCoro::Task<> OptionsState::getCategories() {
    const auto branch = requireBranch();
    QPointer<OptionsState> self(this);
    // Only API failures are absorbed here, leaving the previous categories in place. A missing
    // branch was raised above and reaches the awaiter.
    try {
        const auto categories = co_await m_services.backend->getCategories(branch->id);
        if (self)
            updateCategoriesList(categories.toVector());
    } catch (const ApiException& e) {
        qCDebug(lcOptions) << "ingredient categories not loaded:" << e.what();
    }
}

QCoro::Task<> OptionsState::getOptions() {
    const auto branch = requireBranch();
    QPointer<OptionsState> self(this);
    const auto ingredients = co_await m_services.backend->getIngredients(branch->id);
    if (self)
        setIngredients(ingredients.toVector());
}

void OptionsState::setIngredients(std::vector<IngredientDto> ingredients) {
    m_ingredients = std::move(ingredients);
    emit optionsChanged();
}

// Emits both signals because the options view depends on the selected category as well as on the
// list.
void OptionsState::selectCategory(int position, std::int64_t categoryId) {
    m_selectedCategoryId = categoryId;
    m_selectedCategoryIndex = position;
    emit selectionChanged();
    emit optionsChanged();
}

// Holds a busy mark on the option while the request runs, then settles it by the outcome. The
// local ingredient list is not changed here. The menu pushes follow only after a successful
// update, Bolt before Wolt, and an exception from either reaches the caller with the mark already
// settled.
QCoro::Task<> OptionsState::updateOptionStatus(std::int64_t optionId, OptionStatusEnum status) {
    const auto branch = requireBranch();
    BusyMarks* marks = m_services.optionMarks ? m_services.optionMarks() : nullptr;
    // The marks belong to another store that may go away during the request. Without marks this
    // pointer is null too, so the default ticket is never used.
    QPointer<BusyMarks> marksAlive(marks);
    const auto ticket = marks ? marks->add(optionId) : BusyMarks::Ticket{};
    try {
        co_await m_services.backend->updateOptionStatus(optionId, status);
    } catch (...) {
        if (marksAlive)
            marksAlive->requestFailed(ticket);
        throw;
    }
    if (marksAlive)
        marksAlive->requestSucceeded(ticket);
    if (branch->subscribedToBolt)
        co_await m_services.backend->pushBoltMenu(branch->id);
    if (branch->subscribedToWolt)
        co_await m_services.backend->pushWoltMenu(branch->id);
}

void OptionsState::onIngredientStatusChangedEvent(std::int64_t ingredientId, OptionStatusEnum status) {
    auto ingredients = m_ingredients;
    for (auto& ingredient : ingredients)
        if (ingredient.id == ingredientId && ingredient.ingredientOption)
            ingredient.ingredientOption->status = status;
    setIngredients(std::move(ingredients));
}

void OptionsState::updateCategoriesList(std::vector<IngredientCategoryDto> categories) {
    // adjustCount passes in a list that already holds the all-category. Dropping it before summing
    // keeps it from being counted: for 3 and 2 the total stays 5 instead of becoming 10.
    std::erase_if(categories, [](const IngredientCategoryDto& c) { return c.id == allCategoryId; });
    std::int64_t sum = 0;
    for (const auto& category : categories)
        sum += category.connectedOptionsCount;
    IngredientCategoryDto all;
    all.id = allCategoryId;
    all.name = allCategoryName;
    all.connectedOptionsCount = sum;
    categories.insert(categories.begin(), all);
    setCategories(std::move(categories));
}

void OptionsState::setCategories(std::vector<IngredientCategoryDto> categories) {
    m_categories = std::move(categories);
    emit categoriesChanged();
    recheckSelection();
}

// Changes one category's count and rebuilds the total. With counts 3 and 2, +1 on the first gives
// 4 and a total of 6. An unknown id changes no category.
void OptionsState::adjustCount(std::int64_t categoryId, int delta) {
    auto categories = m_categories;
    for (auto& category : categories)
        if (category.id == categoryId) {
            category.connectedOptionsCount += delta;
            break;
        }
    updateCategoriesList(std::move(categories));
}

// Keeps the selection by id and corrects its index. If the view is all, 4, 9 with 9 selected at
// index 2, and 4 empties, 9 stays selected at index 1. If 9 itself empties, the selection falls
// back to the all-category at index 0.
void OptionsState::recheckSelection() {
    const auto shown = categories();
    auto it = std::find_if(shown.begin(), shown.end(),
                           [this](const IngredientCategoryDto& c) { return c.id == m_selectedCategoryId; });
    // Before the first load nothing is shown and the all-category stays chosen.
    const bool kept = it != shown.end() || m_selectedCategoryId == allCategoryId;
    const int index = it != shown.end() ? static_cast<int>(it - shown.begin()) : 0;
    const std::int64_t id = kept ? m_selectedCategoryId : allCategoryId;
    // Signals only on a real change, so a count update that moves nothing does not refresh the
    // options view.
    if (index != m_selectedCategoryIndex || id != m_selectedCategoryId)
        selectCategory(index, id);
}

QCoro::Task<> OptionsState::onIngredientEvent(Json arguments) {
    const auto event = decodeEvent(arguments);
    const SocketEvents kind = event.event();
    const auto listedAt = [this](std::int64_t id) {
        return std::find_if(m_ingredients.begin(), m_ingredients.end(),
                            [id](const IngredientDto& i) { return i.id == id; });
    };
    // A deletion needs only the id from the event, so it is handled without a request. An unlisted
    // id is ignored, which keeps the category count untouched.
    if (kind == SocketEvents::INGREDIENT_DELETED) {
        const auto listed = listedAt(event.id);
        if (listed == m_ingredients.end())
            co_return;
        const auto categoryId = listed->ingredientCategoryId;
        auto ingredients = m_ingredients;
        // The iterator points into m_ingredients, so it is turned into an offset to erase the same
        // entry from the copy.
        ingredients.erase(ingredients.begin() + (listed - m_ingredients.begin()));
        adjustCount(categoryId, -1);
        setIngredients(std::move(ingredients));
        co_return;
    }
    QPointer<OptionsState> self(this);
    const IngredientDto fetched = co_await m_services.backend->getSingleIngredient(event.id);
    if (!self)
        co_return;
    // Looked up after the request, because other events may have changed the list while it was
    // pending.
    const auto listed = listedAt(fetched.id);
    const bool isListed = listed != m_ingredients.end();
    auto ingredients = m_ingredients;
    if (kind == SocketEvents::INGREDIENT_CREATED) {
        if (!fetched.willUseAsOption)
            co_return;
        ingredients.push_back(fetched);
        adjustCount(fetched.ingredientCategoryId, +1);
    } else if (kind == SocketEvents::INGREDIENT_UPDATED && fetched.willUseAsOption) {
        if (isListed) {
            ingredients[static_cast<std::size_t>(listed - m_ingredients.begin())] = fetched;
        } else {
            // The ingredient has just become an option, so it enters the list and its category
            // gains one.
            adjustCount(fetched.ingredientCategoryId, +1);
            ingredients.push_back(fetched);
        }
    } else if (kind == SocketEvents::INGREDIENT_UPDATED) {
        // The ingredient is no longer used as an option. It is removed and uncounted only if it
        // was listed, otherwise there is nothing to take back.
        if (!isListed)
            co_return;
        adjustCount(fetched.ingredientCategoryId, -1);
        ingredients.erase(ingredients.begin() + (listed - m_ingredients.begin()));
    } else {
        co_return;
    }
    setIngredients(std::move(ingredients));
}

QCoro::Task<> OptionsState::onIngredientCategoryEvent(Json arguments) {
    const auto event = decodeEvent(arguments);
    const SocketEvents kind = event.event();
    if (kind == SocketEvents::INGREDIENT_CATEGORY_DELETED) {
        auto categories = m_categories;
        std::erase_if(categories, [&](const IngredientCategoryDto& c) { return c.id == event.id; });
        setCategories(std::move(categories));
        co_return;
    }
    QPointer<OptionsState> self(this);
    const IngredientCategoryDto fetched = co_await m_services.backend->getSingleCategory(event.id);
    if (!self)
        co_return;
    // Copied after the request, so category changes that arrived meanwhile are kept.
    auto categories = m_categories;
    if (kind == SocketEvents::INGREDIENT_CATEGORY_CREATED) {
        categories.push_back(fetched);
    } else if (kind == SocketEvents::INGREDIENT_CATEGORY_UPDATED) {
        auto listed = std::find_if(categories.begin(), categories.end(),
                                   [&](const IngredientCategoryDto& c) { return c.id == event.id; });
        if (listed == categories.end())
            co_return;
        *listed = fetched;
    } else {
        co_return;
    }
    setCategories(std::move(categories));
}

void OptionsState::connectOnSockets() {
    if (!m_services.subscribe)
        return;
    QPointer<OptionsState> self(this);
    const auto subscribe = [&](SocketEvents event, Handler handler) {
        // The task is not awaited, so subscriptions run independently. The callback copies the
        // guarded pointer and the handler, because it runs long after this function's locals are
        // gone.
        subscribeLogged(m_services.subscribe, QString::fromStdString(SocketEventExtension::event(event)),
                        [self, handler](const Json& arguments) { runHandler(self, handler, arguments); });
    };
    for (const auto event : {SocketEvents::INGREDIENT_CREATED, SocketEvents::INGREDIENT_UPDATED,
                             SocketEvents::INGREDIENT_DELETED})
        subscribe(event, &OptionsState::onIngredientEvent);
    for (const auto event :
         {SocketEvents::INGREDIENT_CATEGORY_CREATED, SocketEvents::INGREDIENT_CATEGORY_UPDATED,
          SocketEvents::INGREDIENT_CATEGORY_DELETED})
        subscribe(event, &OptionsState::onIngredientCategoryEvent);
}

// Prints the filtered views, so empty categories and options outside the selection do not appear.
QString OptionsState::toString() const {
    QStringList categoryTexts, optionTexts;
    for (const auto& category : categories())
        categoryTexts << QString::fromStdString(toText(category));
    for (const auto& option : options())
        optionTexts << QString::fromStdString(toText(option));
    return QStringLiteral("OptionsState(categories: [%1], options: [%2], selectedIndex: %3)")
        .arg(categoryTexts.join(QStringLiteral(", ")), optionTexts.join(QStringLiteral(", ")))
        .arg(m_selectedCategoryIndex);
}
