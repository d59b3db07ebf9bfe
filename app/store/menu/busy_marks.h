#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <vector>

// Ids of products or options whose status change is under way; the tiles
// show them as busy. A mark normally ends with the hub event that confirms
// the change; it also ends when its request fails, and a limit after a
// successful request when no event came, so no tile stays busy for good.
// Each mark is told apart by a ticket, so a late end of one request never
// takes away the mark of a newer request for the same id.
class BusyMarks : public QObject {
    Q_OBJECT
public:
    using Ticket = std::uint64_t;

    explicit BusyMarks(QObject* parent = nullptr) : QObject(parent) {}

    void setConfirmationLimit(std::chrono::milliseconds limit) { m_limit = limit; }

    // The marked ids, oldest mark first (an id may be marked twice).
    std::vector<std::int64_t> ids() const;
    bool contains(std::int64_t id) const;

    Ticket add(std::int64_t id);
    // The request failed: no event will confirm it.
    void requestFailed(Ticket ticket);
    // The request succeeded: the event should follow within the limit.
    void requestSucceeded(Ticket ticket);
    // The confirming event: ends the oldest mark of the id.
    void confirm(std::int64_t id);

signals:
    void changed();

private:
    struct Mark {
        std::int64_t id;
        Ticket ticket;
    };
    void remove(Ticket ticket);

    std::vector<Mark> m_marks;
    Ticket m_next = 1;
    std::chrono::milliseconds m_limit{30000};
};
