#include "http_fixture.h"

#include "http/repositories/auth_repository.h"
#include "http/repositories/orders_repository.h"
#include "models/core/json_read_error.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace {

using Fault = RestServer::Fault;

// A deep value followed by another key: a parser that builds the whole document
// copies the deep value recursively when the next key arrives.
QByteArray deepThenKey(int depth) {
    return "{\"item1\":[{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') +
           ",\"b\":1}],\"item2\":1}";
}

TEST_F(HttpFixture, AnswersNestedDeepAreReaderErrorsNotCrashes) {
    signIn();
    const struct {
        const char* name;
        QByteArray method;
        QString path;
        std::function<void()> call;
    } calls[] = {
        {"GET /users/me", "GET", "/users/me", [] { runTask(AuthRepository::getUser()); }},
        {"GET /orders", "GET", "/orders",
         [] { runTask(OrdersRepository::getOrders(1, OrderFilterModel{}, OrderStatus::New)); }},
        {"POST /orders", "POST", "/orders", [] { runTask(OrdersRepository::createOrder(CreateOrderDto{})); }},
    };
    for (const int depth : {100'000, 1'000'000}) {
        for (const QByteArray& deep : {QByteArray(depth, '[') + QByteArray(depth, ']'), deepThenKey(depth)}) {
            for (const auto& c : calls) {
                SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth) + ", " +
                             deep.left(12).toStdString());
                sim.injectFault(c.method, c.path, Fault::Reply, SimReply{200, deep, "application/json"});
                try {
                    c.call();
                    ADD_FAILURE() << "the answer was read";
                } catch (const JsonReadError& e) {
                    EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos)
                        << e.what();
                }
            }
        }
    }

    // A refusal keeps its status; its unreadable body is dropped.
    sim.injectFault("GET", "/users/me", Fault::Reply,
                    SimReply{500, deepThenKey(100'000), "application/json"});
    auto failure = failureOf(AuthRepository::getUser());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 500);
    EXPECT_TRUE(failure->body().is_null());

    // The client stays usable.
    EXPECT_TRUE(runTask(AuthRepository::getUser()).id);
}

// Qt sends a request again by itself when the connection closes before the
// answer; with the client's own re-send that would make three.
TEST_F(HttpFixture, RequestsThatMayBeRepeatedAreSentAgainAtMostOnce) {
    signIn();
    runTask(client->get("/menu")); // leaves a kept-alive connection behind
    for (const QByteArray method : {"GET", "PUT"}) {
        SCOPED_TRACE(method.constData());
        sim.journal().clear();
        sim.injectFault(method, "/branches/UpdateWoltOrderStatus", Fault::Drop, {}, 0, 5);
        ApiRequest request;
        request.method = method;
        request.path = "/branches/UpdateWoltOrderStatus";
        auto failure = failureOf(client->fetch(request));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), ApiErrorKind::connectionError);
        EXPECT_EQ(sim.journal().matching(method, "/v1/mobile/branches/UpdateWoltOrderStatus").size(), 2);
        sim.clearFaults();
    }
    EXPECT_TRUE(runTask(client->get("/menu")).data.is_array());
}

// Answers every request with a complete JSON value whose Content-Length
// promises more bytes, then closes the connection.
class CutShortServer {
public:
    CutShortServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray head = socket->readAll();
                    requests += static_cast<int>(head.count(" HTTP/1.1\r\n"));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 100\r\n\r\n{\"id\": 5}");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    int requests = 0;

private:
    QTcpServer m_server;
};

TEST_F(HttpFixture, AnswerCutShortIsAConnectionErrorNeverASuccess) {
    CutShortServer server;
    ApiClient cutShort;
    cutShort.setTimeout(std::chrono::milliseconds(400));
    installInterceptors(
        cutShort, &connectivity,
        [&] {
            return ApiUrls{server.origin() + "/v1/mobile", server.origin() + "/v1"};
        },
        tokens, [] {}, std::chrono::milliseconds(600));

    auto failure = failureOf(cutShort.post("/orders", {.body = Json{{"type", "DineIn"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::connectionError);
    EXPECT_EQ(failure->message(), "the connection broke before the whole answer arrived");
    // The order may exist: its outcome is unknown, and it is not sent again.
    EXPECT_TRUE(failure->requestSent());
    EXPECT_EQ(server.requests, 1);

    // A GET is sent again once, then fails the same way.
    server.requests = 0;
    failure = failureOf(cutShort.get("/orders/5"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::connectionError);
    EXPECT_EQ(server.requests, 2);
}

} // namespace
