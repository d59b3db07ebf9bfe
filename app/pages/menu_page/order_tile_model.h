#pragma once

#include "pages/menu_page/order_card_rules.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What a board card and a list row share: the order record the view feeds,
// its elapsed-time counter fed apart, the ring and time text (notified on
// their own, so a tick repaints the time alone) and the session context the
// shown values are computed in.
class OrderTileModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(qint64 timeElapsedInSeconds READ timeElapsedInSeconds WRITE setTimeElapsedInSeconds NOTIFY
                   orderChanged)
    Q_PROPERTY(bool showRing READ showRing NOTIFY timeChanged)
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(bool timeIsLate READ timeIsLate NOTIFY timeChanged)
    // Asked before Not delivered; it names the money taken when the order holds some.
    Q_PROPERTY(QString notDeliveredQuestion READ notDeliveredQuestion NOTIFY orderChanged)
public:
    // The user, branch and couriers; read from the session's stores unless set.
    void setContext(OrderCardContext context);

    QVariant order() const { return QVariant::fromValue(m_order); }
    void setOrder(const QVariant& order);
    void setOrder(const OrderPostDto& order);
    const OrderPostDto& orderRecord() const { return m_order; }
    qint64 timeElapsedInSeconds() const { return m_order.timeElapsedInSeconds; }
    void setTimeElapsedInSeconds(qint64 seconds);

    bool showRing() const { return m_time.showRing; }
    double progress() const { return m_time.progress; }
    QString timeText() const { return m_time.text; }
    bool timeIsLate() const { return m_time.late; }
    QString notDeliveredQuestion() const;

signals:
    void orderChanged();
    void timeChanged();

protected:
    struct TimeView {
        bool showRing = false;
        double progress = 0;
        QString text;
        bool late = false;
        bool operator==(const TimeView&) const = default;
    };

    explicit OrderTileModel(QObject* parent);

    OrderCardContext context() const;
    bool hasOrder() const { return m_hasOrder; }
    // Takes the time values, notifying only when one changed.
    void publishTime(const TimeView& time);
    // Computes every shown value again from the order and the context.
    virtual void recompute() = 0;

    OrderPostDto m_order;

private:
    bool m_hasOrder = false;
    TimeView m_time;
    std::optional<OrderCardContext> m_context;
};
