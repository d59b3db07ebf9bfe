/*
 * Tests signing in by password and then by PIN against the in-process sim, from the login request
 * to the route and the acting user it ends with. LoginState holds the PIN, the error and the
 * loading flag, while PinWidgetState loads the employees and feeds key presses into it. The PIN
 * tests first call openPinPage, which stores tokens and waits for the page to load, and then
 * typePin, which waits for the check. Client log lines are collected all the while, so secretSeen
 * can search them along with the states' texts for passwords, PINs and tokens.
 */
#include "session_fixture.h"

#include "support/client_log.h"

#include "store/login_state/login_state.h"
#include "store/pin_widget_state/pin_widget_state.h"

#include <QMutex>
#include <qt6keychain/keychain.h>

namespace {

using Fault = RestServer::Fault;

// Every log line of the client, to prove that no secret reaches one.
QStringList& logLines() {
    // Kept outside the fixture because a Qt message handler is a plain function and cannot capture
    // a test object.
    static QStringList lines;
    return lines;
}
QMutex logMutex;
void captureLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (!isClientLog(context))
        return;
    // Qt calls the handler on whichever thread logs, so lines are appended under the lock.
    QMutexLocker lock(&logMutex);
    logLines() << message;
}

class SignIn : public SessionFixture {
protected:
    // The base goes first, so its own set-up lines are not collected. The list is static and
    // outlives a test, hence the clearing.
    void SetUp() override {
        SessionFixture::SetUp();
        logLines().clear();
        previousHandler = qInstallMessageHandler(captureLog);
    }
    void TearDown() override {
        // The page is dropped before the base resets the stores and the client under it. The
        // handler goes back first, so tear-down messages reach the normal output.
        qInstallMessageHandler(previousHandler);
        pinState.reset();
        SessionFixture::TearDown();
    }

    // The PIN page over a signed-in account, loaded.
    void openPinPage(std::int64_t accountId) {
        // Tokens have to be stored before the page is built, because its loading starts without a
        // further call. In a loop the new page is constructed before the assignment releases the
        // previous one.
        storeTokensOf(accountId);
        pinState = std::make_unique<PinWidgetState>([this] { ++pageLogouts; }, &login);
        pinState->setNoBranchCallback([this] { ++noBranchCalls; });
        ASSERT_TRUE(waitUntil([this] { return !pinState->loadingState()->isLoading(); }));
    }

    // Presses the digits on the keypad and waits for a started check to end.
    void typePin(const char* digits) {
        // The keys follow one another without a wait between them, so digits after the fourth
        // arrive while the check is still running.
        for (const char* d = digits; *d; ++d)
            pinState->onKey(*d - '0');
        ASSERT_TRUE(waitUntil([this] { return !login.loadingState()->isLoading(); }, 5000));
    }

    // Returns the first text that holds a secret, so a failed comparison with the empty string
    // prints the leaking text itself. Empty secrets are skipped because every string contains the
    // empty one.
    QString secretSeen(const QStringList& secrets) {
        QStringList texts = logLines();
        texts << login.error() << login.toString() << auth().toString();
        for (const auto& text : texts)
            for (const auto& secret : secrets)
                if (!secret.isEmpty() && text.contains(secret))
                    return text;
        return QString();
    }

    LoginState login;
    std::unique_ptr<PinWidgetState> pinState;
    int pageLogouts = 0;
    int noBranchCalls = 0;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(SignIn, LoginRules) {
    const QString password = QStringLiteral("S3cret-pass!");
    // A distinctive password keeps the log search exact: the demo account's usual "demo" is also
    // part of its user name and would match there.
    sim.state().users[0]["password"] = password.toStdString();
    struct Case {
        const char* name;
        const char* username;
        QString password;
        std::function<void(RestServer&)> arrange;
        const char* error; // "" for success
    };
    const Case cases[] = {
        {"accepted", "demo@quorvel.test", password, nullptr, ""},
        {"wrong password", "demo@quorvel.test", QStringLiteral("wrong"), nullptr, "errors.wrong_credentials"},
        {"plain-text answer", "demo@quorvel.test", password,
         [](RestServer& s) {
             s.injectFault("POST", "/access-tokens", Fault::Reply, SimReply::text("oops", 500));
         },
         "Unexpected error"},
        {"object without message", "demo@quorvel.test", password,
         [](RestServer& s) {
             // An object that lacks a message gives the key errors.null, whereas the plain text of
             // the case before gives the general error.
             s.injectFault("POST", "/access-tokens", Fault::Reply, SimReply::json(Json{{"code", 7}}, 400));
         },
         "errors.null"},
        {"answer without a refresh token", "demo@quorvel.test", password,
         [](RestServer& s) {
             // Half a token pair counts as a failure, and the check for a missing access token
             // below shows that "a" was not stored either.
             s.injectFault("POST", "/access-tokens", Fault::Reply,
                           SimReply::json(Json{{"accessToken", "a"}}));
         },
         "Unexpected error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the tokens of the accepted case would still be there when the failing
        // cases expect none.
        waitForTask(StorageUtils::clear());
        // A leftover error shows that a successful login empties it and a failing one replaces it.
        login.setError(QStringLiteral("earlier"));
        if (c.arrange)
            c.arrange(sim);
        waitForTask(login.login(QString::fromLatin1(c.username), c.password));

        EXPECT_EQ(login.error(), QString::fromLatin1(c.error));
        const auto access = waitForTask(StorageUtils::getMainAccessToken());
        const auto refresh = waitForTask(StorageUtils::getMainRefreshToken());
        // An empty error text marks the case that should succeed; both tokens must then belong to
        // user 1.
        if (*c.error == 0) {
            ASSERT_TRUE(access && refresh);
            EXPECT_EQ(sim.state().userForAccessToken(access->toStdString()), 1);
            EXPECT_EQ(sim.state().userForRefreshToken(refresh->toStdString()), 1);
            EXPECT_FALSE(login.hasToken()) << "the start page's token stays as it was read";
            EXPECT_EQ(secretSeen({password, *access, *refresh}), QString());
        } else {
            EXPECT_FALSE(access);
        }
        // The journal is not cleared between cases, so the last match is this case's request.
        // Replies from an injected fault are recorded too.
        const auto sent = sim.journal().matching("POST", "/v1/mobile/access-tokens").last().json();
        EXPECT_EQ(sent, (Json{{"username", c.username}, {"password", c.password.toStdString()}}));
        sim.clearFaults();
    }
    // Covers the failing cases as well, since the search inside the loop runs only after a
    // success.
    EXPECT_EQ(secretSeen({password}), QString());
}

TEST_F(SignIn, ALoginCompletesWhenTheKeyringNeverAnswers) {
    // A keyring that waits for a password prompt nobody answers.
    std::vector<std::unique_ptr<QObject>> unanswered;
    const auto savedStarter = SecureTokenStore::jobStarter();
    const auto savedTimeout = SecureTokenStore::timeout;
    // Takes ownership of each job without starting it, so no job ever reports back and the store
    // has to rely on its time-out.
    SecureTokenStore::jobStarter() = [&](QKeychain::Job* job) { unanswered.emplace_back(job); };
    SecureTokenStore::timeout = std::chrono::milliseconds(50);

    waitForTask(login.login(QStringLiteral("demo@quorvel.test"), QStringLiteral("demo")));
    EXPECT_EQ(login.error(), QString());
    const auto access = waitForTask(StorageUtils::getMainAccessToken());
    ASSERT_TRUE(access) << "the tokens are kept in memory";
    EXPECT_EQ(sim.state().userForAccessToken(access->toStdString()), 1);
    EXPECT_TRUE(SecureTokenStore::keyringUnavailable());
    // One login writes an access and a refresh token, hence at most two jobs. The number is kept
    // to prove that the later write adds none.
    const auto asked = unanswered.size();
    EXPECT_GE(asked, 1u);
    EXPECT_LE(asked, 2u) << "each token write asks at most once";
    // An employee switch writes the tokens again without asking the silent keyring.
    waitForTask(StorageUtils::setMainAccessToken(QStringLiteral("switched")));
    EXPECT_EQ(unanswered.size(), asked);
    EXPECT_EQ(logLines().filter(QStringLiteral("no answer within")).size(), 1) << "one log line";

    // Both settings are static and shared by the whole process, so later tests need the former
    // values back.
    SecureTokenStore::jobStarter() = savedStarter;
    SecureTokenStore::timeout = savedTimeout;
}

TEST_F(SignIn, PinEntryRules) {
    login.setPinText(QString());
    // Removing from an empty PIN leaves it empty.
    login.removePin();
    EXPECT_EQ(login.pin(), QString());

    login.setPinText(QStringLiteral("123"));
    login.setHasError(true);
    login.removePin();
    EXPECT_EQ(login.pin(), QStringLiteral("12"));
    EXPECT_FALSE(login.hasError());

    login.setPinText(QStringLiteral("1234"));
    login.setHasError(true);
    // After a full PIN a new digit starts over: "1234" followed by 7 gives "7", not "12347". A
    // single digit clears the error but starts no check.
    login.setPin(QStringLiteral("7"), nullptr, nullptr);
    EXPECT_EQ(login.pin(), QStringLiteral("7"));
    EXPECT_FALSE(login.hasError());
    EXPECT_FALSE(login.loadingState()->isLoading());
}

TEST_F(SignIn, PinPageLoadsTheAccountAndPreselectsTheActingEmployee) {
    struct Case {
        const char* name;
        std::int64_t account;
        std::optional<std::int64_t> storedUserId;
        std::function<void(RestServer&)> arrange;
        std::optional<std::int64_t> selected; // none: no selection
        bool employeesAsked;
        bool logsOut;
    };
    // A selection needs exactly one match in the loaded list. Id 77 matches nobody, the empty list
    // has no entry and the doubled account matches twice, so all three log the page out. A failed
    // request for the list does not.
    const Case cases[] = {
        {"fresh sign-in selects the account itself", 1, std::nullopt, nullptr, 1, true, false},
        {"stored employee is preselected", 1, 2, nullptr, 2, true, false},
        {"stored employee not in the list", 1, 77, nullptr, std::nullopt, true, true},
        {"empty list", 1, std::nullopt,
         [](RestServer& s) {
             s.injectFault("GET", "/users", Fault::Reply, SimReply::json(Json{{"item1", Json::array()}}));
         },
         std::nullopt, true, true},
        {"account listed twice", 1, std::nullopt,
         [](RestServer& s) {
             const Json one = {{"id", 1}, {"firstName", "Demo"}, {"lastName", "Manager"}};
             s.injectFault("GET", "/users", Fault::Reply,
                           SimReply::json(Json{{"item1", Json::array({one, one})}}));
         },
         std::nullopt, true, true},
        {"no switch permission", 2, std::nullopt, nullptr, std::nullopt, false, false},
        {"employees unreachable", 1, std::nullopt,
         [](RestServer& s) { s.injectFault("GET", "/users", Fault::Reply, SimReply::message(500, "boom")); },
         std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.journal().clear();
        pageLogouts = 0;
        // The main user of the previous case would otherwise satisfy the session check below even
        // if this page set none.
        ServiceLocator::instance().get<AuthState>().setMainUser(std::nullopt);
        if (c.storedUserId)
            StorageUtils::setUserId(*c.storedUserId);
        else
            waitForTask(StorageUtils::clear());
        // The fault has to be in place before the page opens, because the employees are requested
        // while it loads.
        if (c.arrange)
            c.arrange(sim);
        openPinPage(c.account);

        EXPECT_EQ(!sim.journal().matching("GET", "/v1/mobile/users").isEmpty(), c.employeesAsked);
        if (c.employeesAsked) {
            const auto query = sim.journal().matching("GET", "/v1/mobile/users").first().queryItems();
            EXPECT_TRUE(
                query.contains({QStringLiteral("filter.permissionName"), QStringLiteral("v.possessions")}));
            EXPECT_TRUE(query.contains({QStringLiteral("filter.branchId"), QStringLiteral("1")}));
            EXPECT_TRUE(query.contains({QStringLiteral("filter.hasCashbox"), QStringLiteral("true")}));
            EXPECT_TRUE(
                query.contains({QStringLiteral("filter.getSameBranchWithBEUsers"), QStringLiteral("true")}));
        }
        // No selection shows up as an invalid QVariant, not as an id of zero.
        EXPECT_EQ(pinState->selectedEmployeeId(), c.selected ? QVariant::fromValue(*c.selected) : QVariant());
        EXPECT_EQ(pageLogouts, c.logsOut ? 1 : 0);
        // An unreachable list is the middle state: the page is not logged out, but no main user is
        // set. Comparing through std::string compares the text, not the pointers.
        const bool sessionSet = !c.logsOut && c.name != std::string("employees unreachable");
        EXPECT_EQ(auth().mainUser().has_value(), sessionSet);
        if (sessionSet)
            EXPECT_EQ(auth().currentUser()->id, c.account);
        sim.clearFaults();
    }
}

TEST_F(SignIn, PinCheckRules) {
    struct Case {
        const char* name;
        std::int64_t account;
        std::optional<std::int64_t> employee; // chosen in the list
        const char* pin;
        std::function<void(RestServer&)> arrange;
        const char* request;
        const char* route; // where the check ends
        std::optional<std::int64_t> actingUser;
        bool hasError;
    };
    // The chosen employee decides the request. No choice, or the account itself, validates the PIN
    // under the present tokens; another id switches the user.
    const Case cases[] = {
        {"own PIN", 1, std::nullopt, "1111", nullptr, "ValidateUserPin", "DashboardRoute", 1, false},
        {"account chosen in the list validates", 1, 1, "1111", nullptr, "ValidateUserPin", "DashboardRoute",
         1, false},
        {"wrong PIN", 1, std::nullopt, "9999", nullptr, "ValidateUserPin", "InitialRoute", std::nullopt,
         true},
        {"switch to an employee", 1, 2, "2222", nullptr, "SwitchUser", "DashboardRoute", 2, false},
        {"wrong PIN of an employee", 1, 2, "1111", nullptr, "SwitchUser", "InitialRoute", std::nullopt, true},
        {"server error keeps the PIN", 1, std::nullopt, "1111",
         [](RestServer& s) {
             // A server error says nothing about the PIN, so it stays entered without being marked
             // wrong.
             s.injectFault("POST", "/access-tokens/ValidateUserPin", Fault::Reply,
                           SimReply::message(500, "x"));
         },
         "ValidateUserPin", "InitialRoute", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        router().reset();
        waitForTask(StorageUtils::clear());
        // login lives through all cases, unlike the page, so its PIN and error mark are reset by
        // hand.
        login.setPinText(QString());
        login.setHasError(false);
        openPinPage(c.account);
        if (c.employee)
            pinState->selectEmployeeById(QVariant::fromValue(*c.employee));
        const QString accessBefore = *waitForTask(StorageUtils::getMainAccessToken());
        // Cleared after the page has loaded, so the first entry below is the PIN check; an
        // accepted PIN adds the branch requests after it.
        sim.journal().clear();
        if (c.arrange)
            c.arrange(sim);

        typePin(c.pin);

        const auto checks = sim.journal().entries();
        ASSERT_FALSE(checks.isEmpty());
        EXPECT_EQ(checks.first().path(),
                  QStringLiteral("/v1/mobile/access-tokens/") + QLatin1String(c.request));
        if (QLatin1String(c.request) == QLatin1String("SwitchUser"))
            EXPECT_EQ(checks.first().json(), (Json{{"UserId", *c.employee}, {"Pin", c.pin}}));
        else
            EXPECT_EQ(checks.first().json(), (Json{{"pin", c.pin}}));
        EXPECT_EQ(router().topRouteName(), QLatin1String(c.route));
        EXPECT_EQ(login.hasError(), c.hasError);
        EXPECT_EQ(StorageUtils::getUserId(), c.actingUser);
        if (c.actingUser) {
            EXPECT_EQ(auth().currentUser()->id, c.actingUser);
            EXPECT_EQ(auth().mainUser()->id, c.account);
            ASSERT_TRUE(auth().currentBranch());
            EXPECT_EQ(auth().currentBranch()->tables.size(), 6u);
            const QString access = *waitForTask(StorageUtils::getMainAccessToken());
            EXPECT_EQ(sim.state().userForAccessToken(access.toStdString()), *c.actingUser);
            // Both sides are truth values. For employee 2 under account 1 the token must have
            // changed; for the account's own PIN, 1 equals 1 and the token must be the same.
            EXPECT_EQ(access != accessBefore, *c.actingUser != c.account) << "a switch stores the new tokens";
        } else {
            // A refused PIN stays visible, and the next digit then replaces it as PinEntryRules
            // shows.
            EXPECT_EQ(login.pin(), QLatin1String(c.pin));
        }
        EXPECT_EQ(secretSeen({QLatin1String(c.pin), accessBefore}), QString());
        sim.clearFaults();
    }
}

TEST_F(SignIn, KeysPressedWhileThePinIsCheckedSendNoSecondCheck) {
    openPinPage(1);
    sim.journal().clear();
    // The fourth digit starts the check and the fifth arrives before its answer; it must neither
    // send another request nor spoil the accepted PIN.
    typePin("11119");
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/access-tokens/ValidateUserPin").size(), 1);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));
}

TEST_F(SignIn, EmployeeWithoutPermissionFallsBackToTheAccount) {
    openPinPage(1);
    // The employee lost the permission after the list was loaded.
    sim.state().users[2]["permissions"] = Json::array();
    pinState->selectEmployeeById(QVariant::fromValue(std::int64_t{3}));
    sim.journal().clear();

    typePin("3333");

    // The load stops after users/me without asking for any branch data. The account then acts
    // again, with selection and PIN emptied and no error shown, since the PIN itself was right.
    EXPECT_EQ(requests(),
              QStringList({"POST /v1/mobile/access-tokens/SwitchUser", "GET /v1/mobile/users/me"}));
    EXPECT_FALSE(pinState->selectedEmployeeId().isValid());
    EXPECT_EQ(login.pin(), QString());
    EXPECT_FALSE(login.hasError());
    EXPECT_EQ(auth().mainUser()->id, 1);
    EXPECT_EQ(auth().currentUser()->id, 1);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("InitialRoute"));
}

TEST_F(SignIn, AcceptedPinWithoutBranchSignsOut) {
    sim.state().users[1]["businessEntityId"] = 99;
    openPinPage(2);
    // Both values are set so that their absence afterwards proves the sign-out reset them.
    login.setOpenPin(true);
    login.setToken(QStringLiteral("read-at-start"));
    router().push(DashboardRoute()); // anything above the start page goes

    typePin("2222");

    EXPECT_EQ(noBranchCalls, 1);
    EXPECT_EQ(routeNames(), QStringList({"InitialRoute"}));
    EXPECT_FALSE(StorageUtils::getUserId());
    EXPECT_FALSE(waitForTask(StorageUtils::getMainAccessToken()));
    EXPECT_FALSE(login.hasToken());
    EXPECT_FALSE(login.openPin());
    EXPECT_EQ(login.pin(), QString());
    EXPECT_FALSE(auth().currentUser()) << "the stores were made anew";
}

TEST_F(SignIn, ChoosingAnotherEmployeeStartsANewPin) {
    openPinPage(1);
    // Leaves a half-typed "12", which would otherwise run into the next employee's PIN.
    pinState->onKey(1);
    pinState->onKey(2);
    login.setHasError(true);
    pinState->selectEmployeeById(QVariant::fromValue(std::int64_t{3}));
    EXPECT_EQ(login.pin(), QString());
    EXPECT_FALSE(login.hasError());
    EXPECT_EQ(pinState->selectedEmployeeShortName(), QStringLiteral("Juhan B."));
}

TEST_F(SignIn, PageLogoutClearsTheSessionWithoutNavigating) {
    storeTokensOf(1);
    StorageUtils::setUserId(2);
    // Built without a logout callback, so the page's own logout runs rather than the counter that
    // openPinPage passes in.
    PinWidgetState page;
    page.setLoginState(&login);
    login.setOpenPin(true);
    login.setToken(QStringLiteral("read-at-start"));
    login.setPinText(QStringLiteral("12"));
    login.setHasError(true);
    auth().setCurrentUser(UserModel{.id = 1});
    ASSERT_TRUE(router().push(DashboardRoute()));

    page.logout();

    // Checked without waiting, since logout() clears the login state before it returns. The
    // storage and the stores follow through the event loop, which is why the later checks poll.
    EXPECT_FALSE(login.openPin() || login.hasToken() || login.hasError());
    EXPECT_EQ(login.pin(), QString());
    EXPECT_TRUE(waitUntil([] { return !StorageUtils::getUserId(); }));
    EXPECT_TRUE(waitUntil([] { return !waitForTask(StorageUtils::getMainAccessToken()); }));
    EXPECT_TRUE(waitUntil([this] { return !auth().currentUser(); })) << "the stores were made anew";
    // The pushed route stays on top, in contrast to an accepted PIN without a branch, which goes
    // back to the start.
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));
}

} // namespace
