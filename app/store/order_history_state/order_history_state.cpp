/*
 * Loads the order history page by page for the chosen period and filters, and adds entries the hub
 * announces. A change of period, range or filters raises m_generation, empties the list and resets
 * m_meta; requests run through runDetached into getOrders, which uses an answer only if generation
 * and page are still the ones it was asked for. Hub events take another path: onEvent reads the
 * id, getOrder fetches the entry, and accepts decides whether it belongs in the current view.
 * Coroutines and the hub handler hold the store by QPointer, since it may be destroyed while they
 * wait.
 */
#include "store/order_history_state/order_history_state.h"

#include "constants/socket_events.h"
#include "extensions/enum_extensions.h"
#include "extensions/order_display_extension.h"
#include "hooks/toast_view.h"
#include "models/core/json_text.h"
#include "providers/translation/translate_key.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHistory, "quorvel.history")

void showUnexpectedError() {
    ToastView::instance().show(translateKey(QStringLiteral("errors.unexpectedError")),
                               ToastMessageType::ERROR);
}

// The picker's days arrive as local midnights.
DateTime fromQt(const QDateTime& value) {
    // Qt gives milliseconds and DateTime takes microseconds, hence the factor 1000.
    return DateTime::fromMicrosecondsSinceEpoch(value.toMSecsSinceEpoch() * 1000, false);
}

QDateTime toQt(const std::optional<DateTime>& value) {
    return value ? QDateTime::fromMSecsSinceEpoch(value->millisecondsSinceEpoch()) : QDateTime();
}

QString dayAndMonth(const DateTime& value) {
    const auto p = value.toLocal().parts();
    return QStringLiteral("%1.%2").arg(p.day, 2, 10, QLatin1Char('0')).arg(p.month, 2, 10, QLatin1Char('0'));
}

} // namespace

OrderHistoryState::OrderHistoryState(QObject* parent)
    : OrderHistoryState(OrderHistoryServices::fromApplication(), parent) {}

OrderHistoryState::OrderHistoryState(OrderHistoryServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

// The subscription member ends the hub handler before anything else goes.
OrderHistoryState::~OrderHistoryState() {
    m_subscription.cancel();
}

void OrderHistoryState::setIsOptionalFilterOpen(bool value) {
    if (m_isOptionalFilterOpen == value)
        return;
    m_isOptionalFilterOpen = value;
    emit isOptionalFilterOpenChanged();
}

void OrderHistoryState::setCalenderSelected(bool value) {
    if (m_isCalenderSelected == value)
        return;
    m_isCalenderSelected = value;
    emit isCalenderSelectedChanged();
}

// Sets only the flag and leaves the rows of m_ordersHistory alone; the signal makes bindings read
// the filtered list again.
void OrderHistoryState::showOwnEmptyList(bool value) {
    if (m_showsOwnEmptyList == value)
        return;
    m_showsOwnEmptyList = value;
    emit ordersHistoryFilteredChanged();
}

QDateTime OrderHistoryState::startDateValue() const {
    return toQt(m_startDate);
}

QDateTime OrderHistoryState::endDateValue() const {
    return toQt(m_endDate);
}

QString OrderHistoryState::customRangeText() const {
    if (!m_startDate || !m_endDate)
        return {};
    return dayAndMonth(*m_startDate) + QStringLiteral(" - ") + dayAndMonth(*m_endDate);
}

// The value of a tab is the enumerator's name, which tapPeriod turns back into the type.
QVariantList OrderHistoryState::periodTabs() {
    QVariantList tabs;
    for (const auto type : weekFilters())
        tabs << QVariantMap{{QStringLiteral("value"), QString::fromStdString(enumName(type))},
                            {QStringLiteral("titleKey"), ReceiptsFilterTypeExtension::titleKey(type)}};
    return tabs;
}

std::vector<EmployeeModel> OrderHistoryState::couriers() const {
    return m_services.couriers ? m_services.couriers() : std::vector<EmployeeModel>{};
}

// Computed from the current time on each call, so TODAY moves on after midnight. The stored dates
// matter only for CUSTOM.
std::optional<OrderHistoryPeriod::Bounds> OrderHistoryState::filterBounds() const {
    return OrderHistoryPeriod::bounds(m_receiptsFilterType, DateTime::now(), m_startDate, m_endDate);
}

void OrderHistoryState::start() {
    // While the subscription is active, a repeated call neither subscribes again nor reloads.
    if (m_subscription.isActive())
        return;
    initSocket();
    runDetached(this, false, nullptr);
}

void OrderHistoryState::initSocket() {
    if (!m_services.subscribe)
        return;
    QPointer self(this);
    m_subscription = m_services.subscribe(
        QString::fromStdString(SocketEventExtension::event(SocketEvents::ORDER_HISTORY_UPDATED)),
        [self](const Json& arguments) {
            if (self)
                self->onEvent(arguments);
        });
}

void OrderHistoryState::resetMeta() {
    m_meta = Meta{};
    emit metaChanged();
}

// Requests the page in m_meta.page and moves m_meta on once it has arrived. isRefresh only means
// that m_loading is not raised here, because the caller shows progress in its own way; the flag is
// lowered at the end in either case.
QCoro::Task<> OrderHistoryState::getOrders(bool isRefresh) {
    QPointer self(this);
    if (!isRefresh)
        m_loading.startLoading();
    // Both are remembered before the wait, because the user may change the period or another load
    // may finish before the answer arrives.
    const quint64 generation = m_generation;
    const std::int64_t page = m_meta.page;
    bool failed = false;
    try {
        const auto bounds = filterBounds();
        const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
        // Thrown into the handler below, so a missing branch is logged and shown like a failed
        // request.
        if (!branch)
            throw std::runtime_error("order history: no current branch");
        // A CUSTOM period without a range has no bounds: nothing is requested and the busy flag is
        // simply lowered.
        if (bounds) {
            Meta requested = m_meta;
            requested.offset = m_meta.page * Meta::pageSize;
            // A copy of the shared pointer keeps the backend alive during the wait, even if this
            // store is destroyed.
            auto backend = m_services.backend;
            // Named, not a temporary of the co_await expression (GCC 12 destroys those twice).
            OrderHistoryQuery query{branch->id,        bounds->start,       bounds->end, m_statusFilterType,
                                    m_selectedCourier, m_selectedOrderMode, requested};
            auto call = backend->getOrdersHistory(std::move(query));
            const auto answer = co_await std::move(call);
            if (!self)
                co_return;
            // If two loads of page 0 overlap, the first answer sets the page to 1, so the second
            // no longer matches and is dropped instead of being added twice.
            if (generation == m_generation && page == m_meta.page) {
                // Page 0 replaces the rows, later pages are added below them.
                if (m_meta.page == 0)
                    m_ordersHistory.clear();
                m_ordersHistory.append(answer.item1.items());
                Meta next = m_meta;
                next.page = m_meta.page + 1;
                next.itemsCount = answer.item2;
                m_meta = next;
                emit metaChanged();
                showOwnEmptyList(false);
            }
        }
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        qCWarning(lcHistory) << "loading the order history failed:" << e.what();
        failed = true;
    }
    // An answer of an older query leaves the busy flag to the current one.
    if (generation != m_generation)
        co_return;
    // Reached only by the current generation, so the failure of an outdated request is logged
    // without a toast.
    if (failed)
        showUnexpectedError();
    m_loading.stopLoading();
}

// Starts a load nobody awaits, with an optional busy flag around it. The store must be alive at
// the call, as self is used at once; after the wait only the flag is touched, through a QPointer
// that turns null if the flag is destroyed.
QCoro::Task<> OrderHistoryState::runDetached(QPointer<OrderHistoryState> self, bool isRefresh,
                                             LoadingState* flag) {
    QPointer<LoadingState> busy(flag);
    if (busy)
        busy->startLoading();
    co_await self->getOrders(isRefresh);
    if (busy)
        busy->stopLoading();
}

void OrderHistoryState::tapPeriod(const QString& typeName) {
    const auto type = enumFromName<ReceiptsFilterType>(typeName.toStdString());
    if (!type || m_loading.isLoading())
        return;
    onTapFilter(*type);
}

void OrderHistoryState::onTapFilter(ReceiptsFilterType type) {
    onChangedFilter(type);
    // CUSTOM has no range yet, so loading waits for applyCalendarRange. It is also not remembered
    // as the old period, which leaves pickerClosed a period to return to.
    if (type == ReceiptsFilterType::CUSTOM) {
        showOwnEmptyList(true);
        openPicker();
        return;
    }
    m_oldReceiptsFilterType = type;
    // A load still running is outdated now and will leave the flag alone, so it is lowered here
    // before getOrders raises it again.
    m_loading.stopLoading();
    runDetached(this, false, nullptr);
}

void OrderHistoryState::onChangedFilter(ReceiptsFilterType type) {
    // Raised first, so that answers still on their way cannot fill the emptied list.
    ++m_generation;
    m_ordersHistory.clear();
    resetMeta();
    m_startDate.reset();
    m_endDate.reset();
    m_receiptsFilterType = type;
    emit periodChanged();
}

void OrderHistoryState::openPicker() {
    if (m_receiptsFilterType != ReceiptsFilterType::CUSTOM || m_isCalenderSelected)
        return;
    setCalenderSelected(true);
    emit pickerRequested();
}

// Closing the picker without a range goes back to the last ordinary period: with TODAY shown,
// tapping CUSTOM and closing loads TODAY again. A chosen range must therefore be applied before
// this call, as a missing m_endDate is the sign that none was.
void OrderHistoryState::pickerClosed() {
    if (!m_isCalenderSelected)
        return;
    setCalenderSelected(false);
    if (m_receiptsFilterType == ReceiptsFilterType::CUSTOM && !m_endDate)
        onTapFilter(m_oldReceiptsFilterType);
}

void OrderHistoryState::onApplyCalendarFilter(const QDateTime& start, const QDateTime& end) {
    if (!start.isValid() || !end.isValid())
        return;
    applyCalendarRange(fromQt(start), fromQt(end));
}

void OrderHistoryState::applyCalendarRange(const DateTime& start, const DateTime& end) {
    ++m_generation;
    resetMeta();
    m_ordersHistory.clear();
    m_startDate = start;
    m_endDate = end;
    emit periodChanged();
    runDetached(this, false, nullptr);
}

void OrderHistoryState::filterByDate() {
    // True puts the oldest entry first. Only the rows already loaded are sorted; no request is
    // sent.
    m_isFilterByHighToLow = !m_isFilterByHighToLow;
    emit isFilterByHighToLowChanged();
    ordersHistoryFiltered()->sortByCreated(m_isFilterByHighToLow);
}

// Stores the filters and empties the list but sends no request; a load such as reload() has to
// follow.
void OrderHistoryState::applyFilters(std::optional<OrderMode> mode, std::optional<EmployeeModel> courier,
                                     std::optional<OrderStatus> status) {
    ++m_generation;
    setIsOptionalFilterOpen(false);
    m_selectedOrderMode = mode;
    m_selectedCourier = std::move(courier);
    m_statusFilterType = status;
    emit filtersChanged();
    m_ordersHistory.clear();
    resetMeta();
    // CUSTOM keeps its dates, since without them filterBounds would give no range to load.
    if (m_receiptsFilterType != ReceiptsFilterType::CUSTOM) {
        m_startDate.reset();
        m_endDate.reset();
        emit periodChanged();
    }
}

void OrderHistoryState::reload() {
    // Raised here because getOrders does not do so for isRefresh = true, though it lowers the flag
    // at the end.
    m_loading.startLoading();
    runDetached(this, true, nullptr);
}

void OrderHistoryState::refresh() {
    runDetached(this, true, &m_refreshLoading);
}

void OrderHistoryState::loadNextPage() {
    // The second check stops repeated calls from requesting the same page while it is still
    // loading.
    if (!m_meta.hasNextPage() || m_nextPageLoading.isLoading())
        return;
    runDetached(this, true, &m_nextPageLoading);
}

void OrderHistoryState::onEvent(const Json& arguments) {
    // The hub sends JSON as text inside the first argument, such as {"historyId": 42}. Anything of
    // another shape is ignored without a log entry.
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string())
        return;
    std::optional<Json> payload;
    try {
        payload = json_text::tryParse(arguments[0].get<std::string>());
    } catch (const JsonReadError&) {
        return;
    }
    if (!payload || !payload->is_object())
        return;
    const auto it = payload->find("historyId");
    if (it == payload->end() || !it->is_number_integer())
        return;
    getOrder(this, it->get<std::int64_t>());
}

// Applies the list's filters to a single fetched entry, which did not come through the filtered
// list request. The status compared is the stored one, not the displayed one.
bool OrderHistoryState::accepts(const OrderHistoryModel& entry) const {
    if (m_selectedOrderMode && *m_selectedOrderMode != entry.mode)
        return false;
    if (m_selectedCourier) {
        const auto& details = entry.orderHistoryDeliveryDetails;
        const std::optional<std::string> courierName = details ? details->courierName : std::nullopt;
        // Couriers are matched by first name only; an entry without delivery details has no name
        // to match.
        if (m_selectedCourier->firstName != courierName)
            return false;
    }
    if (m_statusFilterType && *m_statusFilterType != entry.orderStatus)
        return false;
    const auto bounds = filterBounds();
    return bounds && entry.created.isAfter(bounds->start) && entry.created.isBefore(bounds->end);
}

QCoro::Task<> OrderHistoryState::getOrder(QPointer<OrderHistoryState> self, std::int64_t id) {
    auto backend = self->m_services.backend;
    try {
        const OrderHistoryModel entry = co_await backend->getOrderHystoryById(id);
        // Checked after the wait, against the filters of that moment. The id check keeps out an
        // entry that a page load or an earlier event has already brought.
        if (!self || !self->accepts(entry) || self->m_ordersHistory.contains(entry.id))
            co_return;
        self->m_ordersHistory.insertTop(entry);
    } catch (const std::exception& e) {
        qCWarning(lcHistory) << "the announced history entry could not be loaded:" << e.what();
    }
}
