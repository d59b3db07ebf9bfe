/*
 * Runs the cash-desk store against in-memory services: refreshing from the open shift, reacting to
 * hub events, opening a desk, starting a new shift and closing. A closing announced from elsewhere
 * leads to the start page after a debounce, while one made here holds that page back until its
 * report step is done. User 5, entity 2 and shift 10 are the usual ids; records with other ids are
 * there to be told apart from them. Texts are compared as translation keys, since no translator is
 * installed except in the test of opening errors.
 */
#include "store/cashdesk/cash_desk_state.h"
#include "support/preferences_fixture.h"
#include "support/wait_until.h"
#include "unit/cashdesk/cash_desk_fakes.h"
#include "unit/usb_connector/await_task.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QTranslator>

namespace {

using namespace std::chrono_literals;

BusinessEntitiesModel entity(std::int64_t id, bool active = true) {
    BusinessEntitiesModel e;
    e.id = id;
    e.name = "Entity " + std::to_string(id);
    e.branchId = 3;
    e.isActive = active;
    return e;
}

SessionBusinessEntitiesModel desk(std::int64_t entityId, std::int64_t opener, double opening = 100) {
    SessionBusinessEntitiesModel d;
    d.businessEntityId = entityId;
    d.businessEntity = entity(entityId);
    d.openingUserId = opener;
    d.balanceAtOpening = opening;
    return d;
}

SessionModel shift(std::vector<SessionBusinessEntitiesModel> desks, std::int64_t id = 10) {
    SessionModel s;
    s.id = id;
    s.sessionBusinessEntities = ImmList<SessionBusinessEntitiesModel>(std::move(desks));
    return s;
}

// Without a session and an entity the transaction names no desk, which the store accepts as
// belonging to the current one.
TransactionModel cash(std::int64_t id, TransactionType type, double amount,
                      std::optional<std::int64_t> session = std::nullopt,
                      std::optional<std::int64_t> entityId = std::nullopt) {
    TransactionModel t;
    t.id = id;
    t.transactionType = type;
    t.amount = amount;
    t.paymentMethod = PaymentMethodsModel{1, "Cash", true, true, std::nullopt};
    t.sessionId = session;
    t.businessEntityId = entityId;
    return t;
}

Json hubArgs(const char* type, std::int64_t id) {
    // The hub delivers a list whose single element is a string that itself holds JSON, so the
    // store has to parse that string before it can read Type and Id.
    return Json::array({Json{{"Type", type}, {"Id", id}}.dump()});
}

// Fills "{}" so that the argument of a translated error can be seen.
class ErrorTexts : public QTranslator {
public:
    QString translate(const char*, const char* key, const char*, int) const override {
        if (QString::fromUtf8(key) == "errors.you_still_have_active_cashboxes")
            return QStringLiteral("Still open: {}");
        // A null string tells Qt that there is no translation, so the other keys come out
        // unchanged.
        return {};
    }
    // A translator with no loaded file counts as empty in the base class; answering false lets
    // installTranslator() treat this one as a working translator.
    bool isEmpty() const override { return false; }
};

class CashDesk : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        session->user = UserModel{};
        session->user->id = 5;
        session->user->businessEntity = entity(2);
        session->branch = BranchModel{};
        session->branch->id = 3;
        // Short enough for the tests to sit out. Their waits of 60 and 80 ms exceed the recheck
        // and the debounce together, 20 + 30 ms.
        timings.closedRecheck = 20ms;
        timings.closedDebounce = 30ms;
        // Well above the stand-in backend's delays: a busy test machine must not hit them.
        timings.closeDeskLimit = 5000ms;
        // The last test needs this limit to run out, so it must also stay well below the 1200 ms
        // report delay used there.
        timings.closeShiftLimit = 750ms;
    }

    std::unique_ptr<CashDeskState> make() {
        // The store shares these objects with the fixture, so a test can change the fakes' answers
        // after the store is built.
        CashDeskServices services{backend, session, printer, navigator, nullptr, timings};
        return std::make_unique<CashDeskState>(services);
    }
    // A store with this user's open desk in shift 10.
    std::unique_ptr<CashDeskState> openStore() {
        // Replaces openShift, so a test that wants another shift must set it after this call.
        // Transactions set in the backend beforehand are loaded by the refresh.
        backend->openShift = shift({desk(2, 5)});
        auto store = make();
        awaitTask(store->getSession());
        EXPECT_TRUE(store->isCashDeskOpened());
        // Drops the requests of the setup, so that journal checks cover just the step under test.
        journal->calls.clear();
        return store;
    }
    // Waits inside an event loop, so the store's timers fire meanwhile; a plain thread sleep would
    // hold them up.
    static void wait(std::chrono::milliseconds d) { QCoro::waitFor(QCoro::sleepFor(d)); }

    // Must stay above backend and printer: members are initialised in the order of declaration,
    // and both take this pointer.
    std::shared_ptr<CashDeskJournal> journal = std::make_shared<CashDeskJournal>();
    std::shared_ptr<FakeCashDeskBackend> backend = std::make_shared<FakeCashDeskBackend>(journal);
    std::shared_ptr<FakeCashDeskSession> session = std::make_shared<FakeCashDeskSession>();
    std::shared_ptr<FakeCashDeskPrinter> printer = std::make_shared<FakeCashDeskPrinter>(journal);
    std::shared_ptr<FakeCashDeskNavigator> navigator = std::make_shared<FakeCashDeskNavigator>();
    CashDeskTimings timings;
};

TEST_F(CashDesk, RefreshFindsTheDeskAndItsTransactionsAndSums) {
    // The own desk comes last, behind one of another entity and one of another user, so taking the
    // first record or checking a single id would fail.
    backend->openShift = shift({desk(3, 5), desk(2, 6), desk(2, 5, 150)});
    backend->deskTransactions = {cash(1, TransactionType::Sales, 50), cash(2, TransactionType::SafeDrop, 40)};
    auto store = make();
    awaitTask(store->getSession());
    ASSERT_TRUE(store->sessionBusinessEntity());
    EXPECT_EQ(store->sessionBusinessEntity()->openingUserId, 5);
    EXPECT_EQ(store->sessionBusinessEntity()->businessEntityId, 2);
    EXPECT_TRUE(store->isCashDeskOpened());
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"getSession", "getAllTransaction"}));
    // The opening balance of 150 plus the sale of 50 minus the safe drop of 40 is 160.
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 150 + 50 - 40);

    // No open shift: the record goes, the open flag stays as it was.
    backend->openShift.reset();
    awaitTask(store->getSession());
    EXPECT_FALSE(store->sessionBusinessEntity());
    EXPECT_TRUE(store->isCashDeskOpened());
    EXPECT_TRUE(navigator->startPages.empty());
}

// The shift is still open, so the start page says the desk closed, not the shift.
TEST_F(CashDesk, RefreshAfterTheDeskWasClosedElsewhereEndsOnTheStartPage) {
    auto store = openStore();
    auto closed = desk(2, 5);
    closed.closingUserId = 7;
    closed.closed = DateTime::now();
    // The same desk comes back as closed while the store still counts it as open, which is what
    // makes this refresh a closing from elsewhere.
    backend->openShift = shift({closed});
    awaitTask(store->getSession());
    EXPECT_FALSE(store->isCashDeskOpened());
    EXPECT_FALSE(store->sessionBusinessEntity());
    EXPECT_TRUE(navigator->startPages.empty()); // debounced
    wait(80ms);
    ASSERT_EQ(navigator->startPages.size(), 1u);
    EXPECT_TRUE(navigator->startPages[0].showCashboxCloseToast);
    EXPECT_FALSE(navigator->startPages[0].isShowSessionClosedToast);
}

TEST_F(CashDesk, ShiftOpenedRefreshesOnlyForTheActiveOwnEntity) {
    backend->openShift = shift({desk(2, 5)});
    auto store = make();
    // Entity 3 is not the user's, and after that the user's own entity 2 is inactive; neither may
    // cause a request. The third event, with the entity active again, does.
    awaitTask(store->onEvent(hubArgs("shift_opened", 3)));
    EXPECT_EQ(journal->count("getSession"), 0);
    session->user->businessEntity = entity(2, false);
    awaitTask(store->onEvent(hubArgs("shift_opened", 2)));
    EXPECT_EQ(journal->count("getSession"), 0);
    session->user->businessEntity = entity(2);
    awaitTask(store->onEvent(hubArgs("shift_opened", 2)));
    EXPECT_EQ(journal->count("getSession"), 1);
    EXPECT_TRUE(store->isCashDeskOpened());
}

TEST_F(CashDesk, MalformedOrUnknownEventsChangeNothing) {
    auto store = openStore();
    // An empty list and a null argument are passed over silently, while text that is not JSON and
    // an unknown type throw to the caller. In none of the four cases may the open flag change or a
    // request go out.
    awaitTask(store->onEvent(Json::array()));
    awaitTask(store->onEvent(Json::array({nullptr})));
    EXPECT_ANY_THROW(awaitTask(store->onEvent(Json::array({"not json"}))));
    EXPECT_ANY_THROW(awaitTask(store->onEvent(hubArgs("no_such_event", 2))));
    EXPECT_TRUE(store->isCashDeskOpened());
    EXPECT_TRUE(journal->calls.empty());
}

TEST_F(CashDesk, ClosedEventsForThisEntityLeadToTheStartPageWithTheirToast) {
    auto store = openStore();
    // Another entity's closing must not move this desk to the start page, even after the debounce
    // has passed.
    awaitTask(store->onEvent(hubArgs("shift_closed", 3)));
    wait(60ms);
    EXPECT_TRUE(navigator->startPages.empty());

    awaitTask(store->onEvent(hubArgs("shift_closed", 2)));
    wait(60ms);
    ASSERT_EQ(navigator->startPages.size(), 1u);
    EXPECT_TRUE(navigator->startPages[0].showCashboxCloseToast);
    EXPECT_FALSE(navigator->startPages[0].isShowSessionClosedToast);

    // Two within the debounce: one start page, with the later one's toast.
    awaitTask(store->onEvent(hubArgs("shift_closed", 2)));
    awaitTask(store->onEvent(hubArgs("session_closed", 2)));
    wait(80ms);
    // Two and not three pages: the first stems from the event above, the second from the pair. Its
    // toast is that of session_closed, the later event.
    ASSERT_EQ(navigator->startPages.size(), 2u);
    EXPECT_TRUE(navigator->startPages[1].isShowSessionClosedToast);
}

TEST_F(CashDesk, AClosingElsewhereIsNotHeldUpByTheFinalReportSetting) {
    auto store = openStore();
    // The setting alone must not hold the page back. The closing was not started here, so no
    // report step will run whose end could release it.
    store->setFinalPrint(true);
    awaitTask(store->onEvent(hubArgs("shift_closed", 2)));
    wait(80ms);
    EXPECT_EQ(navigator->startPages.size(), 1u);
}

TEST_F(CashDesk, AClosingHereWaitsForItsReportBeforeTheStartPage) {
    auto store = openStore();
    store->setFinalPrint(true);
    backend->report = FinalReportDto{};
    // Longer than the 30 ms debounce, so a start page that did not wait for the report would land
    // in the journal ahead of printFinalReport.
    backend->reportDelay = 100ms;
    navigator->onStartPage = [&] { journal->calls.push_back("startPage"); };
    // The hub announces the closing before the close request is answered.
    backend->onClose = [&] { store->onEvent(hubArgs("shift_closed", 2)); };
    std::vector<QString> errors;
    auto closing = store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 80);
    // A QCoro task starts running when called, so loading must already show before the task is
    // awaited. The closing is then suspended in the report delay.
    EXPECT_TRUE(store->loadingState()->isLoading());
    awaitTask(std::move(closing));
    // The closing task may end before the start page is shown, so the page is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); }));
    // The order of the journal, not a clock, shows the start page came after the report.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"closeSession", "fetchFinalReport", "openDrawer",
                                                        "printFinalReport", "startPage"}));
    ASSERT_EQ(navigator->startPages.size(), 1u);
    EXPECT_TRUE(navigator->startPages[0].showCashboxCloseToast);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(store->loadingState()->isLoading());
    // A finished closing switches the print flag in the store off, but the stored preference stays
    // on.
    EXPECT_FALSE(store->isPrintFinalReport());
    EXPECT_TRUE(StorageUtils::isPrintFinalReport());
}

TEST_F(CashDesk, TransactionEventsAreListedOnceAndOnlyForThisDesk) {
    auto store = openStore();
    // Transaction 1 names this desk, 2 another shift, 3 another entity, and 4 names neither and is
    // accepted. Id 1 is announced twice and must be listed once.
    backend->transactionsById[1] = cash(1, TransactionType::PAY_IN, 20, 10, 2);
    backend->transactionsById[2] = cash(2, TransactionType::PAY_IN, 30, 11, 2);
    backend->transactionsById[3] = cash(3, TransactionType::PAY_IN, 40, 10, 9);
    backend->transactionsById[4] = cash(4, TransactionType::PAY_IN, 5);
    for (int id : {1, 1, 2, 3, 4})
        awaitTask(store->onEvent(hubArgs("transaction_created", id)));
    ASSERT_EQ(store->transactions().size(), 2u);
    EXPECT_EQ(store->transactions()[0].id, 1);
    EXPECT_EQ(store->transactions()[1].id, 4);
    // 100 at opening plus 20 and 5; a second entry for id 1 would make it 145.
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 100 + 20 + 5);
}

TEST_F(CashDesk, RefundsAndPaidOrdersMergeTheOrdersTransactionsById) {
    backend->deskTransactions = {cash(1, TransactionType::Sales, 50), cash(2, TransactionType::Sales, 10)};
    auto store = openStore();
    awaitTask(store->getTransactions());
    // Id 2 comes back with a new amount and id 3 is new, so the list grows from two to three and
    // the amount of id 2 changes from 10 to 12.
    backend->orderTransactions[77] = {cash(2, TransactionType::Sales, 12),
                                      cash(3, TransactionType::Refunded, 12)};
    awaitTask(store->onEvent(hubArgs("order_refunded", 77)));
    ASSERT_EQ(store->transactions().size(), 3u);
    EXPECT_EQ(store->transactions()[1].amount, 12);
    EXPECT_EQ(store->transactions()[2].id, 3);

    OrderPostDto order;
    order.id = 77;
    order.paymentStatus = PaymentStatus::UnPaid;
    journal->calls.clear();
    // An unpaid order has nothing to merge, so not even a request may go out.
    awaitTask(store->callTransactionUpdate(order));
    EXPECT_TRUE(journal->calls.empty());
    order.paymentStatus = PaymentStatus::Paid;
    awaitTask(store->callTransactionUpdate(order));
    EXPECT_EQ(journal->count("getByOrderTransactions"), 1);
    // The paid order brings the same two ids again, which replace their entries instead of adding
    // to the list.
    EXPECT_EQ(store->transactions().size(), 3u);
}

TEST_F(CashDesk, RemoveLocalSessionForgetsEverything) {
    backend->deskTransactions = {cash(1, TransactionType::Sales, 50)};
    auto store = openStore();
    awaitTask(store->getTransactions());
    store->removeLocalSession();
    EXPECT_FALSE(store->session());
    EXPECT_FALSE(store->sessionBusinessEntity());
    EXPECT_TRUE(store->transactions().empty());
    EXPECT_FALSE(store->isCashDeskOpened());
    // The opening balance of 100 goes together with the desk; the sum does not fall back to it.
    EXPECT_EQ(store->expectedAmount(), 0);
}

TEST_F(CashDesk, OpeningKicksTheDrawerOnceTheDeskIsOpenAndMatchesTheDeskByEntity) {
    // The answered record is this entity's but another user's: still taken.
    backend->openedShift = shift({desk(3, 5), desk(2, 8, 55)});
    navigator->openingBalance = 55;
    auto store = make();
    std::vector<QString> ok, errors;
    awaitTask(store->onOpenCashDesk([&](const QString& e) { errors.push_back(e); },
                                    [&](const QString& s) { ok.push_back(s); }));
    // The drawer opens after the backend has accepted the desk, so a refused opening leaves it
    // shut.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"createBusinessEntity", "openDrawer"}));
    EXPECT_EQ(ok, (std::vector<QString>{"cashdesk.cashdeskOpened"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(navigator->pops, 1);
    ASSERT_TRUE(store->sessionBusinessEntity());
    EXPECT_EQ(store->sessionBusinessEntity()->openingUserId, 8);
    EXPECT_TRUE(store->isCashDeskOpened());
    ASSERT_EQ(backend->sentDesks.size(), 1u);
    // The request carries the balance typed in the dialog and the user's entity; the 55 in the
    // answer is a separate record.
    EXPECT_EQ(backend->sentDesks[0].balanceAtOpening, 55);
    EXPECT_EQ(backend->sentDesks[0].businessEntity->id, 2);
}

TEST_F(CashDesk, OpeningErrors) {
    struct Case {
        const char* name;
        std::optional<Json> body;
        QString shown;
    };
    ErrorTexts texts;
    // Installed for the whole application, so it must be removed again before other tests compare
    // plain keys.
    QCoreApplication::installTranslator(&texts);
    // The message gets the prefix "errors."; a missing body, a body without a message and one that
    // is no object all end as "errors.null". The name fills the placeholder when it is there,
    // otherwise the braces stay in the text.
    const std::vector<Case> cases{
        {"other message", Json{{"message", "closed_branch"}}, "errors.closed_branch"},
        {"no answer", std::nullopt, "errors.null"},
        {"no message", Json{{"name", "x"}}, "errors.null"},
        {"not an object", Json("oops"), "errors.null"},
        {"active cashboxes", Json{{"message", "you_still_have_active_cashboxes"}, {"name", "Bar"}},
         "Still open: Bar"},
        {"active cashboxes, no name", Json{{"message", "you_still_have_active_cashboxes"}}, "Still open: {}"},
    };
    for (const auto& c : cases) {
        backend->openingRefusal = CashDeskRequestError("refused", c.body, c.body ? 400 : 0);
        auto store = make();
        std::vector<QString> errors;
        // The null pointer is the dialog's loading state: a desk can also be opened without a
        // dialog to report to.
        awaitTask(store->openNewCashDesk(
            nullptr, [&](const QString& e) { errors.push_back(e); }, [](const QString&) {}, 10));
        EXPECT_EQ(errors, (std::vector<QString>{c.shown})) << c.name;
        EXPECT_FALSE(store->isCashDeskOpened()) << c.name;
    }
    QCoreApplication::removeTranslator(&texts);

    journal->calls.clear();
    // An inactive entity is turned down before any request. The refusal from the last case is
    // still set, so a request that did go out would show a different error.
    session->user->businessEntity = entity(2, false);
    std::vector<QString> errors;
    awaitTask(make()->openNewCashDesk(
        nullptr, [&](const QString& e) { errors.push_back(e); }, [](const QString&) {}, 10));
    EXPECT_EQ(errors, (std::vector<QString>{"errors.cashdeskInactive"}));
    EXPECT_TRUE(journal->calls.empty());
}

TEST_F(CashDesk, AFailedOpeningKeepsItsDialogAndSaysWhy) {
    const std::vector<std::pair<CashDeskRequestError, QString>> cases{
        {CashDeskRequestError("refused", Json{{"message", "closed_branch"}}, 400), "errors.closed_branch"},
        {CashDeskRequestError("no answer", std::nullopt, 0), "errors.null"}};
    for (const auto& [refusal, shown] : cases) {
        backend->openingRefusal = refusal;
        // The navigator is shared by both rounds, so its counter starts afresh in each. Zero pops
        // means that the dialog stays for another try.
        navigator->pops = 0;
        auto store = make();
        std::vector<QString> errors;
        awaitTask(
            store->onOpenCashDesk([&](const QString& e) { errors.push_back(e); }, [](const QString&) {}));
        EXPECT_EQ(errors, (std::vector<QString>{shown}));
        EXPECT_EQ(navigator->pops, 0) << shown.toStdString();
    }
}

TEST_F(CashDesk, StartNewShiftOpensTheConfirmationWhoseOpenStartsTheShift) {
    // This refusal is a question rather than an error: the store asks whether to start a new shift
    // and passes on the names from the body.
    backend->openingRefusal =
        CashDeskRequestError("refused", Json{{"message", "start_new_shift"}, {"name", "Bar, Kitchen"}}, 400);
    // Shift 10 is the one still open, which the store fetches to put into the second request;
    // shift 11 is the answer to that request.
    backend->openShift = shift({}, 10);
    backend->openedShift = shift({desk(2, 5, 30)}, 11);
    navigator->openingBalance = 30;
    auto store = make();
    QPointer<CashDeskState> guard(store.get());
    // Plays the cashier who confirms. The new shift is created while the dialog is awaited, so the
    // single awaitTask below covers the whole chain from the first request to the drawer.
    navigator->onNewShift = [guard](SessionBusinessEntitiesModel d, CashDeskTextCallback onSuccess) {
        return guard->createNewShift(onSuccess, d);
    };
    std::vector<QString> ok;
    awaitTask(store->onOpenCashDesk([](const QString&) {}, [&](const QString& s) { ok.push_back(s); }));
    // The opening dialog must stop loading although its request was refused, because the question
    // takes over from there.
    EXPECT_FALSE(navigator->dialogLoading.isLoading());
    ASSERT_EQ(navigator->newShiftDialogs.size(), 1u);
    EXPECT_EQ(navigator->newShiftDialogs[0].second, "Bar, Kitchen");
    EXPECT_EQ(navigator->newShiftDialogs[0].first.balanceAtOpening, 30);
    // Once, after the new shift's desk is open: not before the question is answered as well.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"createBusinessEntity", "getSession",
                                                        "createShiftEntity", "openDrawer"}));
    ASSERT_EQ(backend->sentDesks.size(), 2u);
    // The second body names the old shift, 10, while the store ends up holding the new one, 11.
    ASSERT_TRUE(backend->sentDesks[1].session);
    EXPECT_EQ(backend->sentDesks[1].session->id, 10);
    EXPECT_EQ(store->session()->id, 11);
    EXPECT_TRUE(store->isCashDeskOpened());
    EXPECT_EQ(ok, (std::vector<QString>{"cashdesk.cashdeskOpened"}));
    EXPECT_EQ(navigator->pops, 1);
}

TEST_F(CashDesk, ClosingBodiesAndRefusals) {
    auto store = openStore();
    std::vector<QString> errors;
    awaitTask(store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 123.5));
    ASSERT_EQ(backend->sentDesks.size(), 1u);
    EXPECT_EQ(backend->sentDesks[0].balanceAtClosing, 123.5);
    EXPECT_EQ(backend->sentDesks[0].session->id, 10);
    EXPECT_EQ(backend->sentDesks[0].toJsonClose()["SessionBusinessEntity"]["BalanceAtClosing"], 123.5);
    // Final printing is off, so no report is fetched and the drawer opens right after the closing.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"closeSession", "openDrawer"}));

    // A desk refusal comes as a bare string, which becomes the key after the prefix "errors.". The
    // store still holds its desk after the first closing, so this request reaches the backend.
    backend->closingRefusal = CashDeskRequestError("refused", Json("cashdesk_has_orders"), 400);
    awaitTask(store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 1));
    EXPECT_EQ(errors, (std::vector<QString>{"errors.cashdesk_has_orders"}));

    // A shift refusal is an object instead: item1 is the message key and item2 the list of names
    // handed to the callback.
    backend->closingRefusal = CashDeskRequestError(
        "refused", Json{{"item1", "you_still_have_active_cashboxes"}, {"item2", {"A", "B"}}}, 400);
    QString key;
    QStringList names;
    awaitTask(store->closeShift(
        [&](const QString& k, const QStringList& n) {
            key = k;
            names = n;
        },
        40));
    EXPECT_EQ(key, "errors.you_still_have_active_cashboxes");
    EXPECT_EQ(names, (QStringList{"A", "B"}));
    EXPECT_EQ(backend->sentDesks.back().balanceAtClosing, 40);

    // No answer at all, or a shift refusal that is no error object, is not shown: it reaches the caller.
    backend->closingRefusal = CashDeskRequestError("no answer", std::nullopt, 0);
    EXPECT_THROW(awaitTask(store->closeCashDeskWithBalance([](const QString&) {}, 1)), CashDeskRequestError);
    backend->closingRefusal = CashDeskRequestError("refused", Json("text"), 400);
    EXPECT_THROW(awaitTask(store->closeShift([](const QString&, const QStringList&) {}, 1)),
                 CashDeskRequestError);
    // A closing that throws must still end loading and clear the pending mark; if the mark stayed,
    // a later closing from elsewhere would keep waiting for a report step that is long over.
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_FALSE(store->isOwnClosingPending());
}

TEST_F(CashDesk, ClosingWithoutADeskSaysSoInsteadOfFailing) {
    // A refresh with the shift and then one without it leaves the store open but with no desk
    // record, the state in which both closings must report an error and send nothing.
    backend->openShift = shift({desk(2, 5)});
    auto store = make();
    awaitTask(store->getSession());
    backend->openShift.reset();
    awaitTask(store->getSession());
    ASSERT_TRUE(store->isCashDeskOpened());
    journal->calls.clear();
    std::vector<QString> errors;
    awaitTask(store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 1));
    awaitTask(store->closeShift([&](const QString& k, const QStringList&) { errors.push_back(k); }, 1));
    EXPECT_EQ(errors, (std::vector<QString>{"errors.unexpectedError", "errors.unexpectedError"}));
    EXPECT_TRUE(journal->calls.empty());
}

TEST_F(CashDesk, TheReportStepPrintsWhatCameAndIsBoundedButNotCancelled) {
    auto store = openStore();
    // Switched on but no report object: the drawer only.
    store->setFinalPrint(true);
    // The report is asked for and comes back empty, so nothing is printed, yet the drawer still
    // opens and the print flag is cleared as after a printed one.
    awaitTask(store->closeShift([](const QString&, const QStringList&) {}, 1));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"closeShift", "fetchFinalReport", "openDrawer"}));
    EXPECT_TRUE(printer->printed.empty());
    EXPECT_FALSE(store->isPrintFinalReport());

    // Longer than the limit: the closing ends with a time-out, the report still prints afterwards.
    journal->calls.clear();
    // The first closing switched the flag off, so it has to be set again for a report to be
    // requested.
    store->setFinalPrint(true);
    backend->report = FinalReportDto{};
    // 1200 ms against a limit of 750 ms: the closing gives up about 450 ms before the report
    // arrives.
    backend->reportDelay = 1200ms;
    EXPECT_THROW(awaitTask(store->closeShift([](const QString&, const QStringList&) {}, 1)),
                 std::runtime_error);
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_FALSE(store->isPrintFinalReport());
    // The time-out ends the pending state by itself, without waiting for the late report.
    EXPECT_FALSE(store->isOwnClosingPending());
    EXPECT_TRUE(printer->printed.empty());
    // The fetch was not cancelled along with the closing, so its report is printed as soon as it
    // arrives.
    EXPECT_TRUE(waitUntil([&] { return printer->printed.size() == 1u; }));
    EXPECT_TRUE(StorageUtils::isPrintFinalReport());
}

} // namespace
