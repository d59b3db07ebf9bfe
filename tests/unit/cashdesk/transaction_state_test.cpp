#include "store/cashdesk/cash_desk_state.h"
#include "store/transaction/transaction_state.h"
#include "support/preferences_fixture.h"
#include "unit/cashdesk/cash_desk_fakes.h"
#include "unit/usb_connector/await_task.h"

#include <QSignalSpy>

namespace {

PaymentMethodsModel method(std::int64_t id, const char* name) {
    return PaymentMethodsModel{id, name, true, true, 3};
}

ExpenseModel category(std::int64_t id, TransactionType type, std::optional<std::int64_t> parent) {
    return ExpenseModel{id, "Category " + std::to_string(id), type, parent};
}

class Operations : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        session->user = UserModel{};
        session->user->id = 5;
        session->user->businessEntity = BusinessEntitiesModel{};
        session->user->businessEntity->id = 2;
        session->branch = BranchModel{};
        session->branch->id = 3;
        session->branch->paymentMethods =
            ImmList<PaymentMethodsModel>({method(11, "Card"), method(12, "Bonus"), method(13, "Cash")});
        SessionBusinessEntitiesModel d;
        d.businessEntityId = 2;
        d.openingUserId = 5;
        SessionModel s;
        s.id = 10;
        s.sessionBusinessEntities = ImmList<SessionBusinessEntitiesModel>({d});
        backend->openShift = s;
        cashDesk = std::make_unique<CashDeskState>(
            CashDeskServices{backend, session, printer, nullptr, nullptr, {}});
        awaitTask(cashDesk->getSession());
        journal->calls.clear();
        store = std::make_unique<TransactionState>(backend, session, printer, cashDesk.get());
    }

    std::shared_ptr<CashDeskJournal> journal = std::make_shared<CashDeskJournal>();
    std::shared_ptr<FakeCashDeskBackend> backend = std::make_shared<FakeCashDeskBackend>(journal);
    std::shared_ptr<FakeCashDeskSession> session = std::make_shared<FakeCashDeskSession>();
    std::shared_ptr<FakeCashDeskPrinter> printer = std::make_shared<FakeCashDeskPrinter>(journal);
    std::unique_ptr<CashDeskState> cashDesk;
    std::unique_ptr<TransactionState> store;
};

TEST_F(Operations, ValidationOfAmountNoteAndPaymentMethod) {
    EXPECT_EQ(store->selectedTransactionType(), TransactionType::PAY_IN);
    EXPECT_FALSE(store->canCreate());
    store->setAmountText("12");
    EXPECT_FALSE(store->canCreate());
    store->selectPaymentMethod("Bonus"); // not offered at the cash desk
    EXPECT_FALSE(store->paymentMethodsModel());
    store->selectPaymentMethod("Cash");
    EXPECT_TRUE(store->canCreate());
    store->setDescriptionText(QString(511, QLatin1Char('x')));
    EXPECT_TRUE(store->canCreate());
    store->setDescriptionText(QString(512, QLatin1Char('x')));
    EXPECT_EQ(store->descriptionErrorText(), QStringLiteral("Note is too long"));
    EXPECT_FALSE(store->canCreate());
    store->setDescriptionText("short");
    EXPECT_TRUE(store->canCreate());

    // Another type empties the form; a safe drop needs no payment method.
    store->selectTransactionType("SafeDrop");
    EXPECT_TRUE(store->amountText().isEmpty());
    EXPECT_FALSE(store->paymentMethodsModel());
    EXPECT_FALSE(store->canCreate());
    store->setAmountText("5");
    EXPECT_TRUE(store->canCreate());
    store->selectTransactionType("SafeDrop");
    EXPECT_EQ(store->amountText(), "5");
    store->selectTransactionType("PAY_OUT");
    store->setAmountText("5");
    EXPECT_FALSE(store->canCreate());
}

TEST_F(Operations, CategoriesKeepOnlyChildrenOfPayInAndPayOut) {
    backend->categories = {category(1, TransactionType::PAY_IN, std::nullopt),
                           category(2, TransactionType::PAY_IN, 1), category(3, TransactionType::PAY_OUT, 1),
                           category(4, TransactionType::SafeDrop, 1),
                           ExpenseModel{5, "untyped", std::nullopt, 1}};
    awaitTask(store->getTransactionType());
    ASSERT_EQ(store->incomeCategory().size(), 1u);
    EXPECT_EQ(store->incomeCategory()[0].id, 2);
    ASSERT_EQ(store->expenseCategory().size(), 1u);
    EXPECT_EQ(store->expenseCategory()[0].id, 3);
}

TEST_F(Operations, PagesAreRequestedAtOffsetsOfTwenty) {
    for (int i = 0; i < 45; ++i) {
        TransactionModel t;
        t.id = i;
        backend->listed.push_back(t);
    }
    awaitTask(store->getTransaction());
    awaitTask(store->getTransaction());
    EXPECT_TRUE(store->hasNextPage());
    awaitTask(store->getTransaction());
    EXPECT_FALSE(store->hasNextPage());
    ASSERT_EQ(backend->pageRequests.size(), 3u);
    EXPECT_EQ(backend->pageRequests[1].offset, 20);
    EXPECT_EQ(backend->pageRequests[2].offset, 40);
    EXPECT_EQ(backend->pageRequests[2].limit, 20);
    EXPECT_EQ(store->transactions().size(), 45u);
    EXPECT_EQ(store->meta().itemsCount, 45);
}

TEST_F(Operations, TheCreateBodyAndTheDrawerRule) {
    LoadingState page;
    store->selectTransactionType("PAY_OUT");
    store->setAmountText("7.5");
    store->selectPaymentMethod("Card");
    awaitTask(store->confirm(&page));
    ASSERT_EQ(backend->created.size(), 1u);
    const Json body = recordToJson(backend->created[0]);
    EXPECT_EQ(body, (Json{{"branchId", 3},
                          {"transactionType", "PAY_OUT"},
                          {"amount", 7.5},
                          {"paymentMethodId", 11},
                          {"description", ""},
                          {"sessionId", 10},
                          {"businessEntityId", 2},
                          {"platformType", "Pos"}}));
    EXPECT_EQ(journal->count("openDrawer"), 0);
    EXPECT_EQ(store->transactions().front().id, 901);
    EXPECT_EQ(store->meta().itemsCount, 1);
    EXPECT_TRUE(store->amountText().isEmpty());
    EXPECT_EQ(store->selectedTransactionType(), TransactionType::PAY_OUT);

    store->setAmountText("3");
    store->selectPaymentMethod("Cash");
    store->setSelectedCategory(category(2, TransactionType::PAY_OUT, 1));
    awaitTask(store->confirm(&page));
    EXPECT_EQ(backend->created[1].expenseCategoryId, 2);
    EXPECT_EQ(journal->count("openDrawer"), 1);

    // A safe drop goes on the branch's "Cash" method and always opens the drawer.
    store->selectTransactionType("SafeDrop");
    store->setAmountText("0.");
    awaitTask(store->confirm(&page));
    EXPECT_EQ(backend->created[2].paymentMethodId, 13);
    EXPECT_EQ(backend->created[2].amount, 0.0);
    EXPECT_EQ(journal->count("openDrawer"), 2);
    EXPECT_FALSE(page.isLoading());
}

TEST_F(Operations, ARefusedBookingKeepsTheFormAndReloadsTheList) {
    QSignalSpy failures(store.get(), &TransactionState::operationFailed);
    LoadingState page;
    backend->creationRefusal = CashDeskRequestError("302 Found", Json(), 302);
    TransactionModel listed;
    listed.id = 1;
    backend->listed = {listed};
    store->setAmountText("9");
    store->selectPaymentMethod("Cash");
    awaitTask(store->confirm(&page));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(store->amountText(), "9");
    ASSERT_TRUE(store->paymentMethodsModel());
    EXPECT_EQ(journal->count("openDrawer"), 0);
    EXPECT_EQ(journal->count("getTransactions"), 1);
    EXPECT_EQ(backend->pageRequests.back().offset, 0);
    EXPECT_EQ(store->transactions().size(), 1u);
    EXPECT_FALSE(page.isLoading());
}

TEST_F(Operations, AfterAnUnknownOutcomeNothingIsBookedAgainUntilTheListHasShownIt) {
    QSignalSpy failures(store.get(), &TransactionState::operationFailed);
    LoadingState page;
    // The request timed out after it was sent, and the list cannot be read either.
    backend->creationRefusal = CashDeskRequestError("Operation canceled", Json(), 0);
    backend->listRefusal = CashDeskRequestError("Operation canceled", Json(), 0);
    store->setAmountText("9");
    store->selectPaymentMethod("Cash");
    awaitTask(store->confirm(&page));
    ASSERT_EQ(backend->created.size(), 1u);
    EXPECT_EQ(store->amountText(), "9") << "the form keeps what it would send";

    // The server answers again: the next tap shows the list, not a second pay-in.
    backend->creationRefusal.reset();
    awaitTask(store->confirm(&page));
    EXPECT_EQ(backend->created.size(), 1u) << "no booking while the list has not been shown";
    EXPECT_EQ(failures.size(), 2) << "the failed reload is said";
    backend->listRefusal.reset();
    TransactionModel booked;
    booked.id = 1;
    backend->listed = {booked};
    awaitTask(store->confirm(&page));
    EXPECT_EQ(backend->created.size(), 1u);
    EXPECT_EQ(store->transactions().size(), 1u) << "the cashier sees the earlier booking";
    awaitTask(store->confirm(&page));
    EXPECT_EQ(backend->created.size(), 2u) << "a deliberate second tap books";
    EXPECT_FALSE(page.isLoading());
}

TEST_F(Operations, WithoutAnOpenSessionNothingIsSent) {
    QSignalSpy failures(store.get(), &TransactionState::operationFailed);
    cashDesk->removeLocalSession();
    store->setAmountText("9");
    store->selectPaymentMethod("Cash");
    EXPECT_FALSE(awaitTask(store->createTransaction()));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0][0].toString(), "errors.unexpectedError");
    EXPECT_TRUE(backend->created.empty());
}

} // namespace
