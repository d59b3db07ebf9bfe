/*
 * Keeps the signed-in user's desk and its shift in step with the server and runs the requests that
 * open and close them. Refreshes enter through update() and hub events through onEvent(); both end
 * in setDesk() and setTransactions(), which redraw the sums. An opening goes from the dialog
 * through submitOpening() to openNewCashDesk(); a closing goes through closeAndReport(), which
 * sends the request and then runs the report step. A closing does not clear the desk itself:
 * _onShiftSessionClosed() leads to the start page and waits while m_ownClosingPending is set. Code
 * that touches the store after a wait checks a QPointer first, since the store can be destroyed
 * meanwhile.
 */
#include "store/cashdesk/cash_desk_state.h"

#include "models/common/api_error_dto.h"
#include "models/core/json_text.h"
#include "providers/translation/translate_key.h"
#include "store/cashdesk/cash_desk_detection.h"
#include "store/cashdesk/step_outcome.h"
#include "utils/storage_utils.h"
#include "widget/cashdesk_dialogs/cash_desk_dialogs.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcCashDesk, "quorvel.cashdesk")

const QString unexpectedErrorKey = QStringLiteral("errors.unexpectedError");
const QString openedKey = QStringLiteral("cashdesk.cashdeskOpened");

// The factory lives in a function-local static, so it exists from the first call on, whatever the
// order of static initialisation. The reference lets setDefaultServices() replace it.
std::function<CashDeskServices()>& defaultServicesFactory() {
    static std::function<CashDeskServices()> factory;
    return factory;
}

// An empty std::function counts as no factory, so installing one brings fromApplication() back.
CashDeskServices defaultServices() {
    const auto& factory = defaultServicesFactory();
    return factory ? factory() : CashDeskServices::fromApplication();
}

// The re-registration after a closing is process-wide: it must run even when
// the store that scheduled it has been replaced meanwhile, and within the
// delay the last closed path wins. Never destroyed, like the process's router.
class ClosedPathDebouncer {
public:
    static ClosedPathDebouncer& instance() {
        static auto* debouncer = new ClosedPathDebouncer;
        return *debouncer;
    }
    // A new call replaces the pending action and restarts the timer. With a delay of 500 ms, calls
    // at 0 and 200 ms run only the second action, at 700 ms.
    void run(std::chrono::milliseconds delay, std::function<void()> action) {
        m_action = std::move(action);
        m_timer.start(delay);
    }

private:
    ClosedPathDebouncer() {
        m_timer.setSingleShot(true);
        // The action is moved out before it is called, so it may itself call run() without its
        // successor being wiped. The explicit nullptr is needed because a moved-from std::function
        // is left in an unspecified state.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto action = std::move(m_action);
            m_action = nullptr;
            if (action)
                action();
        });
    }
    QTimer m_timer;
    std::function<void()> m_action;
};

// The body of a refused request as one text: a text body as it stands, any
// other JSON written out.
QString bodyText(const Json& body) {
    // dump() on a JSON string would keep the quotes, and callers append this text to an "errors."
    // key.
    return QString::fromStdString(body.is_string() ? body.get<std::string>() : body.dump());
}

// Gives nullopt for a body that is no object, a missing key and a JSON null alike. A value that is
// not text is written out, so the number 5 becomes "5".
std::optional<std::string> memberText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || body[key].is_null())
        return std::nullopt;
    const Json& v = body[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Values copied when the step starts, so the step does not have to read them from a store that may
// be gone or changed by the time it needs them.
struct ReportStepInput {
    bool print = false;
    std::optional<std::int64_t> sessionId;
    std::optional<std::int64_t> businessEntityId;
};

// Runs on its own: a late report still prints after the closing stopped waiting.
QCoro::Task<> runReportStep(QPointer<CashDeskState> store, std::shared_ptr<CashDeskBackend> backend,
                            std::shared_ptr<CashDeskPrinter> printer, ReportStepInput input,
                            std::shared_ptr<StepOutcome> outcome) {
    // Holds the exception past the catch block, because the store's reset and the outcome must
    // follow a failure as well as a success.
    std::exception_ptr failure;
    try {
        std::optional<FinalReportDto> report;
        if (input.print) {
            // Throwing here lands in the catch below, so the missing id reaches the waiting
            // closing through the outcome.
            if (!input.sessionId || !input.businessEntityId)
                throw std::runtime_error("final report: no shift or business entity");
            // The report is fetched before the drawer is touched, so a failed fetch skips both the
            // drawer and the printing.
            report = co_await backend->fetchFinalReport(*input.sessionId, *input.businessEntityId);
        }
        if (printer) {
            // Opens with or without a report; only the printing depends on the cashier's choice.
            printer->openDrawer();
            if (report)
                co_await printer->printFinalReport(*report);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before finish(), so the choice is already reset when the waiting closing resumes.
    if (store)
        store->endReportStep();
    // The shared outcome is kept alive by this coroutine too, so finishing is valid even after the
    // waiting side has given up and released its share.
    outcome->finish(failure);
}

// Runs an event handler to its end; a failure changes nothing and is logged.
QCoro::Task<> runHandler(QPointer<CashDeskState> store, Json arguments) {
    // The subscription can outlive the store; an event that arrives afterwards is dropped.
    if (!store)
        co_return;
    try {
        co_await store->onEvent(std::move(arguments));
    } catch (const std::exception& e) {
        qCWarning(lcCashDesk) << "hub event not applied:" << e.what();
    }
}

// Bridges the dialog and the store. The parameters are taken by value, so the coroutine does not
// depend on the dialog's callable staying alive.
QCoro::Task<> submitOpening(QPointer<CashDeskState> store, std::shared_ptr<CashDeskNavigator> navigator,
                            CashDeskTextCallback onError, CashDeskTextCallback onSuccess, double balance,
                            LoadingState* dialogLoading) {
    // A refused opening keeps the dialog, so the cashier can correct the amount or retry.
    auto refused = std::make_shared<bool>(false);
    // Wraps the caller's callback to note that an error was reported. The flag is shared because
    // the std::function is copied on its way into openNewCashDesk(), and each copy must set the
    // same flag.
    CashDeskTextCallback reportError = [onError, refused](const QString& text) {
        *refused = true;
        onError(text);
    };
    if (store)
        co_await store->openNewCashDesk(dialogLoading, reportError, onSuccess, balance);
    // Any end without a reported error pops the dialog. That includes the new-shift path, which
    // returns without calling onError.
    if (!*refused)
        navigator->popTop();
}

} // namespace

CashDeskState::CashDeskState(QObject* parent) : CashDeskState(defaultServices(), parent) {
    // The opening and new-shift dialogs are the application's own screens.
    if (!m_services.navigator)
        m_services.navigator = CashDeskDialogs::navigator();
}

// The sums are computed from no desk and no transactions, so the getters have defined values
// before the first refresh.
CashDeskState::CashDeskState(CashDeskServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_sums(computeCashDeskSums(std::nullopt, {})) {}

// Takes effect for stores constructed afterwards; an existing store keeps the services it was
// built with.
void CashDeskState::setDefaultServices(std::function<CashDeskServices()> factory) {
    defaultServicesFactory() = std::move(factory);
}

std::optional<UserModel> CashDeskState::currentUser() const {
    return m_services.session ? m_services.session->currentUser() : std::nullopt;
}

std::optional<BranchModel> CashDeskState::currentBranch() const {
    return m_services.session ? m_services.session->currentBranch() : std::nullopt;
}

// Gives nullopt when the user, the user's entity or the entity's id is missing, so callers need
// only one check.
std::optional<std::int64_t> CashDeskState::userEntityId() const {
    const auto user = currentUser();
    return user && user->businessEntity ? user->businessEntity->id : std::nullopt;
}

void CashDeskState::initState() {
    connectOnSockets();
    // Uses the private setter rather than setFinalPrint(), which would write the value just read
    // back to storage.
    setPrintFinalReport(StorageUtils::isPrintFinalReport());
}

void CashDeskState::connectOnSockets() {
    if (!m_services.subscribe)
        return;
    static const SocketEvents events[] = {
        SocketEvents::SHIFT_OPENED,        SocketEvents::SHIFT_CLOSED,
        SocketEvents::SESSION_CLOSED,      SocketEvents::ORDER_REFUNDED,
        SocketEvents::TRANSACTION_CREATED, SocketEvents::ORDER_PAYMENT_STATUS_CHANGED};
    // The handlers capture this guarded pointer instead of `this`, as the hub may keep them longer
    // than the store lives.
    QPointer<CashDeskState> self(this);
    // One detached coroutine per event, so a slow or failed registration does not hold up the
    // others. The lambda takes parameters instead of captures: parameters are copied into the
    // coroutine frame, while captures would vanish with the temporary closure at the first
    // suspension.
    for (const auto event : events) {
        // Registration failures are the hub's to report; the handler stays subscribed.
        [](HubSubscriber subscribe, QString method, QPointer<CashDeskState> store) -> QCoro::Task<> {
            try {
                // Named, not a temporary: GCC 12 may destroy temporaries of a co_await expression twice.
                HubEventHandler handler = [store](const Json& arguments) { runHandler(store, arguments); };
                co_await subscribe(method, handler);
            } catch (const std::exception& e) {
                qCWarning(lcCashDesk) << "hub subscription" << method << "failed:" << e.what();
            }
        }(m_services.subscribe, QString::fromStdString(SocketEventExtension::event(event)), self);
    }
}

QCoro::Task<> CashDeskState::getSession() {
    if (!m_services.session || !m_services.backend)
        co_return;
    const auto branch = m_services.session->currentBranch();
    if (!branch)
        co_return;
    QPointer<CashDeskState> self(this);
    auto shift = co_await m_services.backend->getSession(branch->id);
    if (!self)
        co_return;
    // Must precede getTransactions(), which reads the shift id from m_session.
    update(shift);
    co_await getTransactions();
}

// Applies a freshly loaded shift, or none. The opened flag from before the refresh is an input to
// detectDesk(), so it must not be updated before that call.
void CashDeskState::update(const std::optional<SessionModel>& session) {
    m_session = session;
    const auto found = detectDesk(session, currentUser(), m_isCashDeskOpened);
    switch (found.kind) {
    case DeskDetection::Kind::NoShift:
        setDesk(std::nullopt);
        break;
    case DeskDetection::Kind::Found:
        setDesk(found.desk);
        applyOpenedRule();
        break;
    // The desk and the opened flag stay, although m_session already holds the refreshed shift.
    case DeskDetection::Kind::Unchanged:
        break;
    case DeskDetection::Kind::ClosedElsewhere: {
        // The refresh found the shift still open: only the desk closed, and the start page says so.
        SocketEventDto payload;
        payload.type = "shift_closed";
        payload.id = found.closedId;
        // Deliberately not awaited, so the desk is cleared without waiting for a pending closing.
        // The coroutine takes its arguments by value, which lets it outlive this block's payload.
        _onShiftSessionClosed(found.closedEntity, payload, SocketEvents::SHIFT_CLOSED);
        setDesk(std::nullopt);
        // With the desk just cleared, the rule turns the opened flag off.
        applyOpenedRule();
        break;
    }
    }
    emit sessionChanged();
}

QCoro::Task<> CashDeskState::getTransactions() {
    const auto entityId = userEntityId();
    // The request needs both the shift id and the entity id; without either, the transactions
    // already held are kept.
    if (!m_services.backend || !m_session || !m_session->id || !entityId)
        co_return;
    QPointer<CashDeskState> self(this);
    auto page = co_await m_services.backend->getAllTransaction(*m_session->id, *entityId);
    // Replaces the whole list, unlike the event paths, which merge into it.
    if (self)
        setTransactions(page.item1.toVector());
}

QCoro::Task<> CashDeskState::callTransactionUpdate(OrderPostDto order) {
    // Only paid orders with an id lead to a request.
    if (order.paymentStatus != PaymentStatus::Paid || !order.id || !m_services.backend)
        co_return;
    QPointer<CashDeskState> self(this);
    auto page = co_await m_services.backend->getByOrderTransactions(*order.id);
    if (self && !page.item1.empty())
        mergeDeskTransactions(page.item1.toVector());
}

void CashDeskState::updateTransactionsFromOrder(const std::vector<TransactionModel>& transactions) {
    setTransactions(mergeTransactionsById(m_transactions, transactions));
}

// The filter matters because hub events and order lookups can bring transactions that belong to
// other desks; merging those would distort this desk's sums.
void CashDeskState::mergeDeskTransactions(const std::vector<TransactionModel>& transactions) {
    const auto sessionId = m_session ? m_session->id : std::nullopt;
    // Prefers the entity of the desk being held and falls back to the user's own entity when there
    // is no desk or it names none.
    const auto entityId = m_sessionBusinessEntity && m_sessionBusinessEntity->businessEntityId
                              ? m_sessionBusinessEntity->businessEntityId
                              : userEntityId();
    std::vector<TransactionModel> own;
    std::copy_if(transactions.begin(), transactions.end(), std::back_inserter(own),
                 [&](const TransactionModel& t) { return belongsToDesk(t, sessionId, entityId); });
    // If five transactions arrive and three belong here, the log reports two left out.
    if (own.size() != transactions.size())
        qCInfo(lcCashDesk) << transactions.size() - own.size() << "transaction(s) of another desk left out";
    // Skipping an empty result avoids a recalculation and a sumsChanged() that would announce
    // nothing new.
    if (!own.empty())
        updateTransactionsFromOrder(own);
}

// Clears the local picture only; no request goes to the server.
void CashDeskState::removeLocalSession() {
    m_session.reset();
    setDesk(std::nullopt);
    setTransactions({});
    _setCashDeskStatus(false);
    emit sessionChanged();
}

// The user's choice, which is also stored. Resets after a closing use setPrintFinalReport()
// instead, so they do not overwrite it.
void CashDeskState::setFinalPrint(bool value) {
    setPrintFinalReport(value);
    StorageUtils::setPrintFinalReport(value);
}

void CashDeskState::endReportStep() {
    setPrintFinalReport(false);
}

void CashDeskState::setPrintFinalReport(bool value) {
    if (m_isPrintFinalReport == value)
        return;
    m_isPrintFinalReport = value;
    emit isPrintFinalReportChanged();
}

// The one place that assigns the desk. The sums depend on both desk and transactions, so assigning
// the member directly would leave them stale.
void CashDeskState::setDesk(std::optional<SessionBusinessEntitiesModel> desk) {
    m_sessionBusinessEntity = std::move(desk);
    m_sums = computeCashDeskSums(m_sessionBusinessEntity, m_transactions);
    emit sumsChanged();
}

// The counterpart of setDesk() for the transaction list, with the same duty to recompute the sums.
void CashDeskState::setTransactions(std::vector<TransactionModel> transactions) {
    m_transactions = std::move(transactions);
    m_sums = computeCashDeskSums(m_sessionBusinessEntity, m_transactions);
    emit sumsChanged();
}

// A desk counts as open while it exists and has no closing user. Call it after setDesk(), since it
// reads the desk held at that moment.
void CashDeskState::applyOpenedRule() {
    _setCashDeskStatus(m_sessionBusinessEntity && !m_sessionBusinessEntity->closingUserId);
}

// The guard keeps repeated refreshes from signalling a change that did not happen.
void CashDeskState::_setCashDeskStatus(bool value) {
    if (m_isCashDeskOpened == value)
        return;
    m_isCashDeskOpened = value;
    emit isCashDeskOpenedChanged();
}

QCoro::Task<> CashDeskState::onEvent(Json arguments) {
    // Calls without a usable first argument are ignored. This also protects the access to
    // arguments[0] below.
    if (!arguments.is_array() || arguments.empty() || arguments[0].is_null())
        co_return;
    const Json& first = arguments[0];
    // The payload may arrive as an object or as JSON text; text is parsed first so both forms take
    // the same route.
    const Json decoded = first.is_string() ? json_text::parse(first.get<std::string>()) : first;
    const auto payload = recordFromJson<SocketEventDto>(decoded);
    // The event is read from the payload, not from the name it was subscribed under, which is why
    // one handler serves all subscriptions.
    const SocketEvents event = payload.event();
    const auto user = currentUser();
    const auto entity = user ? user->businessEntity : std::nullopt;
    QPointer<CashDeskState> self(this);

    switch (event) {
    case SocketEvents::SHIFT_OPENED:
        // Here payload.id is compared with the business entity's id, so the opening of another
        // entity's desk causes no reload.
        if (entity && entity->id == payload.id && entity->isActive == true)
            co_await getSession();
        break;
    case SocketEvents::SHIFT_CLOSED:
    case SocketEvents::SESSION_CLOSED:
        co_await _onShiftSessionClosed(entity, payload, event);
        break;
    case SocketEvents::ORDER_REFUNDED: {
        if (!m_services.backend)
            break;
        // For a refund payload.id names the order, and the lookup may return several transactions.
        auto page = co_await m_services.backend->getByOrderTransactions(payload.id);
        if (self)
            mergeDeskTransactions(page.item1.toVector());
        break;
    }
    case SocketEvents::TRANSACTION_CREATED: {
        if (!m_services.backend)
            break;
        // Here payload.id names the transaction itself.
        auto transaction = co_await m_services.backend->getTransaction(payload.id);
        if (self)
            mergeDeskTransactions({transaction});
        break;
    }
    default:
        // ORDER_PAYMENT_STATUS_CHANGED reaches callTransactionUpdate through the orders store.
        break;
    }
}

QCoro::Task<> CashDeskState::_onShiftSessionClosed(std::optional<BusinessEntitiesModel> entity,
                                                   SocketEventDto payload, SocketEvents event) {
    // Closings of other entities, or with no entity signed in, do not move this terminal to the
    // start page.
    if (!entity || entity->id != payload.id)
        co_return;
    QPointer<CashDeskState> self(this);
    const auto timings = m_services.timings;
    // Copied before the wait, so the delayed action below can own the navigator without needing
    // the store.
    auto navigator = m_services.navigator;
    // A closing made here announces itself before its report is printed: wait
    // for that, and only for that, so a closing elsewhere is never blocked.
    while (self && self->m_ownClosingPending)
        co_await QCoro::sleepFor(timings.closedRecheck);
    if (!self || !navigator)
        co_return;
    // Exactly one of the two flags passed on is true: SHIFT_CLOSED gives (true, false) and
    // SESSION_CLOSED gives (false, true).
    const bool deskClosed = event == SocketEvents::SHIFT_CLOSED;
    // Captures no store, so the navigation still happens if the store is destroyed during the
    // delay.
    ClosedPathDebouncer::instance().run(timings.closedDebounce, [navigator, deskClosed] {
        navigator->showStartAfterClosing(deskClosed, !deskClosed);
    });
}

QCoro::Task<> CashDeskState::onOpenCashDesk(CashDeskTextCallback onError, CashDeskTextCallback onSuccess) {
    // The drawer opens once the desk is open (or its new shift started), not for the question
    // before it as well.
    auto navigator = m_services.navigator;
    if (!navigator)
        co_return;
    QPointer<CashDeskState> self(this);
    // The callable may be invoked more than once, as a refused opening leaves the dialog up for
    // another try. It is not a coroutine itself; submitOpening() receives copies of the captures.
    CashDeskOpeningSubmit submit = [self, navigator, onError, onSuccess](double balance,
                                                                         LoadingState* dialogLoading) {
        return submitOpening(self, navigator, onError, onSuccess, balance, dialogLoading);
    };
    co_await navigator->showOpeningDialog(submit);
}

// Both callers run applyOpenedRule() afterwards, since the opened flag is not touched here. If the
// shift holds no desk for the user's entity, the desk becomes empty and that rule gives "not
// open".
void CashDeskState::takeOpenedShift(const SessionModel& shift) {
    m_session = shift;
    const auto entityId = userEntityId();
    std::optional<SessionBusinessEntitiesModel> desk;
    for (const auto& d : shift.sessionBusinessEntities)
        if (entityId && d.businessEntityId == entityId) {
            desk = d;
            break;
        }
    setDesk(desk);
    emit sessionChanged();
}

QCoro::Task<> CashDeskState::openNewCashDesk(LoadingState* dialogLoading, CashDeskTextCallback onError,
                                             CashDeskTextCallback onSuccess, double balance) {
    const auto user = currentUser();
    if (!user || !user->id || !m_services.backend || !m_services.session) {
        onError(unexpectedErrorKey);
        co_return;
    }
    QPointer<CashDeskState> self(this);
    // A copy, so that the backend, printer and navigator remain usable in this coroutine even if
    // the store goes away during a wait.
    auto services = m_services;
    co_await services.session->getCurrentUserBranch();
    if (!self)
        co_return;
    if (!user->businessEntity) {
        // Without an entity there is no desk to open; say so instead of failing silently.
        onError(unexpectedErrorKey);
        co_return;
    }
    if (user->businessEntity->isActive == false) {
        onError(QStringLiteral("errors.cashdeskInactive"));
        co_return;
    }
    SessionBusinessEntitiesModel desk;
    desk.businessEntity = user->businessEntity;
    desk.balanceAtOpening = balance;

    // Kept apart from `refused` because a refused request may carry no body at all.
    std::optional<Json> refusal;
    bool refused = false;
    try {
        auto shift = co_await services.backend->createBusinessEntity(desk);
        if (!self)
            co_return;
        // The desk has to be in place before the opened rule is applied to it.
        takeOpenedShift(shift);
        applyOpenedRule();
        if (services.printer)
            services.printer->openDrawer();
        onSuccess(openedKey);
        co_return;
    } catch (const CashDeskRequestError& e) {
        // Only recorded here: C++ does not allow co_await inside a catch handler, and the answer
        // may lead to another dialog that must be awaited.
        refused = true;
        refusal = e.body();
    } catch (const std::exception& e) {
        // No answer to read: still say that the desk did not open.
        qCWarning(lcCashDesk) << "opening the cash desk failed:" << e.what();
        onError(unexpectedErrorKey);
    }
    // Other failures have already been reported in their handler, so nothing is left to do for
    // them.
    if (!refused)
        co_return;

    // A missing body becomes JSON null, from which memberText() reads nothing; the key below then
    // ends up as "errors.null".
    const Json body = refusal.value_or(Json());
    const auto message = memberText(body, "message");
    const auto name = memberText(body, "name");
    // Not an error for the cashier: the server wants a new shift first, so the same desk, with its
    // opening balance, is handed to the new-shift dialog.
    if (message == "start_new_shift") {
        // The opening dialog's busy state ends before the next dialog is awaited, which may stay
        // up for as long as the cashier needs.
        if (dialogLoading)
            dialogLoading->stopLoading();
        if (services.navigator) {
            const QString cashboxNames = QString::fromStdString(name.value_or(""));
            co_await services.navigator->showNewShiftDialog(desk, cashboxNames, onSuccess);
        }
        co_return;
    }
    const QString key = QStringLiteral("errors.") + QString::fromStdString(message.value_or("null"));
    // The cash desk names are filled into the text only when the server sent them; without a name
    // the plain text is used.
    if (message == "you_still_have_active_cashboxes" && name)
        onError(translateKey(key, {QString::fromStdString(*name)}));
    else
        onError(translateKey(key));
}

// Has no error callback: missing prerequisites and failed requests are thrown, so the caller must
// handle exceptions.
QCoro::Task<> CashDeskState::createNewShift(CashDeskTextCallback onSuccess,
                                            SessionBusinessEntitiesModel desk) {
    if (!m_services.backend || !m_services.session)
        throw std::runtime_error("new shift: no backend");
    const auto branch = m_services.session->currentBranch();
    if (!branch)
        throw std::runtime_error("new shift: no current branch");
    QPointer<CashDeskState> self(this);
    auto services = m_services;
    // Fetches the branch's shift afresh rather than using m_session, because the request must
    // carry the shift the server currently knows.
    auto current = co_await services.backend->getSession(branch->id);
    if (!current)
        throw std::runtime_error("new shift: no open shift");
    const auto opening =
        copyWith(desk, set(&SessionBusinessEntitiesModel::session, Boxed<SessionModel>(*current)));
    auto shift = co_await services.backend->createShiftEntity(opening);
    // The server has already started the shift at this point; only the local update, the drawer
    // and the success message are skipped.
    if (!self)
        co_return;
    takeOpenedShift(shift);
    if (services.printer)
        services.printer->openDrawer();
    applyOpenedRule();
    onSuccess(openedKey);
}

// An ordinary function that passes on the task of closeCashDesk(). With no desk it hands over
// nullopt, and the check there reports the error.
QCoro::Task<> CashDeskState::closeCashDeskWithBalance(CashDeskTextCallback onError, double balance) {
    std::optional<SessionBusinessEntitiesModel> desk;
    if (m_sessionBusinessEntity)
        desk = copyWith(*m_sessionBusinessEntity,
                        set(&SessionBusinessEntitiesModel::balanceAtClosing, std::optional<double>(balance)));
    return closeCashDesk(std::move(onError), std::move(desk));
}

QCoro::Task<> CashDeskState::closeCashDesk(CashDeskTextCallback onError,
                                           std::optional<SessionBusinessEntitiesModel> desk) {
    // The desk or shift may have vanished in a refresh while the page still showed it open.
    if (!desk || !m_session || !m_services.backend) {
        onError(unexpectedErrorKey);
        co_return;
    }
    const auto refusal =
        co_await closeAndReport(ClosingRequest::Desk, *desk, m_services.timings.closeDeskLimit);
    // The body can be dereferenced because closeAndReport() returns a refusal only if it has one.
    // A text body "x" gives the key "errors.x"; other failures reach the caller as exceptions.
    if (refusal)
        onError(QStringLiteral("errors.") + bodyText(*refusal->body()));
}

QCoro::Task<> CashDeskState::closeShift(ShiftErrorCallback onError, double balance) {
    if (!m_sessionBusinessEntity || !m_session || !m_services.backend) {
        onError(unexpectedErrorKey, {});
        co_return;
    }
    // Works on a copy, so a refused closing leaves the held desk without the counted amount.
    const auto desk = copyWith(*m_sessionBusinessEntity, set(&SessionBusinessEntitiesModel::balanceAtClosing,
                                                             std::optional<double>(balance)));
    const auto refusal =
        co_await closeAndReport(ClosingRequest::Shift, desk, m_services.timings.closeShiftLimit);
    if (!refusal)
        co_return;
    // A body that is no error record is not shown: the refusal reaches the caller.
    if (!refusal->body()->is_object())
        throw *refusal;
    // The error code becomes the key and the error list supplies the names, so the callback can
    // show which cash desks are concerned.
    const auto error = recordFromJson<ApiErrorDto>(*refusal->body());
    QStringList names;
    for (const auto& n : error.errorList)
        names << QString::fromStdString(n);
    onError(QStringLiteral("errors.") + QString::fromStdString(error.errorCode), names);
}

QCoro::Task<std::optional<CashDeskRequestError>>
CashDeskState::closeAndReport(ClosingRequest request, SessionBusinessEntitiesModel desk,
                              std::chrono::milliseconds limit) {
    QPointer<CashDeskState> self(this);
    auto services = m_services;
    m_loadingState.startLoading();
    // Before the request: the hub may announce the closing before the answer.
    m_ownClosingPending = true;
    // Both callers have checked m_session, and no wait lies between that check and this access.
    const auto closing =
        copyWith(desk, set(&SessionBusinessEntitiesModel::session, Boxed<SessionModel>(*m_session)));

    // Two separate results: a refusal is returned for the caller to show, a failure is rethrown.
    // Both are held back until the reset below has run.
    std::optional<CashDeskRequestError> refusal;
    std::exception_ptr failure;
    try {
        if (request == ClosingRequest::Desk)
            co_await services.backend->closeSession(closing);
        else
            co_await services.backend->closeShift(closing);
    } catch (const CashDeskRequestError& e) {
        // A refusal without a body gives the caller nothing to show, so it is treated like any
        // other failure.
        if (e.body())
            refusal = e;
        else
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && !refusal && !failure) {
        m_closedHere = true;
        // m_isCashDeskOpened has not changed here. The signal is sent so that listeners look
        // again, as isClosedHere() has no signal of its own.
        emit isCashDeskOpenedChanged();
        try {
            // An error or timeout here does not undo the closing, which the server has already
            // accepted; it is only passed on after the reset.
            co_await reportStepWithin(limit);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Must come before the rethrow. Otherwise the pending flag would stay set and
    // _onShiftSessionClosed() would go on waiting.
    if (self)
        endClosing();
    if (failure)
        std::rethrow_exception(failure);
    co_return refusal;
}

QCoro::Task<> CashDeskState::reportStepWithin(std::chrono::milliseconds limit) {
    auto outcome = std::make_shared<StepOutcome>();
    ReportStepInput input{m_isPrintFinalReport, m_session ? m_session->id : std::nullopt, userEntityId()};
    // Not awaited, so that it can outlast the limit. It runs at once up to its first suspension
    // and may be finished when this call returns.
    runReportStep(this, m_services.backend, m_services.printer, input, outcome);
    // If the step has already ended, its signal has been emitted too, and waiting for it would
    // last until the limit and then fail.
    if (!outcome->finished) {
        // The result is empty when the limit passes before the signal. Nothing after this wait
        // touches the store.
        const auto settled = co_await qCoro(outcome.get(), &StepOutcome::done, limit);
        if (!settled)
            throw std::runtime_error("the final report step did not end within the limit");
    }
    // Raises the step's own error in the closing that waited for it.
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

// Runs after success, refusal and failure alike. Clearing the pending flag releases a closing
// event held back in _onShiftSessionClosed().
void CashDeskState::endClosing() {
    setPrintFinalReport(false);
    m_loadingState.stopLoading();
    m_ownClosingPending = false;
}

// A readable dump with one field per line. QString::number() keeps six significant digits by
// default, so 1234.567 appears as 1234.57; do not read amounts back from it.
QString CashDeskState::toString() const {
    const auto opt = [](const auto& v) {
        return v ? QString::fromStdString(toText(*v)) : QStringLiteral("null");
    };
    const auto list = [](const std::vector<TransactionModel>& l) {
        QStringList parts;
        for (const auto& t : l)
            parts << QString::fromStdString(toText(t));
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{
        QStringLiteral("sessionBusinessEntity: ") + opt(m_sessionBusinessEntity),
        QStringLiteral("session: ") + opt(m_session),
        QStringLiteral("isPrintFinalReport: ") + flag(m_isPrintFinalReport),
        QStringLiteral("isCashDeskOpened: ") + flag(m_isCashDeskOpened),
        QStringLiteral("revenueTransactions: ") + list(m_sums.revenueTransactions),
        QStringLiteral("incomeTransactions: ") + list(m_sums.incomeTransactions),
        QStringLiteral("expenseTransactions: ") + list(m_sums.expenseTransactions),
        QStringLiteral("openingBalance: ") + QString::number(m_sums.openingBalance),
        QStringLiteral("expectedAmount: ") + QString::number(m_sums.expectedAmount),
        QStringLiteral("safeDropTransactionAmount: ") + QString::number(m_sums.safeDropTransactionAmount),
        QStringLiteral("bonusTransactionAmount: ") + QString::number(m_sums.bonusTransactionAmount)}
        .join(QLatin1Char('\n'));
}
