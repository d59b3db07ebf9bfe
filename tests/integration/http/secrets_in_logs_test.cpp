/*
 * Runs a sign-in, a token renewal, a refused renewal and a token request answered with 500 while a
 * Qt message handler collects the client's log lines. Those lines and the error texts are then
 * searched for every token string used on the way. The handler is a plain function, so it reaches
 * the test's local list through a file-level pointer.
 */
#include "http_fixture.h"
#include "support/log_rules.h"

#include <optional>

#include "support/client_log.h"

#include <QCoroTask>
#include <QLoggingCategory>

namespace {

QStringList* g_captured = nullptr;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (g_captured && isClientLog(context))
        g_captured->append(message);
}

using Fault = RestServer::Fault;

TEST_F(HttpFixture, TokensNeverAppearInLogsOrErrorTexts) {
    QStringList captured;
    g_captured = &captured;
    std::optional<ScopedLogRules> rules;
    rules.emplace(QStringLiteral("quorvel*=true"));
    const auto previous = qInstallMessageHandler(capture);

    const auto issued = signIn();
    sim.state().expireAllAccessTokens();
    runTask(client->get("/users/me"));
    // Read before the refresh tokens are revoked, so that the token obtained by renewal is also
    // among the strings searched for.
    const QString renewed = storedAccessToken();
    QStringList errorTexts;
    sim.state().expireAllAccessTokens();
    sim.state().revokeRefreshTokens();
    if (auto failure = failureOf(client->get("/users/me")))
        errorTexts << failure->what() << failure->message();
    sim.injectFault("POST", "/access-tokens", Fault::Reply,
                    SimReply::json({{"accessToken", "leak-a"}, {"refreshToken", "leak-r"}}, 500));
    if (auto failure =
            failureOf(client->post("/access-tokens", {.body = Json{{"refreshToken", issued.refreshToken}}})))
        errorTexts << failure->what() << failure->message();

    qInstallMessageHandler(previous);
    rules.reset();
    g_captured = nullptr;

    // With nothing captured, the search below would pass without having looked at a single log
    // line.
    EXPECT_FALSE(captured.isEmpty());
    const QString everything = captured.join('\n') + errorTexts.join('\n');
    for (const QString& secret :
         {QString::fromStdString(issued.accessToken), QString::fromStdString(issued.refreshToken), renewed,
          QStringLiteral("leak-a"), QStringLiteral("leak-r")})
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
}

} // namespace
