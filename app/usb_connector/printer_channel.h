#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

// One reply of a method channel: a value, "not implemented", or a failed call
// (the codec or the other side raised an error). A reply of 0 or false is a
// value, not a failure.
struct ChannelReply {
    enum class Kind { Value, NotImplemented, Failure };

    Kind kind = Kind::NotImplemented;
    QVariant value;
    QString error;

    static ChannelReply success(QVariant value) { return {Kind::Value, std::move(value), {}}; }
    static ChannelReply notImplemented() { return {Kind::NotImplemented, {}, {}}; }
    static ChannelReply failure(QString error) { return {Kind::Failure, {}, std::move(error)}; }

    bool isValue() const { return kind == Kind::Value; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
    bool isFailure() const { return kind == Kind::Failure; }

    // The only reply that counts as success: the integer 1 (not true, not 1.0).
    bool isOne() const {
        if (kind != Kind::Value)
            return false;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return value.toLongLong() == 1;
        default:
            return false;
        }
    }
};

// The host's printer channel "com.quorvel.pos.quorvel_app" as the application
// sees it: a method name and one argument (not necessarily a map).
class PrinterChannel {
public:
    virtual ~PrinterChannel() = default;
    virtual QCoro::Task<ChannelReply> invokeMethod(const QString& method, const QVariant& argument = {}) = 0;
};

inline const QString printerChannelName = QStringLiteral("com.quorvel.pos.quorvel_app");
