/*
 * Checks the links that printing and drawer calls hand to the companion app. OrdersRepository puts
 * the stored main access token into a link and passes it to the installed CompanionLauncher, here
 * a recorder that opens nothing and answers as told. One test compares the links text for text;
 * the other lets the launches fail and searches the log for the token. The recorded list lives on
 * the test's stack, so the launcher instance is cleared before a test returns.
 */
#include "http_fixture.h"
#include "support/log_rules.h"

#include <optional>

#include "http/repositories/orders_repository.h"
#include "services/companion_launcher.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>

namespace {

// A token as the backend issues them: mixed case, and "+", "/" and "=" that a
// URL host could not hold.
const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJTdWIiOiIxIn0.AbC+d/E=");

class RecordingLauncher : public CompanionLauncher {
public:
    // Refers to the test's list instead of owning one, since setInstance takes the launcher away
    // and the test must still read the links.
    RecordingLauncher(QStringList& opened, bool succeeds) : m_opened(opened), m_succeeds(succeeds) {}
    QCoro::Task<bool> launch(QString link) override {
        m_opened.append(link);
        co_return m_succeeds;
    }

private:
    QStringList& m_opened;
    bool m_succeeds;
};

// A Qt message handler is a plain function pointer and cannot capture, so it finds its list
// through this global; while it is null, messages are dropped.
QStringList* g_log = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_log)
        g_log->append(message);
}

TEST(CompanionHandOff, LinksCarryTheTokenAsItIsAndTheStepsInOrder) {
    QStringList opened;
    CompanionLauncher::setInstance(std::make_unique<RecordingLauncher>(opened, true));
    runTask(StorageUtils::setMainAccessToken(token));
    struct Case {
        bool openDrawer, printCustomer, printKitchen;
        QString link; // empty: nothing is opened
    };
    const QString base = QStringLiteral("quorvel://") + token + QStringLiteral("/print/receipt/");
    const Case cases[] = {
        {false, true, true, base + "printKitchen/printCustomer/512"},
        {true, false, false, base + "openDrawer/512"},
        {true, true, true, base + "openDrawer/printKitchen/printCustomer/512"},
        {false, false, true, base + "printKitchen/512"},
        {false, false, false, {}},
    };
    for (const auto& c : cases) {
        opened.clear();
        // The kitchen step precedes the customer step in the link, the reverse of the arguments:
        // (false, 512, true, true) gives printKitchen/printCustomer/512.
        runTask(OrdersRepository::printOrder(c.openDrawer, 512, c.printCustomer, c.printKitchen));
        EXPECT_EQ(opened, c.link.isEmpty() ? QStringList() : QStringList{c.link}) << c.link.toStdString();
    }
    opened.clear();
    EXPECT_TRUE(runTask(OrdersRepository::openDrawer()));
    EXPECT_EQ(opened, QStringList{QStringLiteral("quorvel://") + token + QStringLiteral("/openDrawer")});
    CompanionLauncher::setInstance(nullptr);
}

TEST(CompanionHandOff, AFailedLaunchIsLoggedWithoutTheLinkAndNotReported) {
    QStringList opened;
    QStringList log;
    CompanionLauncher::setInstance(std::make_unique<RecordingLauncher>(opened, false));
    runTask(StorageUtils::setMainAccessToken(token));
    g_log = &log;
    std::optional<ScopedLogRules> rules;
    rules.emplace(QStringLiteral("quorvel*=true"));
    const auto previous = qInstallMessageHandler(captureLog);

    // The store that asked says so: the launch failed.
    EXPECT_FALSE(runTask(OrdersRepository::printOrder(false, 7, true, false)));
    EXPECT_FALSE(runTask(OrdersRepository::openDrawer()));

    // The handler is taken out before the list it writes to is let go.
    qInstallMessageHandler(previous);
    rules.reset();
    g_log = nullptr;
    CompanionLauncher::setInstance(nullptr);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("quorvel://"))) << line.toStdString();
    }
}

} // namespace
