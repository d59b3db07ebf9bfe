#pragma once

#include "constants/socket_events.h"
#include "hooks/loading_state.h"
#include "models/order/order_post_dto.h"
#include "models/socket/socket_event_dto.h"
#include "store/cashdesk/cash_desk_services.h"
#include "store/cashdesk/cash_desk_sums.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

// This terminal's cash desk: the branch's open shift, the desk of the
// signed-in user's business entity in it, the desk's transactions with the
// sums drawn from them, and the flows that open and close desk and shift.
// Kept current by refreshes and hub events; a desk or shift closed here or
// elsewhere leads to the start page.
class CashDeskState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool isCashDeskOpened READ isCashDeskOpened NOTIFY isCashDeskOpenedChanged)
    Q_PROPERTY(
        bool isPrintFinalReport READ isPrintFinalReport WRITE setFinalPrint NOTIFY isPrintFinalReportChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(double openingBalance READ openingBalance NOTIFY sumsChanged)
    Q_PROPERTY(double expectedAmount READ expectedAmount NOTIFY sumsChanged)
    Q_PROPERTY(double safeDropTransactionAmount READ safeDropTransactionAmount NOTIFY sumsChanged)
    Q_PROPERTY(double bonusTransactionAmount READ bonusTransactionAmount NOTIFY sumsChanged)
public:
    using ShiftErrorCallback = std::function<void(const QString& key, const QStringList& cashboxNames)>;

    // With the services installed by setDefaultServices (none in a bare build).
    explicit CashDeskState(QObject* parent = nullptr);
    explicit CashDeskState(CashDeskServices services, QObject* parent = nullptr);

    // The services every store made by registerStores gets.
    static void setDefaultServices(std::function<CashDeskServices()> factory);

    const std::optional<SessionBusinessEntitiesModel>& sessionBusinessEntity() const {
        return m_sessionBusinessEntity;
    }
    const std::optional<SessionModel>& session() const { return m_session; }
    // What the cash-desk screens read and call beside the store.
    const CashDeskServices& services() const { return m_services; }
    std::optional<UserModel> currentUser() const;
    std::optional<BranchModel> currentBranch() const;
    const std::vector<TransactionModel>& transactions() const { return m_transactions; }
    bool isPrintFinalReport() const { return m_isPrintFinalReport; }
    bool isCashDeskOpened() const { return m_isCashDeskOpened; }
    LoadingState* loadingState() { return &m_loadingState; }
    // True from just before this terminal sends a close request until its
    // report step has ended or its limit has passed.
    bool isOwnClosingPending() const { return m_ownClosingPending; }
    // The server answered this terminal's close: the desk is closed, though the report step and
    // the way back to the start page still run.
    bool isClosedHere() const { return m_closedHere; }

    double openingBalance() const { return m_sums.openingBalance; }
    const std::vector<TransactionModel>& revenueTransactions() const { return m_sums.revenueTransactions; }
    const std::vector<TransactionModel>& incomeTransactions() const { return m_sums.incomeTransactions; }
    const std::vector<TransactionModel>& expenseTransactions() const { return m_sums.expenseTransactions; }
    double safeDropTransactionAmount() const { return m_sums.safeDropTransactionAmount; }
    double bonusTransactionAmount() const { return m_sums.bonusTransactionAmount; }
    double expectedAmount() const { return m_sums.expectedAmount; }

    // Subscribes the hub events (not awaited) and loads the final-report choice.
    void initState();
    // Reloads the open shift, picks this user's desk, reloads the transactions.
    QCoro::Task<> getSession();
    void update(const std::optional<SessionModel>& session);
    QCoro::Task<> getTransactions();
    // For a paid order, merges that order's transactions.
    QCoro::Task<> callTransactionUpdate(OrderPostDto order);
    void updateTransactionsFromOrder(const std::vector<TransactionModel>& transactions);
    void removeLocalSession();
    Q_INVOKABLE void setFinalPrint(bool value);
    // The end of a closing's report step: no report for the next closing
    // unless chosen again; the stored choice stays.
    void endReportStep();
    // One hub call's arguments for one of the six cash-desk events.
    QCoro::Task<> onEvent(Json arguments);

    QCoro::Task<> onOpenCashDesk(CashDeskTextCallback onError, CashDeskTextCallback onSuccess);
    QCoro::Task<> openNewCashDesk(LoadingState* dialogLoading, CashDeskTextCallback onError,
                                  CashDeskTextCallback onSuccess, double balance);
    QCoro::Task<> createNewShift(CashDeskTextCallback onSuccess, SessionBusinessEntitiesModel desk);
    // `desk` is this user's desk carrying the counted balanceAtClosing.
    QCoro::Task<> closeCashDesk(CashDeskTextCallback onError,
                                std::optional<SessionBusinessEntitiesModel> desk);
    // closeCashDesk with this user's desk and the counted amount.
    QCoro::Task<> closeCashDeskWithBalance(CashDeskTextCallback onError, double balance);
    QCoro::Task<> closeShift(ShiftErrorCallback onError, double balance);

    QString toString() const;

signals:
    void isCashDeskOpenedChanged();
    void isPrintFinalReportChanged();
    void sessionChanged();
    void sumsChanged();

private:
    void connectOnSockets();
    std::optional<std::int64_t> userEntityId() const;
    void setDesk(std::optional<SessionBusinessEntitiesModel> desk);
    void setTransactions(std::vector<TransactionModel> transactions);
    void applyOpenedRule();
    void _setCashDeskStatus(bool value);
    void setPrintFinalReport(bool value);
    // Keeps only the transactions of this desk, then merges them by id.
    void mergeDeskTransactions(const std::vector<TransactionModel>& transactions);
    QCoro::Task<> _onShiftSessionClosed(std::optional<BusinessEntitiesModel> entity, SocketEventDto payload,
                                        SocketEvents event);
    // The shift an opening answered: this entity's desk in it, then the opened rule.
    void takeOpenedShift(const SessionModel& shift);
    // The final report (when chosen) and the drawer; waits at most `limit`
    // for it and lets it finish on its own afterwards.
    QCoro::Task<> reportStepWithin(std::chrono::milliseconds limit);
    enum class ClosingRequest { Desk, Shift };
    // What both closings share: busy state and pending flag, the close request
    // (PUT for the desk, the shift request for the shift), the report step
    // within `limit`, then the reset. Gives a refusal that carries a body; any
    // other failure is rethrown after the reset.
    QCoro::Task<std::optional<CashDeskRequestError>> closeAndReport(ClosingRequest request,
                                                                    SessionBusinessEntitiesModel desk,
                                                                    std::chrono::milliseconds limit);
    void endClosing();

    CashDeskServices m_services;
    std::optional<SessionBusinessEntitiesModel> m_sessionBusinessEntity;
    std::optional<SessionModel> m_session;
    std::vector<TransactionModel> m_transactions;
    bool m_isPrintFinalReport = false;
    bool m_isCashDeskOpened = false;
    bool m_ownClosingPending = false;
    bool m_closedHere = false;
    LoadingState m_loadingState;
    CashDeskSums m_sums;
};
