/*
 * Drives the host's printer channel against a private CUPS server and checks both the replies and
 * the bytes that come out of the queue. A test opens a queue with connectPrinter, sends data with
 * printBytes and ends with close; integer() checks the numeric replies and entry() picks one queue
 * from getList. What was delivered is read back from the server, so a reply of 1 is compared with
 * a real job. When the server cannot start, the tests are skipped.
 */
#include "printer_channel.h"
#include "private_cups.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

namespace {

class CupsPrinterChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // start() answers with a description of the problem, and an empty one means the server
        // runs.
        const QString problem = cups.start();
        if (!problem.isEmpty())
            GTEST_SKIP() << problem.toStdString();
        ASSERT_TRUE(cups.addRawQueue("P")) << cups.lastToolOutput().toStdString();
    }

    // Blocks until the coroutine finishes, so each test reads as a plain sequence of calls.
    ChannelReply call(const QString& method, const QVariant& argument = {}) {
        return QCoro::waitFor(channel.invokeMethod(method, argument));
    }

    int integer(const QString& method, const QVariant& argument = {}) {
        const ChannelReply reply = call(method, argument);
        // The type is checked first because toInt() would also turn a bool or a numeric string
        // into a number.
        EXPECT_TRUE(reply.isValue() && reply.value.typeId() == QMetaType::Int) << method.toStdString();
        return reply.value.toInt();
    }

    QVariantMap entry(const QString& name) {
        const ChannelReply reply = call("getList");
        EXPECT_TRUE(reply.isValue());
        for (const QVariant& item : reply.value.toList())
            if (item.toMap().value("name") == name)
                return item.toMap();
        // An empty map yields invalid values, which do not equal QVariant(false), so a queue
        // missing from the list cannot pass for an unavailable one.
        return {};
    }

    static QVariantMap bytes(const QByteArray& data) { return {{"bytes", data}}; }

    // Declared before the channel, so the channel is destroyed first, while the server object
    // still exists.
    PrivateCups cups;
    HostPrinterChannel channel{spooler::makeSystemSpooler()};
};

// 64 rounds of 256 values make 16384 bytes, including zero and the control codes, so a change to
// any byte value on the way shows up.
QByteArray everyByteValue() {
    QByteArray data;
    for (int round = 0; round < 64; ++round)
        for (int i = 0; i < 256; ++i)
            data.append(char(i));
    return data;
}

} // namespace

TEST_F(CupsPrinterChannelTest, ListsTheQueueAsAvailableAndMarksOnlyTheDefault) {
    ASSERT_TRUE(cups.addRawQueue("P2"));
    // The default is moved to P2, so P has to report false.
    ASSERT_TRUE(cups.tool("lpadmin", {"-d", "P2"}));
    const QVariantMap p = entry("P");
    EXPECT_EQ(p.value("available"), QVariant(true));
    EXPECT_EQ(p.value("default"), QVariant(false));
    EXPECT_EQ(p.value("model").typeId(), QMetaType::QString);
    EXPECT_EQ(entry("P2").value("default"), QVariant(true));
}

TEST_F(CupsPrinterChannelTest, DeliversEachPrintAsOneWholeJob) {
    const QByteArray receipt = everyByteValue();
    EXPECT_EQ(integer("connectPrinter", QVariantMap{{"name", "P"}}), 1);
    EXPECT_EQ(integer("printBytes", bytes(receipt)), 1);
    // A second print on the same open printer must become its own job and not be added to the
    // first. The literal holds no zero byte, so all five bytes reach the QByteArray.
    EXPECT_EQ(integer("printBytes", bytes("\x1b\x70\x30\x33\x30")), 1);
    const std::vector<QByteArray> jobs = cups.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], receipt);
    EXPECT_EQ(jobs[1], QByteArray("\x1b\x70\x30\x33\x30"));
    EXPECT_EQ(integer("close"), 1);
}

TEST_F(CupsPrinterChannelTest, EmptyBytesOnAnOpenPrinterAnswerOne) {
    ASSERT_EQ(integer("connectPrinter", QVariantMap{{"name", "P"}}), 1);
    EXPECT_EQ(integer("printBytes", bytes({})), 1);
    // A call without the bytes entry is answered like an empty one.
    EXPECT_EQ(integer("printBytes", QVariantMap{}), 1);
}

TEST_F(CupsPrinterChannelTest, WithoutAnOpenPrinterNothingPrintsAndCloseAnswersZero) {
    EXPECT_EQ(integer("printBytes", bytes("lost")), 0);
    EXPECT_EQ(integer("close"), 0);

    ASSERT_EQ(integer("connectPrinter", QVariantMap{{"name", "P"}}), 1);
    EXPECT_EQ(integer("close"), 1);
    EXPECT_EQ(integer("close"), 0);
    EXPECT_EQ(integer("printBytes", bytes("after close")), 0);

    // A failed open replaces the printer opened before with none.
    ASSERT_EQ(integer("connectPrinter", QVariantMap{{"name", "P"}}), 1);
    EXPECT_EQ(integer("connectPrinter", QVariantMap{{"name", "Missing"}}), 0);
    EXPECT_EQ(integer("printBytes", bytes("to nowhere")), 0);
    EXPECT_EQ(integer("connectPrinter", QVariantMap{}), 0);

    // Gives a job sent by mistake time to arrive before the connections are counted.
    QTest::qWait(500);
    EXPECT_EQ(cups.connections(), 0u);
}

TEST_F(CupsPrinterChannelTest, AStoppedQueueIsUnavailable) {
    // cupsdisable stops the queue from printing, whereas cupsreject, used in the next test, makes
    // it refuse new jobs.
    ASSERT_TRUE(cups.tool("cupsdisable", {"P"}));
    EXPECT_EQ(entry("P").value("available"), QVariant(false));
    ASSERT_TRUE(cups.tool("cupsenable", {"P"}));
    EXPECT_EQ(entry("P").value("available"), QVariant(true));
}

TEST_F(CupsPrinterChannelTest, AQueueThatRejectsJobsIsUnavailableAndPrintsAnswerZero) {
    // Opened while the queue still accepts jobs, so the refusal is met by printBytes and not by
    // connectPrinter.
    ASSERT_EQ(integer("connectPrinter", QVariantMap{{"name", "P"}}), 1);
    ASSERT_TRUE(cups.tool("cupsreject", {"P"}));
    EXPECT_EQ(entry("P").value("available"), QVariant(false));
    EXPECT_EQ(integer("printBytes", bytes("refused")), 0);
    QTest::qWait(500);
    EXPECT_EQ(cups.connections(), 0u);
}

TEST_F(CupsPrinterChannelTest, ANameOutsideAsciiFromTheListOpensAndPrints) {
    const QString name = QString::fromUtf8("Köök");
    ASSERT_TRUE(cups.addRawQueue(name)) << cups.lastToolOutput().toStdString();
    // The name must come back from the list unchanged, because that same text is then used to open
    // the queue.
    ASSERT_EQ(entry(name).value("name"), QVariant(name));
    EXPECT_EQ(integer("connectPrinter", QVariantMap{{"name", name}}), 1);
    // These two bytes are not valid UTF-8, so their arrival unchanged shows that the data is not
    // handled as text.
    EXPECT_EQ(integer("printBytes", bytes("\xE4\xF6")), 1);
    const std::vector<QByteArray> jobs = cups.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], QByteArray("\xE4\xF6"));
}
