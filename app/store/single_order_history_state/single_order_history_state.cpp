/*
 * Loads one order-history entry and presents it to QML as ready-made texts and row lists. Setting
 * the entry id starts the load; for a platform order the order itself is also read, to learn what
 * was charged. setOrderHistory then stores the entry and emits a single signal, after which the
 * getters build their values from m_entry and m_charged. A failed load shows a toast and asks the
 * page to close. printOrder is a separate path that reads the order again and hands it to the
 * receipt printer. Work that resumes after a backend call checks that the state still exists
 * before using it.
 */
#include "store/single_order_history_state/single_order_history_state.h"

#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "pages/order_history_page/widgets/components/history_details_rules.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_history_state/order_history_cells.h"
#include "store/order_store/order_money.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHistoryDetails, "quorvel.history.details")

void showUnexpectedError() {
    ToastView::instance().show(translateKey(QStringLiteral("errors.unexpectedError")),
                               ToastMessageType::ERROR);
}

// A missing value and an empty one both become an empty string.
QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

} // namespace

SingleOrderHistoryState::SingleOrderHistoryState(QObject* parent)
    : SingleOrderHistoryState(OrderHistoryServices::fromApplication(), parent) {}

// Takes the backend and the print function from outside, so the state can run on other services
// than the application's.
SingleOrderHistoryState::SingleOrderHistoryState(OrderHistoryServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

void SingleOrderHistoryState::setEntryId(qint64 id) {
    // The id can be set once and must be positive: 0 is ignored, 42 starts the load, and a later
    // 43 is ignored. One state thus shows one entry for its whole life.
    if (m_entryId != 0 || id <= 0)
        return;
    m_entryId = id;
    emit entryIdChanged();
    // The task is dropped; getOrderHistory handles a std::exception itself.
    getOrderHistory(id);
}

QCoro::Task<> SingleOrderHistoryState::getOrderHistory(std::int64_t id) {
    QPointer self(this);
    BusyScope busy(&m_loading);
    // A copy of the shared pointer keeps the backend alive across the awaits, even if this state
    // is destroyed meanwhile.
    auto backend = m_services.backend;
    try {
        const OrderHistoryModel entry = co_await backend->getOrderHystoryById(id);
        if (!self)
            co_return;
        if (OrderMoney::isPlatformOrder(entry)) {
            const std::optional<OrderPostDto> charged = co_await chargedOrder(backend, entry.orderId);
            if (!self)
                co_return;
            // Must be set before setOrderHistory emits its signal, because lines and amountLines
            // read m_charged when QML refreshes.
            m_charged = charged;
        }
        setOrderHistory(entry);
    } catch (const std::exception& e) {
        // If the page is already gone, the failure is neither logged nor shown.
        if (!self)
            co_return;
        qCWarning(lcHistoryDetails) << "loading the history entry failed:" << e.what();
        showUnexpectedError();
        emit closeRequested();
    }
}

// Works from its parameters alone, so it can finish after the state is gone. A std::exception
// becomes an empty result, so a failed read of the charge does not stop the entry from showing.
QCoro::Task<std::optional<OrderPostDto>>
SingleOrderHistoryState::chargedOrder(std::shared_ptr<OrderHistoryBackend> backend, std::int64_t orderId) {
    // The record keeps menu prices only: a platform's order is read for what it charged. Without it
    // the record's rows show, with their difference to the charge.
    try {
        const OrderPostDto charged = co_await backend->getOrderById(orderId);
        co_return charged;
    } catch (const std::exception& e) {
        qCWarning(lcHistoryDetails) << "the platform order of the entry could not be read:" << e.what();
    }
    co_return std::nullopt;
}

void SingleOrderHistoryState::setOrderHistory(const OrderHistoryModel& entry) {
    OrderHistoryModel completed = entry;
    // Besides completing the steps, this makes sure orderHistoryActions is set; steps dereferences
    // it without a check, so m_entry should be filled only through here.
    completed.orderHistoryActions = ImmList<ActionHistoryModel>(HistoryDetailsRules::completedSteps(entry));
    m_entry = std::move(completed);
    emit orderHistoryModelChanged();
}

void SingleOrderHistoryState::printOrder() {
    // runPrint dereferences m_entry, so an entry must be loaded. A second press during a running
    // print is ignored.
    if (!m_entry || m_printLoading.isLoading())
        return;
    runPrint(this);
}

// Takes a QPointer because the state may vanish during the backend call. Until that call suspends,
// the code runs directly inside printOrder, so self is still valid there.
QCoro::Task<> SingleOrderHistoryState::runPrint(QPointer<SingleOrderHistoryState> self) {
    BusyScope busy(&self->m_printLoading);
    // The services are copied so that the receipt can still be printed after the page has closed.
    auto services = self->m_services;
    try {
        const OrderPostDto order = co_await services.backend->getOrderById(self->m_entry->orderId);
        // The print function may be unset; the order is then read but nothing is printed.
        if (services.printCustomerReceipt)
            services.printCustomerReceipt(order);
    } catch (const std::exception& e) {
        qCWarning(lcHistoryDetails) << "the reprint could not be prepared:" << e.what();
        // The toast is shown only while the state exists; the warning is logged either way.
        if (self)
            showUnexpectedError();
    }
}

std::optional<QString> SingleOrderHistoryState::customerName() const {
    // No value unless a first name is present; a missing last name counts as empty text.
    if (!m_entry || !m_entry->orderHistoryCustomerDetails || !m_entry->orderHistoryCustomerDetails->firstName)
        return std::nullopt;
    const auto& c = *m_entry->orderHistoryCustomerDetails;
    return text(c.firstName) + QLatin1Char(' ') + text(c.lastName);
}

std::optional<QString> SingleOrderHistoryState::phoneNumber() const {
    if (!m_entry || !m_entry->orderHistoryCustomerDetails || !m_entry->orderHistoryCustomerDetails->phone)
        return std::nullopt;
    return text(m_entry->orderHistoryCustomerDetails->phone);
}

QString SingleOrderHistoryState::type() const {
    return m_entry ? QString::fromStdString(enumName(m_entry->type)) : QString();
}

QString SingleOrderHistoryState::typeIcon() const {
    return m_entry ? OrderHistoryCells::typeIcon(m_entry->type) : QString();
}

QString SingleOrderHistoryState::status() const {
    return m_entry ? QString::fromStdString(enumName(m_entry->orderStatus)) : QString();
}

QString SingleOrderHistoryState::numberText() const {
    return m_entry ? OrderHistoryCells::numberText(*m_entry) : QString();
}

QString SingleOrderHistoryState::platform() const {
    // The comparison is exact and case-sensitive; any other platform type gives an empty string.
    if (!m_entry || (m_entry->platformType != "Bolt" && m_entry->platformType != "Wolt"))
        return {};
    return QString::fromStdString(m_entry->platformType);
}

QString SingleOrderHistoryState::tableName() const {
    return m_entry && m_entry->orderHistoryDetails ? text(m_entry->orderHistoryDetails->tableName)
                                                   : QString();
}

QString SingleOrderHistoryState::courierName() const {
    if (!m_entry || !m_entry->orderHistoryDeliveryDetails)
        return {};
    // Trimmed so that a name made of spaces alone counts as empty.
    return text(m_entry->orderHistoryDeliveryDetails->courierName).trimmed();
}

QString SingleOrderHistoryState::courierPhone() const {
    if (!m_entry || !m_entry->orderHistoryDeliveryDetails)
        return {};
    return text(m_entry->orderHistoryDeliveryDetails->courierPhone);
}

QVariantList SingleOrderHistoryState::steps() const {
    QVariantList out;
    if (!m_entry)
        return out;
    // The order type is passed along with the actions, since the timeline is built from both.
    for (const auto& step :
         HistoryDetailsRules::timeline(m_entry->orderHistoryActions->items(), m_entry->type))
        out << QVariantMap{{QStringLiteral("marker"), step.marker},
                           {QStringLiteral("icon"), step.icon},
                           {QStringLiteral("labelKey"), step.labelKey},
                           {QStringLiteral("timeText"), step.timeText}};
    return out;
}

QVariantList SingleOrderHistoryState::lines() const {
    QVariantList out;
    if (!m_entry)
        return out;
    // Read on every call, so the names follow the language in use when QML reads the rows.
    const std::string language = TranslationService::instance().languageCode().toStdString();
    // The null pointer stands for no known charge, either because the order is not a platform's or
    // because reading it failed.
    for (const auto& line :
         HistoryDetailsRules::lines(*m_entry, language, m_charged ? &*m_charged : nullptr)) {
        QVariantList options;
        for (const auto& option : line.options)
            options << QVariantMap{{QStringLiteral("text"), option.text},
                                   {QStringLiteral("amountText"), option.amountText}};
        // The quantity is cast to qint64 so that the QVariant holds a fixed integer type.
        out << QVariantMap{
            {QStringLiteral("quantity"), QVariant::fromValue(static_cast<qint64>(line.quantity))},
            {QStringLiteral("name"), line.name},
            {QStringLiteral("amountText"), line.amountText},
            {QStringLiteral("options"), options}};
    }
    return out;
}

QVariantList SingleOrderHistoryState::amountLines() const {
    QVariantList out;
    if (!m_entry)
        return out;
    // Uses the same charged order as lines, so the amounts and the rows rest on the same data.
    for (const auto& line : HistoryDetailsRules::amountLines(*m_entry, m_charged ? &*m_charged : nullptr))
        out << line.toVariant();
    return out;
}

QString SingleOrderHistoryState::note() const {
    // Empty without an entry, without details or without a note, so QML needs a single check.
    return m_entry && m_entry->orderHistoryDetails ? text(m_entry->orderHistoryDetails->note) : QString();
}
