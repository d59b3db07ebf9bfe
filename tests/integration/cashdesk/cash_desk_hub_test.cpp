/*
 * Checks that closings, openings and transactions announced by a test hub reach the cash-desk
 * store through a real socket connection. The fixture joins the store to fakes for backend,
 * session, printer and navigator, and waits for its subscription. Since an event carries little
 * more than a type and an id, each test prepares the fake backend's answers before it sends, then
 * waits for the store to act. The shared journal counts the calls this caused.
 */
#include "integration/socket/hub_test_support.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/socket/socket_state.h"
#include "support/preferences_fixture.h"
#include "unit/cashdesk/cash_desk_fakes.h"

using namespace hubtest;
using namespace std::chrono_literals;

namespace {

// Branch 3 is the one SetUp puts into the session.
BusinessEntitiesModel entity(std::int64_t id) {
    BusinessEntitiesModel e;
    e.id = id;
    e.branchId = 3;
    e.isActive = true;
    return e;
}

// The ids and the balance are what the tests build on: transactions name session 10, and expected
// amounts start from 100.
SessionModel shiftWithDesk(std::int64_t entityId, std::int64_t opener) {
    SessionBusinessEntitiesModel d;
    d.businessEntityId = entityId;
    d.businessEntity = entity(entityId);
    d.openingUserId = opener;
    d.balanceAtOpening = 100;
    SessionModel s;
    s.id = 10;
    s.sessionBusinessEntities = ImmList<SessionBusinessEntitiesModel>({d});
    return s;
}

// The cash-desk store subscribed through the real socket store to the test hub.
class CashDeskOverHub : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        hub = startHub();
        socket =
            std::make_unique<SocketState>(SocketStateConfig{hub->url(), fixedToken(token), scaledTimings()});
        // User 5 of entity 2 is "this" desk; openDesk() and the events meant for it use the same
        // ids.
        session->user = UserModel{};
        session->user->id = 5;
        session->user->businessEntity = entity(2);
        session->branch = BranchModel{};
        session->branch->id = 3;
        // Recheck and debounce are cut to milliseconds to keep the tests quick, while the 2 s
        // limits stay well above the 150 ms a delayed report takes.
        CashDeskTimings timings;
        timings.closedRecheck = 20ms;
        timings.closedDebounce = 30ms;
        timings.closeDeskLimit = 2s;
        timings.closeShiftLimit = 2s;
        // The subscriber keeps a raw pointer, so the socket store must outlive the cash-desk
        // store. The member order sees to that: store is declared last and destroyed first.
        SocketState* hubStore = socket.get();
        HubSubscriber subscribe = [hubStore](QString method, HubEventHandler handler) {
            return hubStore->safetyCallOnMethod(method, handler);
        };
        store = std::make_unique<CashDeskState>(
            CashDeskServices{backend, session, printer, navigator, subscribe, timings});
        store->initState();
        ASSERT_TRUE(waitUntil([&] {
            // Past the handshake: the hub sends only to such clients.
            return hub->clientCount() == 1 && socket->connection() &&
                   socket->connection()->hasHandlers(QStringLiteral("order_payment_status_changed"));
        }));
    }

    void openDesk() {
        backend->openShift = shiftWithDesk(2, 5);
        ASSERT_EQ(failureOf(store->getSession()), "");
        ASSERT_TRUE(store->isCashDeskOpened());
    }

    void send(SocketEvents event, std::int64_t id) {
        SocketEventDto payload;
        payload.type = SocketEventExtension::event(event);
        payload.id = id;
        hub->broadcast(payload);
    }

    std::unique_ptr<SimHub> hub;
    std::unique_ptr<SocketState> socket;
    std::shared_ptr<CashDeskJournal> journal = std::make_shared<CashDeskJournal>();
    std::shared_ptr<FakeCashDeskBackend> backend = std::make_shared<FakeCashDeskBackend>(journal);
    std::shared_ptr<FakeCashDeskSession> session = std::make_shared<FakeCashDeskSession>();
    std::shared_ptr<FakeCashDeskPrinter> printer = std::make_shared<FakeCashDeskPrinter>(journal);
    std::shared_ptr<FakeCashDeskNavigator> navigator = std::make_shared<FakeCashDeskNavigator>();
    std::unique_ptr<CashDeskState> store;
};

TEST_F(CashDeskOverHub, ShiftOpenedForThisEntityRefreshesTheDesk) {
    // openDesk() is left out on purpose: it calls getSession() itself, while the count below has
    // to come from the event alone.
    backend->openShift = shiftWithDesk(2, 5);
    // Entity 4 is not this desk's; a refresh for it as well would make the count 2.
    send(SocketEvents::SHIFT_OPENED, 4);
    send(SocketEvents::SHIFT_OPENED, 2);
    ASSERT_TRUE(waitUntil([&] { return store->isCashDeskOpened(); }));
    EXPECT_EQ(journal->count("getSession"), 1);
}

TEST_F(CashDeskOverHub, ATransactionEventDeliveredTwiceIsListedOnce) {
    openDesk();
    TransactionModel t;
    t.id = 31;
    t.transactionType = TransactionType::PAY_IN;
    t.amount = 20;
    t.sessionId = 10;
    t.businessEntityId = 2;
    t.paymentMethod = PaymentMethodsModel{1, "Cash", true, true, std::nullopt};
    backend->transactionsById[31] = t;
    send(SocketEvents::TRANSACTION_CREATED, 31);
    send(SocketEvents::TRANSACTION_CREATED, 31);
    // Both deliveries fetch the transaction, so the count of 2 shows that the second one was
    // processed too and not merely late.
    ASSERT_TRUE(waitUntil([&] { return journal->count("getTransaction") == 2; }));
    // Leaves time for a wrong second listing to appear before the size is checked.
    QTest::qWait(50);
    EXPECT_EQ(store->transactions().size(), 1u);
    // 100 at opening plus the 20 paid in; counting the event twice would give 140.
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 120);
}

TEST_F(CashDeskOverHub, ClosingsHereAndElsewhereEndOnTheStartPageWithTheirToast) {
    // As the cases use them, SHIFT_CLOSED ends one desk and SESSION_CLOSED the whole shift. The
    // field here says whether this store asks for the closing or just hears of it.
    struct Case {
        const char* name;
        bool here;
        bool finalReport;
        SocketEvents event;
    };
    const std::vector<Case> cases{
        {"desk closed elsewhere, report off", false, false, SocketEvents::SHIFT_CLOSED},
        {"desk closed elsewhere, report on", false, true, SocketEvents::SHIFT_CLOSED},
        {"shift closed elsewhere, report on", false, true, SocketEvents::SESSION_CLOSED},
        {"desk closed here, report on", true, true, SocketEvents::SHIFT_CLOSED},
        {"shift closed here, report off", true, false, SocketEvents::SESSION_CLOSED},
    };
    for (const auto& c : cases) {
        // All cases share one store and navigator, so a start page left from the round before
        // would satisfy the wait below at once.
        navigator->startPages.clear();
        openDesk();
        store->setFinalPrint(c.finalReport);
        backend->report = FinalReportDto{};
        backend->reportDelay = 150ms;
        if (c.here) {
            // The hub tells of the closing before the close request has its answer.
            backend->onClose = [&] { send(c.event, 2); };
            // The task is kept without being waited for, so the navigator can be checked while the
            // closing is still under way.
            const auto closing = c.event == SocketEvents::SHIFT_CLOSED
                                     ? store->closeCashDeskWithBalance([](const QString&) {}, 100)
                                     : store->closeShift([](const QString&, const QStringList&) {}, 100);
            // The report (150 ms) holds the start page back; without one nothing does.
            if (c.finalReport) {
                // At 100 ms the report is still about 50 ms away, so a start page seen now would
                // have come too early.
                QTest::qWait(100);
                EXPECT_TRUE(navigator->startPages.empty()) << c.name;
            }
        } else {
            send(c.event, 2);
        }
        ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); })) << c.name;
        const auto page = navigator->startPages.back();
        // The two checks together demand exactly one toast, the one that fits the event.
        EXPECT_EQ(page.showCashboxCloseToast, c.event == SocketEvents::SHIFT_CLOSED) << c.name;
        EXPECT_EQ(page.isShowSessionClosedToast, c.event == SocketEvents::SESSION_CLOSED) << c.name;
        if (c.here && c.finalReport)
            EXPECT_EQ(printer->printed.size(), 1u) << c.name << ": printed before the start page";
        printer->printed.clear();
        // The callback refers to this round's case and must not stay set once the round ends.
        backend->onClose = nullptr;
    }
}

} // namespace
