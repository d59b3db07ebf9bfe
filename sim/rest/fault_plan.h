#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

// A seeded plan of faults over the order routes: each order request draws
// whether it fails, and how. Off unless a test or the bench puts one on the
// server; the same seed and the same requests give the same faults.
class FaultPlan {
public:
    enum class Kind {
        // 401 before the request is handled (an expired token).
        Unauthorized,
        // The connection is dropped before the request is handled.
        DropBeforeHandling,
        // The request is handled, then its connection dropped (a lost answer).
        HandleThenDrop,
        // The request is handled and answered only after the client gave up.
        HandleThenLateAnswer,
        // The request is handled, then answered with a 503.
        HandleThenServerError,
        // The request is handled, then the sim goes down (every connection
        // dropped, none accepted) and comes back after `lateBy`.
        HandleThenRestart,
    };
    static constexpr int kindCount = 6;
    static const char* name(Kind kind);

    // `rate`: the share of order requests that fail; `lateBy`: how long a late
    // answer waits (longer than the client's time-out).
    FaultPlan(std::uint32_t seed, double rate, std::chrono::milliseconds lateBy);

    std::uint32_t seed() const { return m_seed; }
    std::chrono::milliseconds lateBy() const { return m_lateBy; }
    // The fault of one request below the base ("/orders…"); none for other routes.
    std::optional<Kind> draw(const QString& path);
    int hits(Kind kind) const { return m_hits[static_cast<std::size_t>(kind)]; }

private:
    std::uint32_t m_seed;
    double m_rate;
    std::chrono::milliseconds m_lateBy;
    std::mt19937 m_random;
    std::array<int, kindCount> m_hits{};
};
