#pragma once

#include "models/branch/branch_model.h"
#include "models/cashdesk/expense_model.h"
#include "models/cashdesk/session_model.h"
#include "models/cashdesk/transaction_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/report/final_report_dto.h"
#include "models/user/user_model.h"
#include "store/socket/hub_subscriber.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class LoadingState;

// A backend call that failed at the HTTP level: the decoded answer body when
// an answer arrived (none when the request got no answer at all).
class CashDeskRequestError : public std::runtime_error {
public:
    CashDeskRequestError(const std::string& what, std::optional<Json> body, int statusCode)
        : std::runtime_error(what), m_body(std::move(body)), m_statusCode(statusCode) {}
    const std::optional<Json>& body() const { return m_body; }
    // 0 without an answer.
    int statusCode() const { return m_statusCode; }

private:
    std::optional<Json> m_body;
    int m_statusCode;
};

// The cash-desk and transaction requests. HTTP failures arrive as CashDeskRequestError.
class CashDeskBackend {
public:
    virtual ~CashDeskBackend() = default;
    // The branch's open shift; none when there is none.
    virtual QCoro::Task<std::optional<SessionModel>> getSession(std::int64_t branchId) = 0;
    virtual QCoro::Task<SessionModel> createBusinessEntity(SessionBusinessEntitiesModel desk) = 0;
    virtual QCoro::Task<SessionModel> createShiftEntity(SessionBusinessEntitiesModel desk) = 0;
    virtual QCoro::Task<> closeShift(SessionBusinessEntitiesModel desk) = 0;
    virtual QCoro::Task<> closeSession(SessionBusinessEntitiesModel desk) = 0;
    // None when the answer is no JSON object.
    virtual QCoro::Task<std::optional<FinalReportDto>> fetchFinalReport(std::int64_t sessionId,
                                                                        std::int64_t businessEntityId) = 0;
    virtual QCoro::Task<ListResponse<TransactionModel>> getAllTransaction(std::int64_t sessionId,
                                                                          std::int64_t businessEntityId) = 0;
    virtual QCoro::Task<TransactionModel> getTransaction(std::int64_t id) = 0;
    virtual QCoro::Task<ListResponse<TransactionModel>> getByOrderTransactions(std::int64_t orderId) = 0;
    virtual QCoro::Task<ListResponse<TransactionModel>> getTransactions(Meta meta) = 0;
    virtual QCoro::Task<TransactionModel> createTransaction(TransactionModel transaction) = 0;
    virtual QCoro::Task<ImmList<ExpenseModel>> getExpense() = 0;
};

// What the cash desk reads of the signed-in session.
class CashDeskSession {
public:
    virtual ~CashDeskSession() = default;
    virtual std::optional<UserModel> currentUser() const = 0;
    virtual std::optional<BranchModel> currentBranch() const = 0;
    // Reloads the current branch (not the user).
    virtual QCoro::Task<> getCurrentUserBranch() = 0;
};

class CashDeskPrinter {
public:
    virtual ~CashDeskPrinter() = default;
    // Acts only when the drawer setting is on; never awaited.
    virtual void openDrawer() = 0;
    // Prints on every printer with customer receipts.
    virtual QCoro::Task<> printFinalReport(FinalReportDto report) = 0;
};

using CashDeskTextCallback = std::function<void(const QString&)>;
using CashDeskOpeningSubmit = std::function<QCoro::Task<>(double balance, LoadingState* dialogLoading)>;

// Screens and navigation the cash-desk flows drive.
class CashDeskNavigator {
public:
    virtual ~CashDeskNavigator() = default;
    // Re-registers the per-user stores and opens the start page with these
    // toast flags. Runs after the store that asked for it may be gone.
    virtual void showStartAfterClosing(bool showCashboxCloseToast, bool isShowSessionClosedToast) = 0;
    // The opening dialog over the whole application; completes when it has closed.
    virtual QCoro::Task<> showOpeningDialog(CashDeskOpeningSubmit onSubmit) = 0;
    // The new-shift confirmation; completes when it has closed.
    virtual QCoro::Task<> showNewShiftDialog(SessionBusinessEntitiesModel desk, QString cashboxNames,
                                             CashDeskTextCallback onSuccess) = 0;
    // Closes the topmost route when there is one.
    virtual void popTop() = 0;
};

// The waits of the closing flows; tests scale them down.
struct CashDeskTimings {
    std::chrono::milliseconds closedRecheck{1000};
    std::chrono::milliseconds closedDebounce{750};
    std::chrono::milliseconds closeDeskLimit{45000};
    std::chrono::milliseconds closeShiftLimit{60000};
};

struct CashDeskServices {
    std::shared_ptr<CashDeskBackend> backend;
    std::shared_ptr<CashDeskSession> session;
    std::shared_ptr<CashDeskPrinter> printer;
    std::shared_ptr<CashDeskNavigator> navigator;
    HubSubscriber subscribe;
    CashDeskTimings timings;

    // The application's own: the repositories over the HTTP client and the
    // session, hub and printing stores of the service locator. The screens
    // add the navigator.
    static CashDeskServices fromApplication();
};
