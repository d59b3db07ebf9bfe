#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The reason typed in the without-payment tab, read when the completion is confirmed.
class PayState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
public:
    using QObject::QObject;

    QString reason() const { return m_reason; }
    void setReason(const QString& reason) {
        if (m_reason == reason)
            return;
        m_reason = reason;
        emit reasonChanged();
    }

signals:
    void reasonChanged();

private:
    QString m_reason;
};
