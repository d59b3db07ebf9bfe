/*
 * Runs a Node.js script as a child process against a SimHub in this process and judges it by its
 * exit code and printed lines. The hub's address and the token reach the script through its
 * environment. The hub sends one order as soon as the client connects, and the script's own
 * "event" line triggers the close, so the connection ends only after the event has arrived.
 */
#include "hub_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace hubtest;

namespace {

// The server side checked against the official JavaScript client: it connects
// without negotiation, gets a broadcast event and sees a clean close.
TEST(OfficialClient, ConnectsReceivesABroadcastAndIsClosedCleanly) {
    const QDir dir(QStringLiteral(QV_NODE_HUB_DIR));
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() || !dir.exists(QStringLiteral("node_modules/@microsoft/signalr")))
        GTEST_SKIP() << "node or tests/node/hub/node_modules missing (npm ci in tests/node/hub)";

    auto hub = startHub();
    QObject::connect(hub.get(), &SimHub::clientConnected, [&] {
        hub->broadcast(SocketEvents::ORDER_CREATED, {{"Type", "order_created"}, {"Id", 42}});
    });

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HUB_URL"), hub->url().toString());
    env.insert(QStringLiteral("HUB_TOKEN"), token);
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(dir.absolutePath());
    QString output;
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        output += QString::fromUtf8(client.readAllStandardOutput());
        // Output may come in pieces, so the search covers all text gathered so far, and the close
        // waits until the marker is complete.
        if (output.contains(QStringLiteral("event ")) && hub->clientCount() == 1)
            hub->closeAll();
    });
    client.start(node, {QStringLiteral("hub_client.mjs")});
    ASSERT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }, 20000))
        << output.toStdString();
    // Collects what was still in the pipe when the process ended, which may include its last line.
    output += QString::fromUtf8(client.readAllStandardOutput());

    EXPECT_EQ(client.exitCode(), 0) << output.toStdString() << client.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral(R"(event {"Type":"order_created","Id":42})")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("closed cleanly"))) << output.toStdString();
}

} // namespace
