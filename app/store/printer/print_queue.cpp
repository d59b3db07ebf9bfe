/*
 * Keeps each job beside a ticket that outlives its place in the queue and carries the outcome from
 * the draining loop to the waiting task.
 */
#include "store/printer/print_queue.h"

#include <QCoro/QCoroSignal>

// The outcome of one job, for the task that waits for it.
class PrintJobTicket : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::exception_ptr error;
signals:
    void finished();
};

QCoro::Task<> PrintQueue::add(Job job) {
    auto ticket = std::make_shared<PrintJobTicket>();
    m_pending.emplace_back(std::move(job), ticket);
    // The loop starts at once, so a job that never suspends is finished before the check below;
    // awaiting its signal then would wait forever.
    if (!m_running)
        drain();
    if (!ticket->done)
        co_await qCoro(ticket.get(), &PrintJobTicket::finished);
    if (ticket->error)
        std::rethrow_exception(ticket->error);
}

QCoro::Task<> PrintQueue::drain() {
    m_running = true;
    while (!m_pending.empty()) {
        // Plain locals: GCC 12 destroys structured bindings twice in coroutines.
        Job job = std::move(m_pending.front().first);
        std::shared_ptr<PrintJobTicket> ticket = std::move(m_pending.front().second);
        m_pending.pop_front();
        try {
            QCoro::Task<> running = job();
            co_await std::move(running);
        } catch (...) {
            ticket->error = std::current_exception();
        }
        ticket->done = true;
        emit ticket->finished();
    }
    m_running = false;
    // Emitted after the running flag is cleared, so a slot that asks isIdle() gets true.
    emit drained();
}

#include "print_queue.moc"
