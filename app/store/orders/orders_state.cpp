/*
 * Keeps the board's five section lists in step with fetches, single-order placements and removals,
 * and carries each change on to the QML models. List changes are written to m_sections and then go
 * through commit, which updates models, flags, list view and tally before it emits ordersChanged.
 * Section fetches run side by side and may land in a different order than they left, so a clock
 * stamps each request and the placements made meanwhile; reconcileFetched compares the stamps to
 * keep a late reply from undoing a newer move. Expanded ids live apart from the lists and reach
 * the models through syncFlags.
 */
#include "store/orders/orders_state.h"

#include "extensions/order_display_extension.h"
#include "extensions/orders_list_extension.h"
#include "hooks/toast_view.h"
#include "http/repositories/orders_repository.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "services/orders_mapper_service.h"
#include "store/auth/auth_state.h"
#include "store/orders/order_sorting.h"
#include "store/orders/orders_state_detail.h"
#include "store/printer/printer_state.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

using namespace orders_detail;

namespace {

// Returns a reference to the one stored factory, through which setDefaultServices swaps it; stores
// already built keep the services they were given.
std::function<OrdersStateServices()>& defaultServicesFactory() {
    static std::function<OrdersStateServices()> factory = [] {
        OrdersStateServices services;
        services.printCheck = [](const OrderPostDto& order, bool printCustomer, bool printKitchen) {
            auto& locator = ServiceLocator::instance();
            if (locator.isRegistered<PrinterState>())
                locator.get<PrinterState>().printCheck(order, printCustomer, false, printKitchen);
        };
        services.makeSoundPlayer = soundEffectPlayerFactory();
        // What staff must act on (money booked or not, a step that did not finish) stays until
        // closed; a routine refusal names its order and goes after a few seconds.
        services.showError = [](const QString& message) {
            ToastView::instance().showLasting(message, ToastMessageType::ERROR);
        };
        services.showNotice = [](const QString& orderName, const QString& message) {
            ToastView::instance().show(
                translateKey(QStringLiteral("toastMessage.aboutOrder"), {orderName, message}),
                ToastMessageType::ERROR);
        };
        services.showKeyedLasting = [](const QString& message, const QString& key) {
            ToastView::instance().showLasting(message, ToastMessageType::ERROR, key);
        };
        services.settleMessage = [](const QString& key) { ToastView::instance().settle(key); };
        return services;
    };
    return factory;
}

// Indexed by Section, so the entries must keep that enum's order: Section::InPrep is 2 and entry 2
// is InPreparation. fetchSection reads the table from section to status, and sectionOf searches it
// the other way.
constexpr std::array<OrderStatus, OrdersState::sectionCount> sectionStatuses = {
    OrderStatus::New, OrderStatus::Accepted, OrderStatus::InPreparation, OrderStatus::Ready,
    OrderStatus::InDelivery};

// A status outside the table gives nullopt, which addOrReplaceOrder takes as off the board and
// removeOrder as nothing to do.
std::optional<OrdersState::Section> sectionOf(OrderStatus status) {
    for (std::size_t i = 0; i < sectionStatuses.size(); ++i)
        if (sectionStatuses[i] == status)
            return static_cast<OrdersState::Section>(i);
    return std::nullopt;
}

OrderSorting::Comparator comparatorOf(OrdersState::Section section) {
    return section == OrdersState::Section::New ? OrderSorting::Comparator::NewOrders
                                                : OrderSorting::Comparator::Orders;
}

} // namespace

OrdersState::OrdersState(QObject* parent) : OrdersState(defaultServicesFactory()(), parent) {}

OrdersState::OrdersState(OrdersStateServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_listViewModel(new OrdersListModel(this)),
      m_filter(new OrdersFilterState(this)), m_search(new OrdersSearchState(this)) {
    for (std::size_t i = 0; i < sectionCount; ++i) {
        m_models[i] = new OrdersListModel(this);
        m_loading[i] = new LoadingState(this);
        connect(m_loading[i], &LoadingState::isLoadingChanged, this, [this] {
            // Compares with the last announced value, so the signal marks the first section to
            // start and the last to stop; a second section starting meanwhile emits nothing.
            const bool value = hasLoading();
            if (value != m_hasLoading) {
                m_hasLoading = value;
                emit hasLoadingChanged();
            }
        });
    }
    m_filter->setOnApplied([this] { getAllOrders(); });
}

OrdersState::~OrdersState() = default;

void OrdersState::setDefaultServices(std::function<OrdersStateServices()> factory) {
    defaultServicesFactory() = std::move(factory);
}

std::vector<OrderPostDto> OrdersState::allOrders() const {
    std::vector<OrderPostDto> all;
    for (const auto& section : m_sections)
        all.insert(all.end(), section.begin(), section.end());
    return all;
}

bool OrdersState::hasLoading() const {
    return std::any_of(m_loading.begin(), m_loading.end(),
                       [](const LoadingState* l) { return l->isLoading(); });
}

QCoro::Task<> OrdersState::initState() {
    m_search->cancelSearch();
    // Comes before the fetches because each of them copies the filter model for its request.
    m_filter->getBoardFilterType();
    getAllOrders(true, true);
    onOrderSocket();
    co_await prepareSoundPlayers();
}

void OrdersState::getAllOrders(bool isFetchNew, bool isShowLoading) {
    if (isFetchNew)
        runDetached(getNewOrders(isShowLoading), "the new orders' fetch");
    runDetached(getScheduledOrders(isShowLoading), "the scheduled orders' fetch");
    runDetached(getInPrepOrders(isShowLoading), "the in-preparation orders' fetch");
    runDetached(getReadyOrders(isShowLoading), "the ready orders' fetch");
    runDetached(getDeliveryOrders(isShowLoading), "the delivery orders' fetch");
}

QCoro::Task<> OrdersState::getNewOrders(bool isShowLoading) {
    co_await fetchSection(Section::New, isShowLoading);
}
QCoro::Task<> OrdersState::getScheduledOrders(bool isShowLoading) {
    co_await fetchSection(Section::Scheduled, isShowLoading);
}
QCoro::Task<> OrdersState::getInPrepOrders(bool isShowLoading) {
    co_await fetchSection(Section::InPrep, isShowLoading);
}
QCoro::Task<> OrdersState::getReadyOrders(bool isShowLoading) {
    co_await fetchSection(Section::Ready, isShowLoading);
}
QCoro::Task<> OrdersState::getDeliveryOrders(bool isShowLoading) {
    co_await fetchSection(Section::Delivery, isShowLoading);
}

void OrdersState::refreshInPrepOrders() {
    runDetached(getInPrepOrders(true), "the in-preparation orders' fetch");
}

// Without a registered AuthState or a current branch it returns before a counter or indicator is
// touched. After the wait the store may be gone and orders may have moved, so the guarded pointers
// are tested first and the reply is then reconciled with the board as it is now.
QCoro::Task<> OrdersState::fetchSection(Section section, bool isShowLoading) {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        co_return;
    const auto& branch = locator.get<AuthState>().currentBranch();
    if (!branch)
        co_return;
    QPointer<OrdersState> self(this);
    QPointer<LoadingState> loadingState = loading(section);
    if (isShowLoading)
        loadingState->startLoading();
    // Stamps the request. If this takes the clock to 6, an order placed during the wait is marked
    // 7 or more and beats the reply, while one marked 5 was placed before the request and takes
    // the reply's copy.
    const auto startedAt = ++m_placementClock;
    const std::int64_t readSentAt = QDateTime::currentMSecsSinceEpoch();
    // Needs exactly one fetchLanded on the success path and on the failure path while the store
    // lives; a missed one would keep the placement marks from being cleared.
    ++m_fetchesInFlight;
    // New orders are listed for every employee; the other filter parts apply.
    OrderFilterModel filter = m_filter->filterModel();
    if (section == Section::New)
        filter.boardFilterType = BoardOrderType::ALL_ORDERS;
    ImmList<OrderPostDto> fetched;
    try {
        auto request = OrdersRepository::getOrders(branch->id, filter, sectionStatuses[index(section)],
                                                   [self](const QString& name) {
                                                       if (self)
                                                           self->sayUnreadable(name);
                                                   });
        fetched = co_await request;
    } catch (...) {
        // A failed fetch keeps the previous list but never leaves the section busy.
        if (self)
            fetchLanded();
        if (loadingState)
            loadingState->stopLoading();
        throw;
    }
    if (!self)
        co_return;
    for (const auto& order : fetched)
        watchOwnPayments(order, readSentAt);
    // Has to run before fetchLanded, which may clear the placement marks that reconcileFetched
    // compares with.
    auto sorted = OrderSorting::updateOrdersTimer(
        reconcileFetched(section, startedAt, OrdersMapperService::mapListDeliveryZone(fetched.toVector())),
        comparatorOf(section));
    fetchLanded();
    bool expandedChanged = false;
    if (section == Section::New || section == Section::Scheduled)
        for (const auto& order : sorted)
            if (order.id && std::find(m_expandedOrderIds.begin(), m_expandedOrderIds.end(), *order.id) ==
                                m_expandedOrderIds.end()) {
                m_expandedOrderIds.push_back(*order.id);
                expandedChanged = true;
            }
    settleReadable(sorted);
    m_sections[index(section)] = ImmList<OrderPostDto>(std::move(sorted));
    commit();
    // commit pushes flags only when a list changed, so ids added here are pushed on their own.
    if (expandedChanged) {
        syncFlags();
        emit expandedOrderIdsChanged();
    }
    loadingState->stopLoading();
}

// Repeated fetches can meet the same order again; the remembered name keeps it from being said
// each time until settleReadable forgets it. Without the keyed service the message goes to
// showError, and with neither the name is only remembered.
void OrdersState::sayUnreadable(const QString& orderName) {
    if (m_unreadableSaid.contains(orderName))
        return;
    m_unreadableSaid.push_back(orderName);
    const QString message = translateKey(QStringLiteral("errors.orderUnreadable"), {orderName});
    if (m_services.showKeyedLasting)
        m_services.showKeyedLasting(message, unreadableKey(orderName));
    else if (m_services.showError)
        m_services.showError(message);
}

QString OrdersState::unreadableKey(const QString& orderName) {
    return QStringLiteral("unreadable:") + orderName;
}

void OrdersState::settleReadable(const std::vector<OrderPostDto>& fetched) {
    // An order said unreadable that reads again: its message is over.
    for (const auto& order : fetched) {
        // Must give the same text as the name handed to sayUnreadable, since both the remembered
        // entry and the message key are matched by it.
        const QString name = OrderNumberExtension::text(order.id, order.dailyNumber);
        if (!m_unreadableSaid.removeOne(name))
            continue;
        if (m_services.settleMessage)
            m_services.settleMessage(unreadableKey(name));
    }
}

// First takes orders placed after startedAt from the board instead of the reply, then resolves
// twins in the other sections by update time. It writes only those other sections; the caller
// sorts and stores the returned list and calls commit for all.
std::vector<OrderPostDto> OrdersState::reconcileFetched(Section section, std::uint64_t startedAt,
                                                        std::vector<OrderPostDto> fetched) {
    const auto placedSince = [&](const std::optional<std::int64_t>& id) {
        const auto at = id ? m_placedAt.find(*id) : m_placedAt.end();
        return at != m_placedAt.end() && at->second > startedAt;
    };
    const auto& current = m_sections[index(section)];
    // An order moved here or away while the reply was on its way stays as that move left it.
    std::erase_if(fetched, [&](const OrderPostDto& o) { return placedSince(o.id); });
    // Puts back the orders placed here. One that was moved away is no longer in this section's
    // list, so it stays out.
    for (const auto& order : current)
        if (placedSince(order.id))
            fetched.push_back(order);
    // Listed in another section too: the copy the server changed last wins, the reply on a tie.
    std::array<std::vector<OrderPostDto>, sectionCount> lists;
    bool othersChanged = false;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        lists[i] = m_sections[i].toVector();
        if (i == index(section))
            continue;
        // A listed copy updated at 12:05 beats a fetched one from 12:03, which is dropped from the
        // reply. With equal times, or with either time missing, the listed copy goes instead. The
        // iterator is advanced by hand because erasing already yields the next entry.
        for (auto listed = lists[i].begin(); listed != lists[i].end();) {
            auto twin = std::find_if(fetched.begin(), fetched.end(),
                                     [&](const OrderPostDto& o) { return o.id == listed->id; });
            if (twin == fetched.end()) {
                ++listed;
            } else if (listed->updated && twin->updated && twin->updated->isBefore(*listed->updated)) {
                fetched.erase(twin);
                ++listed;
            } else {
                listed = lists[i].erase(listed);
                othersChanged = true;
            }
        }
    }
    if (othersChanged)
        for (std::size_t i = 0; i < sectionCount; ++i)
            if (i != index(section))
                m_sections[i] = ImmList<OrderPostDto>(std::move(lists[i]));
    return fetched;
}

// With no fetch on its way there is no reply that could contradict the move, so nothing is
// recorded. A second move of the same order overwrites its mark with a later one.
void OrdersState::notePlacement(const std::optional<std::int64_t>& orderId) {
    if (orderId && m_fetchesInFlight > 0)
        m_placedAt[*orderId] = ++m_placementClock;
}

// Of five fetches under way, the first four to land leave the marks for the rest, and the fifth
// clears them.
void OrdersState::fetchLanded() {
    // No reply older than a placement is left: the marks have served.
    if (--m_fetchesInFlight == 0)
        m_placedAt.clear();
}

// Changes all five lists before a single commit, so a listener of ordersChanged does not meet the
// order in both its old and its new section.
void OrdersState::addOrReplaceOrder(const OrderPostDto& order) {
    notePlacement(order.id);
    std::array<std::vector<OrderPostDto>, sectionCount> lists;
    for (std::size_t i = 0; i < sectionCount; ++i)
        lists[i] = m_sections[i].toVector();
    const auto target = sectionOf(order.orderStatus);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        if (target && index(*target) == i)
            OrdersListExtensions::addOrReplaceOrder(lists[i], order);
        else
            OrdersListExtensions::removeOrder(lists[i], order.id);
    }
    const DateTime now = DateTime::now();
    for (std::size_t i = 0; i < sectionCount; ++i)
        OrderSorting::sort(lists[i], comparatorOf(static_cast<Section>(i)), now);
    setSectionVectors(lists);
    if (order.id && (target == Section::New || target == Section::Scheduled))
        addExpandedOrder(*order.id);
}

void OrdersState::removeOrder(std::int64_t orderId, OrderStatus status) {
    const auto section = sectionOf(status);
    if (!section)
        return;
    // Noted even if the section turns out not to list the order: a reply still on its way could
    // hold it and would put it back on the board.
    notePlacement(orderId);
    auto list = m_sections[index(*section)].toVector();
    const auto before = list.size();
    std::erase_if(list, [orderId](const OrderPostDto& o) { return o.id == orderId; });
    if (list.size() == before)
        return;
    m_sections[index(*section)] = ImmList<OrderPostDto>(std::move(list));
    commit();
}

// Skips an order that findOrder does not find exactly once. An accepted copy is placed by its own
// status, so a save can move the card to another section or take it off the board.
void OrdersState::takeSavedCopy(const OrderPostDto& saved) {
    if (!saved.id || !findOrder(*saved.id) || listsNewerThan(saved))
        return;
    OrderPostDto order = OrdersMapperService::mapDeliveryZone(saved);
    // Set from the clock here, as updateData only adds to the value it finds.
    order.timeElapsedInSeconds = OrderSorting::elapsedSeconds(order, DateTime::now());
    addOrReplaceOrder(order);
}

// The comparison is strict: equal times, a missing time or an unlisted order all give false, so
// takeSavedCopy accepts a copy with the same time.
bool OrdersState::listsNewerThan(const OrderPostDto& copy) const {
    const auto listed = copy.id ? findOrder(*copy.id) : std::nullopt;
    return listed && listed->updated && copy.updated && copy.updated->isBefore(*listed->updated);
}

std::optional<OrderPostDto> OrdersState::findOrder(std::int64_t orderId) const {
    std::optional<OrderPostDto> found;
    int hits = 0;
    for (const auto& section : m_sections)
        for (const auto& order : section)
            if (order.id == orderId) {
                found = order;
                ++hits;
            }
    return hits == 1 ? found : std::nullopt;
}

// Ignored while a section is loading, so a second change cannot start another round of fetches on
// top of the first.
void OrdersState::changeBoardFilter(BoardOrderType type) {
    if (hasLoading() || type == m_filter->filterModel().boardFilterType)
        return;
    m_filter->setBoardFilterType(type);
    getAllOrders(true, true);
}

void OrdersState::changeBoardFilter(const QString& typeName) {
    if (const auto type = enumFromName<BoardOrderType>(typeName.toStdString()))
        changeBoardFilter(*type);
}

// A counter at 57 goes to 60. No placement is noted, since nothing moves, so a reply on its way
// still replaces these orders.
void OrdersState::updateData() {
    std::array<std::vector<OrderPostDto>, sectionCount> lists;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        lists[i] = m_sections[i].toVector();
        for (auto& order : lists[i])
            order.timeElapsedInSeconds += 3;
    }
    setSectionVectors(lists);
}

void OrdersState::addExpandedOrder(std::int64_t orderId) {
    if (std::find(m_expandedOrderIds.begin(), m_expandedOrderIds.end(), orderId) != m_expandedOrderIds.end())
        return;
    m_expandedOrderIds.push_back(orderId);
    syncFlags();
    emit expandedOrderIdsChanged();
}

void OrdersState::toggleExpandedOrder(qint64 orderId) {
    const auto it = std::find(m_expandedOrderIds.begin(), m_expandedOrderIds.end(), orderId);
    if (it == m_expandedOrderIds.end())
        m_expandedOrderIds.push_back(orderId);
    else
        m_expandedOrderIds.erase(it);
    syncFlags();
    emit expandedOrderIdsChanged();
}

void OrdersState::expandNewAndScheduledOrders() {
    const auto before = m_expandedOrderIds.size();
    for (const auto section : {Section::New, Section::Scheduled})
        for (const auto& order : orders(section))
            if (order.id && std::find(m_expandedOrderIds.begin(), m_expandedOrderIds.end(), *order.id) ==
                                m_expandedOrderIds.end())
                m_expandedOrderIds.push_back(*order.id);
    if (m_expandedOrderIds.size() == before)
        return;
    syncFlags();
    emit expandedOrderIdsChanged();
}

void OrdersState::collapseAllOrders() {
    if (m_expandedOrderIds.empty())
        return;
    m_expandedOrderIds.clear();
    syncFlags();
    emit expandedOrderIdsChanged();
}

void OrdersState::removeExpandedOrder(qint64 orderId) {
    const auto it = std::find(m_expandedOrderIds.begin(), m_expandedOrderIds.end(), orderId);
    if (it == m_expandedOrderIds.end())
        return;
    m_expandedOrderIds.erase(it);
    syncFlags();
    emit expandedOrderIdsChanged();
}

// Replaces only the lists whose content differs. An equal one keeps its list object, which commit
// recognises through isSameList and so leaves its model alone.
void OrdersState::setSectionVectors(const std::array<std::vector<OrderPostDto>, sectionCount>& sections) {
    for (std::size_t i = 0; i < sectionCount; ++i)
        if (!(sections[i] == m_sections[i].items()))
            m_sections[i] = ImmList<OrderPostDto>(sections[i]);
    commit();
}

// m_modelled holds the lists last handed to the models, and only sections that differ from it are
// pushed. The order matters: rows first, then their flags, then list view and tally, with
// ordersChanged last so that its listeners read derived values that match the lists. With no list
// changed it returns early, so code that changes only the ids must call syncFlags itself.
void OrdersState::commit() {
    bool changed = false;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        if (m_sections[i].isSameList(m_modelled[i]))
            continue;
        changed = true;
        m_modelled[i] = m_sections[i];
        m_models[i]->setOrders(m_sections[i].items());
    }
    if (!changed)
        return;
    syncFlags();
    refreshListView();
    auto tally = productsIngredientsOf(inPrepOrders());
    if (!(tally == m_productsIngredients)) {
        m_productsIngredients = std::move(tally);
        emit productsIngredientsChanged();
    }
    emit ordersChanged();
}

// Hands over the full sets, not a difference, so repeating it does no harm. It must follow each
// change to the expanded or busy ids.
void OrdersState::syncFlags() {
    const std::set<std::int64_t> expanded(m_expandedOrderIds.begin(), m_expandedOrderIds.end());
    const std::set<std::int64_t> busy(m_loadingOrderIds.begin(), m_loadingOrderIds.end());
    for (auto* model : m_models)
        model->setFlags(expanded, busy);
    m_listViewModel->setFlags(expanded, busy);
}
