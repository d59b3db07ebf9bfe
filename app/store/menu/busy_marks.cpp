/*
 * Marks lie in a vector in order of arrival, so a search from the front meets the oldest mark of
 * an id first. A mark ends by ticket when its request fails or its time runs out, and by id when
 * the hub confirms it. Ending one that is already gone changes nothing and emits nothing.
 */
#include "store/menu/busy_marks.h"

#include <QTimer>

#include <algorithm>

std::vector<std::int64_t> BusyMarks::ids() const {
    std::vector<std::int64_t> out;
    out.reserve(m_marks.size());
    for (const auto& mark : m_marks)
        out.push_back(mark.id);
    return out;
}

bool BusyMarks::contains(std::int64_t id) const {
    return std::any_of(m_marks.begin(), m_marks.end(), [id](const Mark& m) { return m.id == id; });
}

BusyMarks::Ticket BusyMarks::add(std::int64_t id) {
    const Ticket ticket = m_next++;
    m_marks.push_back({id, ticket});
    emit changed();
    return ticket;
}

void BusyMarks::requestFailed(Ticket ticket) {
    remove(ticket);
}

void BusyMarks::requestSucceeded(Ticket ticket) {
    // With this object as its context the timer dies with it, so the callback never runs on a
    // destroyed object.
    QTimer::singleShot(m_limit, this, [this, ticket] { remove(ticket); });
}

// With id 7 marked by tickets 1 and 2, one confirmation erases ticket 1 and contains(7) stays true
// until ticket 2 ends.
void BusyMarks::confirm(std::int64_t id) {
    auto it = std::find_if(m_marks.begin(), m_marks.end(), [id](const Mark& m) { return m.id == id; });
    if (it == m_marks.end())
        return;
    m_marks.erase(it);
    emit changed();
}

void BusyMarks::remove(Ticket ticket) {
    auto it =
        std::find_if(m_marks.begin(), m_marks.end(), [ticket](const Mark& m) { return m.ticket == ticket; });
    if (it == m_marks.end())
        return;
    m_marks.erase(it);
    emit changed();
}
