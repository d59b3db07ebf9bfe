#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

// The device's persistent identifier, sent with every created order and
// compared with the "UniqueId" of order hub events. Made once (the current
// time in microseconds since the epoch followed by "windows"), stored, and
// never replaced: it survives sign-outs, store re-creation and restarts.
class DeviceInfoState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(QString deviceId READ deviceIdText NOTIFY deviceIdChanged)
public:
    using QObject::QObject;

    // Microseconds since 1970-01-01 00:00 UTC; tests pin it.
    static inline std::function<std::int64_t()> clock;

    // None until initDevice has run.
    const std::optional<QString>& deviceId() const { return m_deviceId; }
    QString deviceIdText() const { return m_deviceId.value_or(QString()); }

    // Reads the stored id, making and storing one when none is stored.
    QCoro::Task<> initDevice();

signals:
    void deviceIdChanged();

private:
    std::optional<QString> m_deviceId;
};
