#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>

// Fires once: the private relay of nextSignal.
class SignalLatch : public QObject {
    Q_OBJECT
signals:
    void released();
};

// Completes at the next emission of the signal. qCoro(object, signal) alone
// stays connected until its queued resume runs, so a signal that fires twice
// before the event loop turns queues a second resume into a coroutine that may
// be gone by then. Here the latch takes one emission only, and the resume is
// queued on the latch, which goes (with anything still queued for it) when the
// coroutine ends.
template <class T, class Signal> QCoro::Task<> nextSignal(T* object, Signal signal) {
    SignalLatch latch;
    QObject::connect(
        object, signal, &latch, [&latch] { emit latch.released(); }, Qt::SingleShotConnection);
    co_await qCoro(&latch, &SignalLatch::released);
}
