/*
 * Decides at random, repeatably for a given seed, which order requests go wrong and how, and
 * counts the faults drawn of each kind.
 */
#include "rest/fault_plan.h"

const char* FaultPlan::name(Kind kind) {
    switch (kind) {
    case Kind::Unauthorized:
        return "unauthorized";
    case Kind::DropBeforeHandling:
        return "drop_before";
    case Kind::HandleThenDrop:
        return "handle_then_drop";
    case Kind::HandleThenLateAnswer:
        return "late_answer";
    case Kind::HandleThenServerError:
        return "handle_then_5xx";
    case Kind::HandleThenRestart:
        return "handle_then_restart";
    }
    return "";
}

FaultPlan::FaultPlan(std::uint32_t seed, double rate, std::chrono::milliseconds lateBy)
    : m_seed(seed), m_rate(rate), m_lateBy(lateBy), m_random(seed) {}

std::optional<FaultPlan::Kind> FaultPlan::draw(const QString& path) {
    // Other paths return before a random number is used, so they don't shift the sequence of
    // faults. "/orders/5" qualifies, "/ordersX" does not.
    if (path != QStringLiteral("/orders") && !path.startsWith(QStringLiteral("/orders/")))
        return std::nullopt;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The chance lies in [0, 1), so a rate of 0 never faults and 1 does each time.
    if (chance(m_random) >= m_rate)
        return std::nullopt;
    std::uniform_int_distribution<int> pick(0, kindCount - 1);
    const auto kind = static_cast<Kind>(pick(m_random));
    ++m_hits[static_cast<std::size_t>(kind)];
    return kind;
}
