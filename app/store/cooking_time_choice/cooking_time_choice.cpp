/*
 * Turns a preset or a pick of hours and minutes into cooking minutes for a store's order, and
 * works out the time left and the limits of the pick. The order is not copied: getters read it
 * from the store, whose signals are passed on so that listeners read again. The time left and a
 * deadline limit also depend on the clock, which raises no signal here; refresh() announces the
 * limits when time has moved on.
 */
#include "store/cooking_time_choice/cooking_time_choice.h"

#include "extensions/order_model_extension.h"
#include "http/api_error_extension.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_store_base.h"

#include <cstdlib>

namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;

const QList<int>& presetList() {
    // The closing 0 is the custom-time entry, which choosePreset() tells apart from real minutes.
    static const QList<int> presets = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 0};
    return presets;
}

// Whole minutes from `from` to `to`, truncated toward zero.
int minutesBetween(const DateTime& from, const DateTime& to) {
    // 90 seconds ahead gives 1 and 90 seconds past gives -1, so anything under a minute either way
    // reads 0.
    return static_cast<int>((to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / kMicrosPerMinute);
}

} // namespace

CookingTimeChoice::CookingTimeChoice(OrderStoreBase& store, bool limitByDeadline, QObject* parent)
    : QObject(parent), m_store(&store), m_limitByDeadline(limitByDeadline) {
    // Both signals are needed: the deadline behind the limits belongs to the order, so a new order
    // can move them too.
    const auto orderMoved = [this] {
        emit orderChanged();
        emit limitsChanged();
    };
    connect(&store, &OrderStoreBase::orderChanged, this, orderMoved);
    connect(&store, &OrderStoreBase::tmpOrderChanged, this, orderMoved);
}

void CookingTimeChoice::changed() {
    emit choiceChanged();
    // The choice affects the limits as well, since customMinutes() depends on the selected hour.
    emit limitsChanged();
}

void CookingTimeChoice::setIsCustom(bool value) {
    if (m_isCustom == value)
        return;
    m_isCustom = value;
    changed();
}

void CookingTimeChoice::setSelectedHour(int value) {
    if (m_selectedHour == value)
        return;
    m_selectedHour = value;
    changed();
}

void CookingTimeChoice::setSelectedCustomMinute(int value) {
    if (m_selectedCustomMinute == value)
        return;
    m_selectedCustomMinute = value;
    changed();
}

void CookingTimeChoice::setSelectedMinute(int value) {
    if (m_selectedMinute == value)
        return;
    m_selectedMinute = value;
    changed();
}

void CookingTimeChoice::choosePreset(int preset) {
    if (preset > 0) {
        setIsCustom(false);
        setSelectedMinute(preset);
    } else {
        // Each setter signals on its own, so listeners can see the step between: going from preset
        // 20 to custom with the initial 1 hour 0 minutes, minutes() reads 20, then 0, then 60.
        setSelectedMinute(0);
        setIsCustom(true);
    }
}

int CookingTimeChoice::minutes() const {
    return m_isCustom ? m_selectedHour * 60 + m_selectedCustomMinute : m_selectedMinute;
}

const OrderPostDto& CookingTimeChoice::liveOrder() const {
    // Stands in once the store is destroyed, so callers can always take a reference; being static,
    // it outlives them.
    static const OrderPostDto none;
    return m_store ? m_store->order() : none;
}

const OrderPostDto& CookingTimeChoice::editedOrder() const {
    const OrderPostDto& live = liveOrder();
    // An order without an id counts as unsaved and is judged by itself, even if a saved copy
    // exists.
    if (live.id.value_or(OrderPostDto::kUnsavedId) == OrderPostDto::kUnsavedId || !m_store->tmpOrder())
        return live;
    return *m_store->tmpOrder();
}

bool CookingTimeChoice::isEdit() const {
    const OrderStatus status = editedOrder().orderStatus;
    return status != OrderStatus::None && status != OrderStatus::New;
}

std::optional<int> CookingTimeChoice::timeLeft() const {
    // Zero here is a known value, not a missing one, which is why hasTime() has to ask isEdit() as
    // well.
    if (!isEdit())
        return 0;
    const OrderPostDto& order = liveOrder();
    // An accepted order shows its full cooking time; the clock counts only in the later states.
    if (order.orderStatus == OrderStatus::Accepted)
        return static_cast<int>(order.cookingTime);
    const auto end = OrderModelExtension::cookingEnd(order);
    if (!end)
        return std::nullopt;
    return minutesBetween(m_clock(), *end);
}

int CookingTimeChoice::time() const {
    return timeLeft().value_or(0);
}

bool CookingTimeChoice::hasTime() const {
    return isEdit() && timeLeft().has_value();
}

int CookingTimeChoice::maximum() const {
    if (!m_limitByDeadline)
        return kFullRange;
    const auto deadline = OrderModelExtension::deadlineDateTime(liveOrder());
    if (!deadline)
        return kFullRange;
    // A deadline an hour away or less, or past, leaves the full range; the
    // confirm's own deadline check still refuses a time that runs past it.
    const int ahead = minutesBetween(m_clock(), *deadline);
    // 95 minutes ahead gives 95 and 61 gives 61, but exactly 60 gives 770.
    return ahead > 60 ? ahead : kFullRange;
}

QList<int> CookingTimeChoice::availibleCookingMinutes() const {
    const int max = maximum();
    QList<int> offered;
    for (int preset : presetList())
        if (preset > 0 ? preset < max : max >= 60)
            offered << preset;
    return offered;
}

QList<int> CookingTimeChoice::hours() const {
    if (!m_hours) {
        QList<int> made;
        for (int h = 1; h <= maximum() / 60; ++h)
            made << h;
        m_hours = made;
    }
    return *m_hours;
}

QList<int> CookingTimeChoice::customMinutes() const {
    const int max = maximum();
    // Only the last hour is cut short, down to a whole ten. With a maximum of 95, hour 1 has 35
    // minutes left, so the steps end at 30 and the longest pick is 90.
    const int limit = m_selectedHour == max / 60 ? (max % 60) / 10 * 10 : 50;
    QList<int> steps;
    for (int m = 0; m <= limit; m += 10)
        steps << m;
    return steps;
}

bool CookingTimeChoice::isPlatformWolt() const {
    return OrderModelExtension::isPlatformWolt(liveOrder());
}

int CookingTimeChoice::cookingTime() const {
    return static_cast<int>(liveOrder().cookingTime);
}

QString CookingTimeChoice::orderType() const {
    return QString::fromStdString(enumName(liveOrder().type));
}

bool CookingTimeChoice::timeShowsHours() const {
    return std::abs(time()) >= 60;
}

int CookingTimeChoice::timeHours() const {
    return timeShowsHours() ? time() / 60 : 0;
}

int CookingTimeChoice::timeMinutes() const {
    // Division and remainder both truncate toward zero: -75 gives -1 hour and, without the sign,
    // 15 minutes. At -45 the hours are 0, so only time() still tells that the end has passed.
    return timeShowsHours() ? std::abs(time() % 60) : std::abs(time());
}

QString CookingTimeChoice::failureText(FailureText kind, std::exception_ptr error) {
    const QString unexpected = translateKey(QStringLiteral("errors.unexpectedError"));
    try {
        // Rethrowing lets the handlers sort the error by type. The pointer must not be null, which
        // std::rethrow_exception does not allow.
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        // The gate's reason: the order changed elsewhere, or this terminal's own request is not done.
        return refused.text();
    } catch (const OrderValidationError& invalid) {
        return kind == CheckMessage ? QString::fromUtf8(invalid.what()) : unexpected;
    } catch (const ApiException& failed) {
        // A request left without an answer says so on every road: it may have been applied.
        return kind == RequestMessage || !failed.response() ? ApiErrorExtension::errorMessage(failed)
                                                            : unexpected;
    } catch (...) {
        return unexpected;
    }
}

QString CookingTimeChoice::describe() const {
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("isCustom: %1,\nselectedHour: %2,\nselectedCustomMinute: %3,\nselectedMinute: %4,\n"
                          "minutes: %5,\ntime: %6")
        .arg(flag(m_isCustom))
        .arg(m_selectedHour)
        .arg(m_selectedCustomMinute)
        .arg(m_selectedMinute)
        .arg(minutes())
        .arg(time());
}
