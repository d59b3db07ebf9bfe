/*
 * Puts a CashDeskState on top of fakes and gives Qt Quick tests the means to steer and inspect it.
 * A test calls reset first: it creates the fakes, the user, the branch and the store, which most
 * other methods reach through. Setup methods write into the fake backend, and openDesk or refresh
 * then makes the store ask for its session again. The services share the same fake objects, so
 * changes made after reset still reach the store. Methods such as calls, sentBalances and
 * startPages read back what the fakes recorded.
 */
#pragma once

// The cash desk as the shift screens see it in Qt Quick tests: a store over in-memory fakes,
// registered where the screens look for it, with a signed-in user and a branch.
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "store/cashdesk/cash_desk_state.h"
#include "unit/cashdesk/cash_desk_fakes.h"
#include "utils/storage_utils.h"
#include "widget/cashdesk_dialogs/cash_desk_dialogs.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVariantList>

// Books created operations on the desk, as the server does, so a refresh shows them.
class BookingBackend : public FakeCashDeskBackend {
public:
    using FakeCashDeskBackend::FakeCashDeskBackend;
    // The fake's own handling runs first; if it throws, nothing is added to the desk. The booked
    // payment method id is then looked up in methods to fill in the whole record, so id 2 becomes
    // the "Cash" entry set up by reset. An id without a match leaves the payment method as the
    // fake returned it.
    QCoro::Task<TransactionModel> createTransaction(TransactionModel t) override {
        auto booked = co_await FakeCashDeskBackend::createTransaction(t);
        for (const auto& m : methods)
            if (booked.paymentMethodId == m.id)
                booked.paymentMethod = m;
        deskTransactions.push_back(booked);
        co_return booked;
    }
    std::vector<PaymentMethodsModel> methods;
};

// The application's dialogs, but the start page after a closing is only recorded: the tests
// keep their stores.
class RecordingNavigator : public CashDeskNavigator {
public:
    // The cashbox flag wins: with both true, "cashboxClosed" is recorded. A call with neither
    // still adds "none", so the list has one entry per call.
    void showStartAfterClosing(bool cashbox, bool session) override {
        startPages << (cashbox   ? QStringLiteral("cashboxClosed")
                       : session ? QStringLiteral("sessionClosed")
                                 : QStringLiteral("none"));
    }
    QCoro::Task<> showOpeningDialog(CashDeskOpeningSubmit onSubmit) override {
        return dialogs()->showOpeningDialog(std::move(onSubmit));
    }
    QCoro::Task<> showNewShiftDialog(SessionBusinessEntitiesModel desk, QString names,
                                     CashDeskTextCallback onSuccess) override {
        return dialogs()->showNewShiftDialog(std::move(desk), std::move(names), std::move(onSuccess));
    }
    void popTop() override { dialogs()->popTop(); }
    QStringList startPages;

private:
    static CashDeskDialogs* dialogs() { return CashDeskDialogs::instance(); }
};

class CashDeskTestSupport : public QObject {
    Q_OBJECT
public:
    // A fresh store for a user holding these permission codes; finance figures shown or hidden.
    Q_INVOKABLE void reset(const QStringList& permissions, bool showFinanceInfo = true) {
        // Every test starts from a device that types amounts and prints no report.
        StorageUtils::setCurrencyInputMode(true);
        StorageUtils::setPrintFinalReport(false);
        // The backend and the printer get the same journal, so whatever both write there ends up
        // in one list, in the order it happened.
        journal = std::make_shared<CashDeskJournal>();
        backend = std::make_shared<BookingBackend>(journal);
        navigator = std::make_shared<RecordingNavigator>();
        session = std::make_shared<FakeCashDeskSession>();
        printer = std::make_shared<FakeCashDeskPrinter>(journal);

        // The ids are repeated further down: shift() puts entity 2 and opening user 5 into its
        // desk, and hubEvent sends Id 2. Change them together.
        BusinessEntitiesModel entity;
        entity.id = 2;
        entity.name = "Bistro OÜ";
        entity.isActive = true;
        UserModel user;
        user.id = 5;
        user.firstName = "Mari";
        user.lastName = "Tamm";
        user.businessEntity = entity;
        std::vector<PermissionModel> granted;
        std::int64_t id = 1;
        // Each string has to be a PermissionType name, as the result of the lookup is dereferenced
        // directly.
        for (const auto& p : permissions)
            granted.push_back(PermissionModel{id++, *enumFromName<PermissionType>(p.toStdString()), "pos"});
        user.permissions = ImmList<PermissionModel>(granted);
        session->user = user;

        BranchModel branch;
        branch.id = 7;
        branch.name = "Old Town";
        // addDeskTransaction finds these by name and createTransaction by id, so both should stay
        // unique; with a repeated one the last match would win.
        branch.paymentMethods = ImmList<PaymentMethodsModel>({{1, "Card", true, true, 7},
                                                              {2, "Cash", true, false, 7},
                                                              {3, "Bonus", true, true, 7},
                                                              {4, "Online", false, true, 7}});
        branch.account = AccountDto{showFinanceInfo};
        session->branch = branch;
        backend->methods = branch.paymentMethods.toVector();

        CashDeskServices services;
        services.backend = backend;
        services.session = session;
        services.printer = printer;
        services.navigator = navigator;
        // At 20 ms each, a test that waits for these delays loses little time.
        services.timings.closedRecheck = std::chrono::milliseconds(20);
        services.timings.closedDebounce = std::chrono::milliseconds(20);
        auto& locator = ServiceLocator::instance();
        // From the second reset on, the previous test's store is still registered and has to go
        // before the new one takes its place.
        if (locator.isRegistered<CashDeskState>())
            locator.unregister(&locator.get<CashDeskState>());
        locator.registerSingleton<CashDeskState>(new CashDeskState(services));
        // Comes after the registration, so that anything looking up the store in response finds
        // the new one.
        Stores::instance()->notifyReplaced();
    }

    // The shift the opening answers, and this user's desk open in it after a refresh.
    Q_INVOKABLE void prepareShift(double openingBalance) {
        // Only the fake backend changes here; the store keeps its current session until it asks
        // again.
        backend->openedShift = shift(openingBalance);
        backend->openShift = shift(openingBalance);
    }
    // Blocks until the store has finished loading, so a test can check the screens right after the
    // call.
    Q_INVOKABLE void openDesk(double openingBalance) {
        prepareShift(openingBalance);
        QCoro::waitFor(store()->getSession());
    }
    Q_INVOKABLE void addDeskTransaction(const QString& type, double amount, const QString& paymentMethod) {
        TransactionModel t;
        // Ids follow the list's length: the first transaction gets 1, the third gets 3. Operations
        // booked through createTransaction share this list and count too.
        t.id = static_cast<std::int64_t>(backend->deskTransactions.size()) + 1;
        t.transactionType = enumFromName<TransactionType>(type.toStdString());
        t.amount = amount;
        // A name that the branch does not have leaves the payment method unset.
        for (const auto& m : session->branch->paymentMethods)
            if (QString::fromStdString(m.name) == paymentMethod)
                t.paymentMethod = m;
        backend->deskTransactions.push_back(t);
    }
    Q_INVOKABLE void refresh() { QCoro::waitFor(store()->getSession()); }
    // `count` operations listed by the server, the first made at 05/03/24 07:09.
    Q_INVOKABLE void listTransactions(int count) {
        backend->listed.clear();
        for (int i = 0; i < count; ++i) {
            TransactionModel t;
            t.id = 100 + i;
            // Even positions pay in and odd ones pay out: i = 0 gives id 100, PAY_IN, amount 10,
            // and i = 1 gives id 101, PAY_OUT, amount 11.
            t.transactionType = i % 2 ? TransactionType::PAY_OUT : TransactionType::PAY_IN;
            t.amount = 10 + i;
            // The time is the same for every entry; ids, amounts and notes tell them apart.
            t.created = DateTime::tryParse("2024-03-05T07:09:00Z");
            t.description = "note " + std::to_string(i);
            backend->listed.push_back(t);
        }
    }
    Q_INVOKABLE void addCategory(const QString& name, const QString& type, bool withParent) {
        ExpenseModel c;
        c.id = static_cast<std::int64_t>(backend->categories.size()) + 1;
        c.name = name.toStdString();
        c.transactionType = enumFromName<TransactionType>(type.toStdString());
        // The parent is fixed to id 1, so a top-level category with that id should be added before
        // any child.
        if (withParent)
            c.parentId = 1;
        backend->categories.push_back(c);
    }
    // A refusal with this JSON body (empty: none) for the next opening or closing.
    Q_INVOKABLE void refuseOpening(const QString& body) { backend->openingRefusal = refusal(body); }
    Q_INVOKABLE void refuseClosing(const QString& body) { backend->closingRefusal = refusal(body); }
    Q_INVOKABLE void refuseBooking(const QString& body) { backend->creationRefusal = refusal(body); }
    Q_INVOKABLE int pageRequests() const { return static_cast<int>(backend->pageRequests.size()); }
    Q_INVOKABLE QStringList calls() const {
        QStringList out;
        for (const auto& c : journal->calls)
            out << QString::fromStdString(c);
        return out;
    }
    // One number per desk sent: the closing balance if there is one, otherwise the opening
    // balance, and -1 if neither is set. A desk opened with 50 and closed with 80 gives 80.
    Q_INVOKABLE QVariantList sentBalances() const {
        QVariantList out;
        for (const auto& d : backend->sentDesks)
            out << (d.balanceAtClosing ? *d.balanceAtClosing : d.balanceAtOpening.value_or(-1));
        return out;
    }
    Q_INVOKABLE QVariantList createdAmounts() const {
        QVariantList out;
        for (const auto& t : backend->created)
            out << t.amount.value_or(-1);
        return out;
    }
    // A hub event for this user's business entity, as the server sends it.
    Q_INVOKABLE void hubEvent(const QString& type) {
        // The event is wrapped twice: the object is dumped to a string, and that string is the
        // single element of the array passed to onEvent.
        const Json payload{{"Type", type.toStdString()}, {"Id", 2}, {"status", true}};
        QCoro::waitFor(store()->onEvent(Json::array({payload.dump()})));
    }
    Q_INVOKABLE QStringList startPages() const { return navigator->startPages; }
    Q_INVOKABLE int printedReports() const { return static_cast<int>(printer->printed.size()); }
    // The report is present but holds only default values.
    Q_INVOKABLE void setReport() { backend->report = FinalReportDto{}; }
    Q_INVOKABLE bool fileExists(const QString& path) const { return QFileInfo::exists(path); }
    Q_INVOKABLE QString screenshotPath(const QString& name) const {
        // An earlier run's picture is deleted first, so fileExists on the returned path is true
        // only once a new one has been saved.
        QFile::remove(
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../artifacts/screenshots"))
                .absoluteFilePath(name + QStringLiteral(".png")));
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../artifacts/screenshots"));
        // Creates missing parent directories as well, and does nothing if the directory is already
        // there.
        dir.mkpath(QStringLiteral("."));
        return dir.absoluteFilePath(name + QStringLiteral(".png"));
    }

    // These are null until reset runs, and each reset replaces all five, so a pointer copied
    // earlier belongs to the previous store's fakes.
    std::shared_ptr<CashDeskJournal> journal;
    std::shared_ptr<BookingBackend> backend;
    std::shared_ptr<RecordingNavigator> navigator;
    std::shared_ptr<FakeCashDeskSession> session;
    std::shared_ptr<FakeCashDeskPrinter> printer;

private:
    // Looked up on each call, since reset swaps the registered store.
    CashDeskState* store() const { return &ServiceLocator::instance().get<CashDeskState>(); }

    // An empty body gives no error, which also lifts a refusal set before. Any other text has to
    // be valid JSON and becomes the body of an error with status 400.
    static std::optional<CashDeskRequestError> refusal(const QString& body) {
        if (body.isEmpty())
            return std::nullopt;
        return CashDeskRequestError("refused", Json::parse(body.toStdString()), 400);
    }

    // Needs the user set by reset. The desk is opened by user 5 at 08:15, but the shift by Jaan
    // Kask at 07:09, so a screen that mixes up the two shows it.
    SessionModel shift(double openingBalance) const {
        SessionBusinessEntitiesModel desk;
        desk.businessEntityId = 2;
        desk.businessEntity = session->user->businessEntity;
        desk.openingUserId = 5;
        desk.balanceAtOpening = openingBalance;
        desk.opened = DateTime::tryParse("2024-03-05T08:15:00");
        SessionModel s;
        s.id = 41;
        UserModel opener;
        opener.firstName = "Jaan";
        opener.lastName = "Kask";
        s.openingUser = opener;
        s.opened = DateTime::tryParse("2024-03-05T07:09:00");
        s.sessionBusinessEntities = ImmList<SessionBusinessEntitiesModel>({desk});
        return s;
    }
};
