#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

class PrintJobTicket;

// Runs print jobs one at a time, first in, first out. A job that fails neither
// blocks the queue nor loses the jobs behind it: its error goes to whoever
// awaits that job. Jobs have no time-out of their own.
class PrintQueue : public QObject {
    Q_OBJECT
public:
    using Job = std::function<QCoro::Task<>()>;

    using QObject::QObject;

    // Queues the job and completes when it has run, with its error if it failed.
    // The job starts even when nobody awaits the returned task.
    QCoro::Task<> add(Job job);

    bool isIdle() const { return !m_running && m_pending.empty(); }

signals:
    // The last queued job has finished and nothing is waiting.
    void drained();

private:
    QCoro::Task<> drain();

    std::deque<std::pair<Job, std::shared_ptr<PrintJobTicket>>> m_pending;
    bool m_running = false;
};
