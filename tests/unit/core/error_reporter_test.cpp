#include "providers/error_reporter/error_reporter.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A fake ingest endpoint on 127.0.0.1: records each request and answers with
// the given status.
class FakeIngest : public QObject {
public:
    explicit FakeIngest(int status = 200) : m_status(status) {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (auto* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
    }
    QString dsn() const {
        return QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42")
            .arg(server.serverPort());
    }

    QTcpServer server;
    QList<QByteArray> requests;

private:
    void read(QTcpSocket* socket) {
        m_buffer[socket] += socket->readAll();
        const QByteArray& data = m_buffer[socket];
        const int headerEnd = data.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray headers = data.left(headerEnd).toLower();
        const int at = headers.indexOf("content-length:");
        const int length =
            at < 0 ? 0 : headers.mid(at + 15, headers.indexOf("\r\n", at) - at - 15).trimmed().toInt();
        if (data.size() < headerEnd + 4 + length)
            return;
        requests << data;
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                      " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        socket->disconnectFromHost();
    }
    int m_status;
    QHash<QTcpSocket*, QByteArray> m_buffer;
};

class ErrorReporting : public ::testing::Test {
protected:
    void TearDown() override { ErrorReporter::instance().stop(); }
    QTemporaryDir spool;
};

TEST_F(ErrorReporting, EndpointsThatAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://0123456789abcdef0123456789abcdef@o1.ingest.example.io/4505", true},
        {"http://0123456789abcdef0123456789abcdef@127.0.0.1:9000/1", true},
        {"http://0123456789abcdef0123456789abcdef@ingest.example.io/1", false}, // plain http off loopback
        {"https://0123456789ABCDEF0123456789abcdef@ingest.example.io/1", false},
        {"https://0123456789abcdef@ingest.example.io/1", false},
        {"https://0123456789abcdef0123456789abcdef@ingest.example.io/project", false},
        {"https://0123456789abcdef0123456789abcdef:secret@ingest.example.io/1", false},
        {"not a url", false}};
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(SentryDsn::parse(QString::fromLatin1(text)).has_value(), ok) << text;
    const auto dsn = SentryDsn::parse(QString::fromLatin1(cases[0].first));
    EXPECT_EQ(dsn->envelopeUrl().toString(),
              QStringLiteral("https://o1.ingest.example.io/api/4505/envelope/"));
    EXPECT_FALSE(dsn->redacted().contains(QStringLiteral("0123456789abcdef")));
}

TEST_F(ErrorReporting, OffWithoutAnEndpoint) {
    EXPECT_FALSE(ErrorReporter::instance().start({std::nullopt, true, spool.path()}));
    EXPECT_FALSE(ErrorReporter::instance().isEnabled());
    EXPECT_FALSE(QCoro::waitFor(ErrorReporter::instance().captureException(QStringLiteral("X"), QStringLiteral("y"))));
}

TEST_F(ErrorReporting, PostsAnEnvelopeWithBreadcrumbs) {
    FakeIngest ingest;
    auto& reporter = ErrorReporter::instance();
    ASSERT_TRUE(reporter.start({ingest.dsn(), true, spool.path()}));
    reporter.addBreadcrumb(QStringLiteral("navigation"), QStringLiteral("DashboardRoute"));
    EXPECT_TRUE(QCoro::waitFor(
        reporter.captureException(QStringLiteral("std::runtime_error"), QStringLiteral("printer refused"))));
    ASSERT_EQ(ingest.requests.size(), 1);
    const QByteArray request = ingest.requests.front();
    EXPECT_TRUE(request.startsWith("POST /api/42/envelope/ HTTP/1.1"));
    EXPECT_TRUE(request.contains("sentry_key=0123456789abcdef0123456789abcdef"));
    const QList<QByteArray> lines = request.mid(request.indexOf("\r\n\r\n") + 4).split('\n');
    ASSERT_GE(lines.size(), 3);
    const auto item = nlohmann::json::parse(lines[1].toStdString());
    EXPECT_EQ(item["type"], "event");
    const auto event = nlohmann::json::parse(lines[2].toStdString());
    EXPECT_EQ(item["length"], lines[2].size());
    EXPECT_EQ(event["exception"]["values"][0]["type"], "std::runtime_error");
    EXPECT_EQ(event["exception"]["values"][0]["value"], "printer refused");
    EXPECT_EQ(event["breadcrumbs"]["values"].back()["message"], "DashboardRoute");
}

TEST_F(ErrorReporting, GuardedCoroutinesReportTheirExceptions) {
    FakeIngest ingest;
    auto& reporter = ErrorReporter::instance();
    ASSERT_TRUE(reporter.start({ingest.dsn(), true, spool.path()}));
    QSignalSpy delivered(&reporter, &ErrorReporter::delivered);
    ErrorReporter::guarded([]() -> QCoro::Task<> {
        QTimer timer;
        timer.start(10);
        co_await timer;
        throw std::logic_error("late failure");
    }());
    QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 5000);
    EXPECT_TRUE(ingest.requests.front().contains("late failure"));
    EXPECT_TRUE(ingest.requests.front().contains("std::logic_error"));
}

TEST_F(ErrorReporting, CrashReportsWaitInTheSpoolUntilTheEndpointAnswers) {
    FakeIngest refusing(503);
    auto& reporter = ErrorReporter::instance();
    ASSERT_TRUE(reporter.start({refusing.dsn(), true, spool.path()}));
    try {
        throw std::runtime_error("fatal failure");
    } catch (...) {
        reporter.captureCurrentException(true);
    }
    EXPECT_EQ(QDir(spool.path()).entryList(QDir::Files).size(), 1);

    // The next start sends it.
    FakeIngest ingest;
    QSignalSpy delivered(&reporter, &ErrorReporter::delivered);
    ASSERT_TRUE(reporter.start({ingest.dsn(), true, spool.path()}));
    QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 5000);
    EXPECT_TRUE(ingest.requests.front().contains("fatal failure"));
    QTRY_COMPARE_WITH_TIMEOUT(QDir(spool.path()).entryList(QDir::Files).size(), 0, 2000);
}
} // namespace
