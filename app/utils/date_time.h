#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A point in time plus whether it is a UTC or a local time. Times read from the
// backend keep that flag so that they are written back the way they came.
class DateTime {
public:
    struct Parts {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        int microsecond = 0; // 0..999999
    };

    DateTime() = default;
    static DateTime fromMicrosecondsSinceEpoch(std::int64_t us, bool isUtc) { return DateTime(us, isUtc); }
    // Calendar fields taken as UTC or as local time of the system time zone.
    static DateTime fromParts(const Parts& p, bool isUtc);

    // ISO-8601: a date, optionally "T" or a blank and a time with optional seconds
    // and fraction, optionally "Z" or an offset (then UTC). Without a zone: local.
    static std::optional<DateTime> tryParse(std::string_view text);

    // The current time as a local time, from the process-wide clock.
    static DateTime now();
    // Replaces the clock behind now(); pass nullptr to restore the system clock.
    static void setClock(std::function<std::int64_t()> microsecondsSinceEpoch);

    std::int64_t microsecondsSinceEpoch() const { return m_us; }
    std::int64_t millisecondsSinceEpoch() const;
    bool isUtc() const { return m_utc; }
    DateTime toUtc() const { return DateTime(m_us, true); }
    DateTime toLocal() const { return DateTime(m_us, false); }
    DateTime addMicroseconds(std::int64_t us) const { return DateTime(m_us + us, m_utc); }
    DateTime addSeconds(std::int64_t s) const { return addMicroseconds(s * 1'000'000); }

    // Calendar fields in the time's own zone (UTC or local).
    Parts parts() const;

    // "2024-01-31T18:05:00.000", microseconds only when non-zero, "Z" only for UTC.
    std::string toIso8601() const;
    // The same with a blank in place of the "T".
    std::string toDisplayString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_us == b.m_us && a.m_utc == b.m_utc; }
    bool isBefore(const DateTime& o) const { return m_us < o.m_us; }
    bool isAfter(const DateTime& o) const { return m_us > o.m_us; }

private:
    DateTime(std::int64_t us, bool utc) : m_us(us), m_utc(utc) {}
    std::string format(char separator) const;
    std::int64_t m_us = 0;
    bool m_utc = false;
};
