/*
 * Connects the cash desk's service interfaces to the running application: repositories for
 * requests, the service locator for the session and printing stores. Backend calls pass through
 * carried, which turns the HTTP client's exception into CashDeskRequestError, so callers need to
 * know only that type. The session adapter is tied to the one store registered when
 * fromApplication runs, while the printer adapter takes whichever store is registered at the
 * moment of the call.
 */
#include "store/cashdesk/cash_desk_services.h"

#include "http/api_exception.h"
#include "http/repositories/cash_desk_repository.h"
#include "http/repositories/transaction_repository.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/printer/printer_state.h"

#include <QPointer>

namespace {

// The HTTP client's failures as the cash desk reads them: the decoded answer
// when one arrived.
CashDeskRequestError requestError(const ApiException& e) {
    // The body is read only when a response exists; otherwise the error carries no body, which
    // callers can tell apart from an answer with empty content.
    return CashDeskRequestError(e.what(), e.response() ? std::optional<Json>(e.body()) : std::nullopt,
                                e.statusCode());
}

// Runs a repository call; an HTTP failure leaves as CashDeskRequestError.
template <class T> QCoro::Task<T> carried(QCoro::Task<T> call) {
    // A repository coroutine keeps its exception in the task and rethrows it at co_await, so the
    // await itself has to stand inside the try. Exceptions of other types pass through unchanged.
    // The task is taken by value, so it lives in this coroutine's frame until the call has
    // finished.
    try {
        T result = co_await std::move(call);
        co_return result;
    } catch (const ApiException& e) {
        throw requestError(e);
    }
}

// A separate overload because the template stores the result in a variable, which is impossible
// for void; overload resolution prefers this non-template for Task<>.
QCoro::Task<> carried(QCoro::Task<> call) {
    try {
        co_await std::move(call);
    } catch (const ApiException& e) {
        throw requestError(e);
    }
}

// The methods are plain functions that hand on the task from carried, so a failure surfaces when
// the caller awaits that task. Arguments taken by value are moved on into the repository call.
class RepositoryBackend : public CashDeskBackend {
public:
    QCoro::Task<std::optional<SessionModel>> getSession(std::int64_t branchId) override {
        return carried(CashDeskRepository::getSession(branchId));
    }
    QCoro::Task<SessionModel> createBusinessEntity(SessionBusinessEntitiesModel desk) override {
        return carried(CashDeskRepository::createBusinessEntity(std::move(desk)));
    }
    QCoro::Task<SessionModel> createShiftEntity(SessionBusinessEntitiesModel desk) override {
        return carried(CashDeskRepository::createShiftEntity(std::move(desk)));
    }
    QCoro::Task<> closeShift(SessionBusinessEntitiesModel desk) override {
        return carried(CashDeskRepository::closeShift(std::move(desk)));
    }
    QCoro::Task<> closeSession(SessionBusinessEntitiesModel desk) override {
        return carried(CashDeskRepository::closeSession(std::move(desk)));
    }
    QCoro::Task<std::optional<FinalReportDto>> fetchFinalReport(std::int64_t sessionId,
                                                                std::int64_t businessEntityId) override {
        return carried(CashDeskRepository::fetchFinalReport(sessionId, businessEntityId));
    }
    QCoro::Task<ListResponse<TransactionModel>> getAllTransaction(std::int64_t sessionId,
                                                                  std::int64_t businessEntityId) override {
        return carried(TransactionRepository::getAllTransaction(sessionId, businessEntityId));
    }
    QCoro::Task<TransactionModel> getTransaction(std::int64_t id) override {
        return carried(TransactionRepository::getTransaction(id));
    }
    QCoro::Task<ListResponse<TransactionModel>> getByOrderTransactions(std::int64_t orderId) override {
        return carried(TransactionRepository::getByOrderTransactions(orderId));
    }
    QCoro::Task<ListResponse<TransactionModel>> getTransactions(Meta meta) override {
        return carried(TransactionRepository::getTransactions(std::move(meta)));
    }
    QCoro::Task<TransactionModel> createTransaction(TransactionModel transaction) override {
        return carried(TransactionRepository::createTransaction(std::move(transaction)));
    }
    QCoro::Task<ImmList<ExpenseModel>> getExpense() override {
        return carried(TransactionRepository::getExpense());
    }
};

// Gives null for a store that is not registered, so callers can choose between doing nothing and
// failing. The locator keeps ownership, and the pointer is good only as long as the store stays in
// place.
template <class T> T* registered() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

// The printing store of the session, looked up at each call: the stores are
// replaced at sign-out while a report may still be printing.
class SessionPrinter : public CashDeskPrinter {
public:
    void openDrawer() override {
        // Without a printing store the drawer request is dropped silently, unlike a report, whose
        // caller awaits the outcome.
        if (auto* printer = registered<PrinterState>())
            printer->openDrawer();
    }
    QCoro::Task<> printFinalReport(FinalReportDto report) override {
        // This is a coroutine, so the missing store is reported when the caller awaits the task,
        // not at the call. The report is a by-value parameter and therefore stays alive in the
        // frame throughout the printing.
        auto* printer = registered<PrinterState>();
        if (!printer)
            throw std::runtime_error("no printing store");
        co_await printer->printFinalReport(report);
    }
};

// The session store that was registered when the services were made: a store
// made for one session never reads the next one's user. Once a sign-out has
// replaced that store, the session reads as empty at once, not only when the
// old store is finally deleted.
class AuthSession : public CashDeskSession {
public:
    explicit AuthSession(AuthState* auth) : m_auth(auth) {}
    std::optional<UserModel> currentUser() const override {
        const auto* auth = live();
        // Returns a copy, so the caller's value survives a sign-out that happens while it is still
        // in use.
        return auth ? auth->currentUser() : std::nullopt;
    }
    std::optional<BranchModel> currentBranch() const override {
        const auto* auth = live();
        return auth ? auth->currentBranch() : std::nullopt;
    }
    QCoro::Task<> getCurrentUserBranch() override {
        // Once the session has been replaced, the task completes without loading anything and
        // without an error.
        if (auto* auth = live()) {
            auto loading = auth->getCurrentUserBranch();
            co_await loading;
        }
    }

private:
    AuthState* live() const {
        auto* registeredAuth = registered<AuthState>();
        // Both conditions matter: QPointer turns null when the old store is deleted, so a new
        // store that happens to get the same address is not mistaken for it. If no store was
        // registered at construction, this stays null even after one is registered.
        return m_auth && registeredAuth == m_auth.data() ? registeredAuth : nullptr;
    }
    QPointer<AuthState> m_auth;
};

} // namespace

CashDeskServices CashDeskServices::fromApplication() {
    CashDeskServices services;
    services.backend = std::make_shared<RepositoryBackend>();
    // The session store is looked up once, here, so it has to be registered before this call;
    // otherwise the services read an empty session for their whole life.
    services.session = std::make_shared<AuthSession>(registered<AuthState>());
    services.printer = std::make_shared<SessionPrinter>();
    services.subscribe = subscribeOnSessionHub;
    return services;
}
