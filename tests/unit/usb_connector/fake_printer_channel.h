/*
 * Plays the printer host for tests. Each invokeMethod call is logged in calls first and then
 * answered without suspending, either with the next scripted reply or from a small model made of
 * printers, openable and the one open name. Scripted replies bypass that model, so a scripted
 * success for "connectPrinter" opens nothing and a scripted 1 for "printBytes" adds nothing to
 * printed.
 */
#pragma once

#include "usb_connector/printer_channel.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <deque>
#include <optional>
#include <vector>

// A host that answers like the real one from a few settings, records every
// call, and can be told to fail calls or answer something odd.
class FakePrinterChannel final : public PrinterChannel {
public:
    struct Call {
        QString method;
        QVariant argument;
    };

    QVariantList printers;             // the "getList" reply
    QSet<QString> openable;            // names "connectPrinter" opens
    // Any value other than 1 makes "printBytes" answer 0; the number set here is not itself sent
    // back.
    int printResult = 1;               // "printBytes" with a printer open
    std::deque<ChannelReply> scripted; // answers the next calls before anything else
    std::vector<Call> calls;
    std::optional<QString> open;
    std::vector<QByteArray> printed; // bytes of the "printBytes" calls answered 1

    void addPrinter(const QString& name, bool available = true) {
        printers.append(
            QVariantMap{{"name", name}, {"model", "Raw"}, {"default", false}, {"available", available}});
        // Availability only shows in the list reply: a printer added with available false can
        // still be opened by name.
        openable.insert(name);
    }

    QStringList methods() const {
        QStringList names;
        for (const Call& call : calls)
            names.append(call.method);
        return names;
    }

    // Lists attempts in call order, including those answered with 0 or by a scripted failure.
    QStringList connectedNames() const {
        QStringList names;
        for (const Call& call : calls)
            if (call.method == "connectPrinter")
                names.append(call.argument.toMap().value("name").toString());
        return names;
    }

    QCoro::Task<ChannelReply> invokeMethod(const QString& method, const QVariant& argument = {}) override {
        calls.push_back({method, argument});
        co_return answer(method, argument);
    }

private:
    ChannelReply answer(const QString& method, const QVariant& argument) {
        if (!scripted.empty()) {
            ChannelReply reply = scripted.front();
            scripted.pop_front();
            return reply;
        }
        if (method == "getList")
            return ChannelReply::success(printers);
        if (method == "connectPrinter") {
            const QString name = argument.toMap().value("name").toString();
            // The open printer is dropped before the name is checked. With A open, connecting to
            // an unknown B answers 0 and leaves nothing open, so a following "printBytes" answers
            // 0 too.
            open.reset();
            if (!openable.contains(name))
                return ChannelReply::success(0);
            open = name;
            return ChannelReply::success(1);
        }
        if (method == "printBytes") {
            if (!open || printResult != 1)
                return ChannelReply::success(0);
            printed.push_back(argument.toMap().value("bytes").toByteArray());
            return ChannelReply::success(1);
        }
        if (method == "close") {
            // Read before the reset, so the first "close" answers 1 and a second one in a row
            // answers 0.
            const bool wasOpen = open.has_value();
            open.reset();
            return ChannelReply::success(wasOpen ? 1 : 0);
        }
        return ChannelReply::notImplemented();
    }
};
