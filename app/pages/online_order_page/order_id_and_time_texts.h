#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The texts of an online dialog's id-and-time block for an order record: id
// and daily number, the time it came in and the time it is due (none when as
// soon as possible). A missing id or time leaves its text empty.
class OrderIdAndTimeTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(QString idText READ idText NOTIFY changed)
    Q_PROPERTY(QString inTime READ inTime NOTIFY changed)
    Q_PROPERTY(bool hasDueTime READ hasDueTime NOTIFY changed)
    // Given a time, the order reads "For" it; else "as soon as possible" and the due time if any.
    Q_PROPERTY(bool hasGivenTime READ hasGivenTime NOTIFY changed)
    Q_PROPERTY(QString forTime READ forTime NOTIFY changed)
public:
    using QObject::QObject;

    QVariant order() const { return m_order; }
    void setOrder(const QVariant& order);
    QString idText() const;
    QString inTime() const;
    bool hasDueTime() const;
    bool hasGivenTime() const;
    QString forTime() const;

signals:
    void changed();

private:
    QVariant m_order;
};
