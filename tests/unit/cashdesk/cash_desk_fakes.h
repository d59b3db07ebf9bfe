/*
 * Lets tests run the cash-desk store without a server, drawer, printer or screens. A test sets the
 * public fields first (answers, refusals, delays), runs the store and then reads what was
 * recorded. Backend and printer share a journal when built from the same pointer, so requests and
 * drawer kicks fall into one order; the navigator keeps its own records and the session keeps
 * none. A refusal stays in force until the test replaces or resets it. The hooks let a test act in
 * the middle of a call.
 */
#pragma once

#include "hooks/loading_state.h"
#include "store/cashdesk/cash_desk_services.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// In-memory stand-ins for what the cash-desk store talks to. Every call is
// written to one shared journal, so tests can assert the order of requests,
// drawer kicks and prints.
struct CashDeskJournal {
    std::vector<std::string> calls;
    // Matches the whole name; each comparison adds 0 or 1.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

class FakeCashDeskBackend : public CashDeskBackend {
public:
    explicit FakeCashDeskBackend(std::shared_ptr<CashDeskJournal> journal) : journal(std::move(journal)) {}

    QCoro::Task<std::optional<SessionModel>> getSession(std::int64_t) override {
        journal->calls.push_back("getSession");
        auto shift = openShift; // a copy: QCoro moves from what co_return names
        co_return shift;
    }
    // The request is recorded before the refusal is thrown, so a refused opening still shows in
    // the journal and in sentDesks. Thrown inside a coroutine, the error reaches the caller when
    // the task is awaited, not at the call.
    QCoro::Task<SessionModel> createBusinessEntity(SessionBusinessEntitiesModel desk) override {
        journal->calls.push_back("createBusinessEntity");
        sentDesks.push_back(desk);
        if (openingRefusal)
            throw *openingRefusal;
        auto shift = openedShift;
        co_return shift;
    }
    // Has no refusal of its own, so a test can refuse createBusinessEntity and still let the new
    // shift that follows succeed. Both answer with openedShift.
    QCoro::Task<SessionModel> createShiftEntity(SessionBusinessEntitiesModel desk) override {
        journal->calls.push_back("createShiftEntity");
        sentDesks.push_back(desk);
        auto shift = openedShift;
        co_return shift;
    }
    QCoro::Task<> closeShift(SessionBusinessEntitiesModel desk) override {
        journal->calls.push_back("closeShift");
        sentDesks.push_back(desk);
        // Runs once the request is recorded but before it is answered or refused, which lets a
        // test deliver a hub event while the closing is still under way.
        if (onClose)
            onClose();
        if (closingRefusal)
            throw *closingRefusal;
        co_return;
    }
    QCoro::Task<> closeSession(SessionBusinessEntitiesModel desk) override {
        journal->calls.push_back("closeSession");
        sentDesks.push_back(desk);
        if (onClose)
            onClose();
        if (closingRefusal)
            throw *closingRefusal;
        co_return;
    }
    QCoro::Task<std::optional<FinalReportDto>> fetchFinalReport(std::int64_t, std::int64_t) override {
        journal->calls.push_back("fetchFinalReport");
        // With no delay the task finishes without suspending. With one, the caller's time limit
        // can run out first, yet this coroutine goes on and still answers. The report is read
        // after the wait.
        if (reportDelay.count() > 0)
            co_await QCoro::sleepFor(reportDelay);
        auto answer = report;
        co_return answer;
    }
    QCoro::Task<ListResponse<TransactionModel>> getAllTransaction(std::int64_t, std::int64_t) override {
        journal->calls.push_back("getAllTransaction");
        co_return ListResponse<TransactionModel>{ImmList<TransactionModel>(deskTransactions),
                                                 static_cast<std::int64_t>(deskTransactions.size())};
    }
    QCoro::Task<TransactionModel> getTransaction(std::int64_t id) override {
        journal->calls.push_back("getTransaction");
        // An id the test did not register makes at() throw std::out_of_range, which the awaiting
        // caller receives.
        auto transaction = transactionsById.at(id);
        co_return transaction;
    }
    QCoro::Task<ListResponse<TransactionModel>> getByOrderTransactions(std::int64_t orderId) override {
        journal->calls.push_back("getByOrderTransactions");
        // An order without an entry gets an empty one here, so the answer is an empty list rather
        // than an error.
        const auto& list = orderTransactions[orderId];
        co_return ListResponse<TransactionModel>{ImmList<TransactionModel>(list),
                                                 static_cast<std::int64_t>(list.size())};
    }
    QCoro::Task<ListResponse<TransactionModel>> getTransactions(Meta meta) override {
        journal->calls.push_back("getTransactions");
        pageRequests.push_back(meta);
        if (listRefusal)
            throw *listRefusal;
        // Cuts one page out of listed and reports the full size as the total. With 25 entries,
        // offset 20 and limit 20 give the last 5 and a total of 25; an offset past the end gives
        // an empty page with the same total.
        std::vector<TransactionModel> page;
        for (auto i = meta.offset;
             i < meta.offset + meta.limit && i < static_cast<std::int64_t>(listed.size()); ++i)
            page.push_back(listed[static_cast<std::size_t>(i)]);
        co_return ListResponse<TransactionModel>{ImmList<TransactionModel>(page),
                                                 static_cast<std::int64_t>(listed.size())};
    }
    QCoro::Task<TransactionModel> createTransaction(TransactionModel t) override {
        journal->calls.push_back("createTransaction");
        // Keeps the transaction as it was sent, before an id is assigned, and keeps refused ones
        // too.
        created.push_back(t);
        if (creationRefusal)
            throw *creationRefusal;
        // Ids follow the number of attempts, refused ones included: the first is 901, the second
        // 902.
        t.id = 900 + static_cast<std::int64_t>(created.size());
        co_return t;
    }
    QCoro::Task<ImmList<ExpenseModel>> getExpense() override {
        journal->calls.push_back("getExpense");
        co_return ImmList<ExpenseModel>(categories);
    }

    std::shared_ptr<CashDeskJournal> journal;
    // What getSession answers; empty means that no shift is open. It is separate from openedShift,
    // so a test can hold the old shift and the new one side by side.
    std::optional<SessionModel> openShift;
    SessionModel openedShift;
    std::optional<CashDeskRequestError> openingRefusal;
    std::optional<CashDeskRequestError> closingRefusal;
    std::optional<CashDeskRequestError> creationRefusal;
    std::optional<CashDeskRequestError> listRefusal;
    std::function<void()> onClose;
    std::optional<FinalReportDto> report;
    std::chrono::milliseconds reportDelay{0};
    std::vector<TransactionModel> deskTransactions;
    std::map<std::int64_t, TransactionModel> transactionsById;
    std::map<std::int64_t, std::vector<TransactionModel>> orderTransactions;
    std::vector<TransactionModel> listed;
    std::vector<Meta> pageRequests;
    std::vector<TransactionModel> created;
    std::vector<ExpenseModel> categories;
    std::vector<SessionBusinessEntitiesModel> sentDesks;
};

class FakeCashDeskSession : public CashDeskSession {
public:
    std::optional<UserModel> currentUser() const override { return user; }
    std::optional<BranchModel> currentBranch() const override { return branch; }
    // Finishes at once and changes nothing, so user and branch are exactly what the test has set.
    QCoro::Task<> getCurrentUserBranch() override { co_return; }

    std::optional<UserModel> user;
    std::optional<BranchModel> branch;
};

class FakeCashDeskPrinter : public CashDeskPrinter {
public:
    explicit FakeCashDeskPrinter(std::shared_ptr<CashDeskJournal> journal) : journal(std::move(journal)) {}
    void openDrawer() override { journal->calls.push_back("openDrawer"); }
    QCoro::Task<> printFinalReport(FinalReportDto report) override {
        journal->calls.push_back("printFinalReport");
        printed.push_back(report);
        co_return;
    }
    std::shared_ptr<CashDeskJournal> journal;
    std::vector<FinalReportDto> printed;
};

class FakeCashDeskNavigator : public CashDeskNavigator {
public:
    struct StartPage {
        bool showCashboxCloseToast;
        bool isShowSessionClosedToast;
    };
    void showStartAfterClosing(bool cashbox, bool session) override {
        // Recorded before the hook runs, so the hook can already see the new entry.
        startPages.push_back({cashbox, session});
        if (onStartPage)
            onStartPage();
    }
    // Submits `openingBalance` at once, as a cashier who typed it would.
    QCoro::Task<> showOpeningDialog(CashDeskOpeningSubmit onSubmit) override {
        ++openingDialogs;
        // Loading is started here but not stopped here: whoever receives the pointer has to end
        // it, and tests can check dialogLoading for that afterwards.
        dialogLoading.startLoading();
        co_await onSubmit(openingBalance, &dialogLoading);
    }
    QCoro::Task<> showNewShiftDialog(SessionBusinessEntitiesModel desk, QString names,
                                     CashDeskTextCallback onSuccess) override {
        // The dialog is recorded even without a hook, which then stands for a cashier who does not
        // confirm. With a hook its task is awaited, so the caller resumes when the new shift has
        // been dealt with.
        newShiftDialogs.push_back({desk, names});
        if (onNewShift)
            co_await onNewShift(desk, onSuccess);
    }
    void popTop() override { ++pops; }

    std::vector<StartPage> startPages;
    std::function<void()> onStartPage;
    int openingDialogs = 0;
    double openingBalance = 0;
    LoadingState dialogLoading;
    std::vector<std::pair<SessionBusinessEntitiesModel, QString>> newShiftDialogs;
    std::function<QCoro::Task<>(SessionBusinessEntitiesModel, CashDeskTextCallback)> onNewShift;
    int pops = 0;
};
