/*
 * Checks how PrinterChannelHandler turns a method name and a QVariant argument into spooler calls
 * and a reply. A fake spooler records the calls in a SpoolerCalls that the test owns and answers
 * with the results set there. The replies fall into three kinds: the spooler's own result, a plain
 * false for a bad argument, and "not implemented" for an unknown name.
 */
#include "printer_channel.h"

#include <gtest/gtest.h>

#include <QVariantHash>

namespace {

// Records what the handler asks of the spooler and answers as told.
struct SpoolerCalls {
    std::vector<std::string> opened;
    std::vector<std::string> printed;
    int closes = 0;
    // The results can be changed in the middle of a test, since the fake reads them on each call.
    int openResult = 1;
    int printResult = 1;
    std::vector<spooler::PrinterEntry> printers;
};

class FakeSpooler final : public spooler::Spooler {
public:
    explicit FakeSpooler(SpoolerCalls& calls) : calls_(calls) {}
    std::vector<spooler::PrinterEntry> enumeratePrinters() override { return calls_.printers; }
    int openPrinterByName(const std::string& name) override {
        calls_.opened.push_back(name);
        return calls_.openResult;
    }
    int printRawBytes(const unsigned char* data, std::size_t size) override {
        // Built from pointer and size, so zero bytes do not cut the record short.
        calls_.printed.emplace_back(reinterpret_cast<const char*>(data), size);
        return calls_.printResult;
    }
    int closePrinter() override {
        ++calls_.closes;
        return 1;
    }

private:
    // The handler owns the fake, so the records live outside it, where the test can still read
    // them.
    SpoolerCalls& calls_;
};

class PrinterChannelHandlerTest : public ::testing::Test {
protected:
    // Declared before the handler, so it exists when the fake takes its reference and is destroyed
    // after it.
    SpoolerCalls calls;
    PrinterChannelHandler handler{std::make_unique<FakeSpooler>(calls)};
};

// The type is checked as well, because an integer 0 would also convert to false.
bool isFalse(const ChannelReply& reply) {
    return reply.isValue() && reply.value.typeId() == QMetaType::Bool && !reply.value.toBool();
}

// The type check matters here too: a true reply would convert to 1 and pass for a result.
int integer(const ChannelReply& reply) {
    EXPECT_TRUE(reply.isValue());
    EXPECT_EQ(reply.value.typeId(), QMetaType::Int);
    return reply.value.toInt();
}

} // namespace

TEST_F(PrinterChannelHandlerTest, ArgumentsThatAreNotAMapOrMalformedAnswerFalseWithoutTouchingTheSpooler) {
    // Covers arguments that are no map, a missing one, and maps whose value has the wrong type.
    // The number 7 is not turned into the name "7".
    const std::vector<std::pair<QString, QVariant>> cases = {
        {"connectPrinter", QVariant(QStringLiteral("P"))},
        {"connectPrinter", QVariant()},
        {"connectPrinter", QVariantList{QStringLiteral("P")}},
        {"connectPrinter", QVariantMap{{"name", 7}}},
        {"printBytes", QVariant(QByteArray("abc"))},
        {"printBytes", QVariant(1)},
        {"printBytes", QVariantMap{{"bytes", QStringLiteral("abc")}}},
    };
    for (const auto& [method, argument] : cases)
        EXPECT_TRUE(isFalse(handler.handle(method, argument)))
            << method.toStdString() << " " << argument.typeName();
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_TRUE(calls.printed.empty());
}

TEST_F(PrinterChannelHandlerTest, UnknownMethodsAreNotImplementedEvenWhenOnlyTheCaseDiffers) {
    // The argument is valid for connectPrinter, so the name alone causes the refusal. The close
    // count shows that "CLOSE" did not pass for "close".
    for (const QString method : {"getlist", "ConnectPrinter", "printbytes", "CLOSE", "print", ""})
        EXPECT_TRUE(handler.handle(method, QVariantMap{{"name", "P"}}).isNotImplemented())
            << method.toStdString();
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_EQ(calls.closes, 0);
}

TEST_F(PrinterChannelHandlerTest, MapArgumentsReachTheSpoolerWithMissingKeysAsEmptyValues) {
    EXPECT_EQ(integer(handler.handle("connectPrinter", QVariantMap{{"name", QString::fromUtf8("Köök ✓")}})),
              1);
    // A map without the key is still valid: the spooler is asked to open an empty name. A
    // QVariantHash is accepted like a QVariantMap.
    EXPECT_EQ(integer(handler.handle("connectPrinter", QVariantMap{})), 1);
    EXPECT_EQ(integer(handler.handle("connectPrinter", QVariantHash{{"name", "H"}})), 1);
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"K\xC3\xB6\xC3\xB6k \xE2\x9C\x93", "", "H"}));

    // Holds all 256 byte values, so stopping at a zero byte or treating the data as text would
    // change the result.
    const QByteArray all = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
    EXPECT_EQ(integer(handler.handle("printBytes", QVariantMap{{"bytes", all}})), 1);
    EXPECT_EQ(integer(handler.handle("printBytes", QVariantMap{})), 1);
    ASSERT_EQ(calls.printed.size(), 2u);
    EXPECT_EQ(calls.printed[0], all.toStdString());
    EXPECT_EQ(calls.printed[1], "");

    // A failing spooler answers with the integer 0, which stays distinct from the false given for
    // bad arguments.
    calls.openResult = 0;
    calls.printResult = 0;
    EXPECT_EQ(integer(handler.handle("connectPrinter", QVariantMap{{"name", "X"}})), 0);
    EXPECT_EQ(integer(handler.handle("printBytes", QVariantMap{{"bytes", QByteArray("x")}})), 0);
}

TEST_F(PrinterChannelHandlerTest, GetListAndCloseIgnoreTheirArgument) {
    calls.printers = {{"A", "Model A", true, true}, {"B", "", false, false}};
    // A plain string makes connectPrinter answer false, but here it has no effect.
    const ChannelReply list = handler.handle("getList", QStringLiteral("ignored"));
    ASSERT_TRUE(list.isValue());
    const QVariantList entries = list.value.toList();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap(),
              (QVariantMap{{"name", "A"}, {"model", "Model A"}, {"default", true}, {"available", true}}));
    EXPECT_EQ(entries[1].toMap(),
              (QVariantMap{{"name", "B"}, {"model", ""}, {"default", false}, {"available", false}}));
    EXPECT_EQ(integer(handler.handle("close", 5)), 1);
    EXPECT_EQ(calls.closes, 1);
}
