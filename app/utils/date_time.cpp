/*
 * Converts between microseconds since 1970-01-01 UTC and calendar fields, and reads and writes
 * their text form. The stored count is in UTC whatever the flag says; the flag decides whether
 * parts adds the local offset and whether format appends "Z". Parsing fills and checks Parts, then
 * reaches the instant through utcMicrosFromParts, using the offset in the text or, without one,
 * the system time zone. Formatting goes the other way through civilFromMicros.
 */
#include "utils/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <chrono>
#include <cstdio>

namespace {

// An empty function means the system clock. The static is built on first use, so it is ready even
// during another static's initialisation.
std::function<std::int64_t()>& nowSource() {
    static std::function<std::int64_t()> c;
    return c;
}

// Built-in division cuts toward zero; this rounds down, so that times before 1970 fall on the
// right day. floorDiv(-1, 1000) is -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the year's end, where it shifts no later month.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March. With n months since March, (153 * n + 2) / 5 is the
    // number of days before that month: 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime::Parts civilFromMicros(std::int64_t us) {
    const std::int64_t perDay = 86'400'000'000LL;
    std::int64_t days = floorDiv(us, perDay);
    // Because the day was rounded down, the remainder is never negative: -1 microsecond becomes
    // day -1 at 23:59:59.999999.
    std::int64_t rem = us - days * perDay;
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // The divisions take out the leap days before dividing by 365. The last term keeps day 146096,
    // the leap day that closes the 400 years, in year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March, so 10 and 11 are January and February, and the year is raised by one
    // for them below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime::Parts p;
    p.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    p.month = static_cast<int>(m);
    p.day = static_cast<int>(d);
    p.hour = static_cast<int>(rem / 3'600'000'000LL);
    rem %= 3'600'000'000LL;
    p.minute = static_cast<int>(rem / 60'000'000);
    rem %= 60'000'000;
    p.second = static_cast<int>(rem / 1'000'000);
    p.microsecond = static_cast<int>(rem % 1'000'000);
    return p;
}

// The fields are simply summed, so hour 24 carries over: 24:00 on 31 January becomes 00:00 on 1
// February.
std::int64_t utcMicrosFromParts(const DateTime::Parts& p) {
    return ((daysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) * 24 +
             p.hour) *
                60 +
            p.minute) *
               60'000'000LL +
           p.second * 1'000'000LL + p.microsecond;
}

// Offset of local time from UTC at a given UTC instant, in seconds.
int localOffsetAt(std::int64_t utcMicros) {
    const QDateTime dt =
        QDateTime::fromMSecsSinceEpoch(floorDiv(utcMicros, 1000), QTimeZone::systemTimeZone());
    return dt.offsetFromUtc();
}

// Reads exactly n digits. On failure both i and out keep their old values.
bool readDigits(std::string_view s, std::size_t& i, std::size_t n, int& out) {
    if (i + n > s.size())
        return false;
    int v = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const char c = s[i + k];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    i += n;
    out = v;
    return true;
}

} // namespace

DateTime DateTime::fromParts(const Parts& p, bool isUtc) {
    const std::int64_t asUtc = utcMicrosFromParts(p);
    if (isUtc)
        return DateTime(asUtc, true);
    // Local wall time → instant: the offset is that of the instant itself; two
    // passes settle it around daylight-saving changes.
    std::int64_t guess = asUtc - localOffsetAt(asUtc) * 1'000'000LL;
    // Example: the offset goes from -5 to -4 hours at 07:00 UTC and the wall time is 04:00. The
    // first pass looks at 04:00 UTC, finds -5 and gives 09:00; the second finds -4 there and gives
    // the right 08:00.
    guess = asUtc - localOffsetAt(guess) * 1'000'000LL;
    return DateTime(guess, false);
}

std::optional<DateTime> DateTime::tryParse(std::string_view s) {
    Parts p;
    std::size_t i = 0;
    // Each size check stands before its s[i++], so text that stops short is rejected without
    // reading past the end.
    if (!readDigits(s, i, 4, p.year) || i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, p.month) ||
        i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, p.day))
        return std::nullopt;
    // QDate knows the month lengths, so 2023-02-29 is refused here; it has no year 0 either.
    if (p.month < 1 || p.month > 12 || p.day < 1 || !QDate(p.year, p.month, p.day).isValid())
        return std::nullopt;
    std::optional<int> offsetSeconds;
    if (i < s.size() && (s[i] == 'T' || s[i] == 't' || s[i] == ' ')) {
        ++i;
        if (!readDigits(s, i, 2, p.hour) || i >= s.size() || s[i++] != ':' || !readDigits(s, i, 2, p.minute))
            return std::nullopt;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!readDigits(s, i, 2, p.second))
                return std::nullopt;
            if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
                ++i;
                std::size_t start = i;
                int micro = 0, digits = 0;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    // Digits after the sixth are dropped, not rounded, and shorter fractions are
                    // padded below: .1234567 gives 123456 and .5 gives 500000.
                    if (digits < 6) {
                        micro = micro * 10 + (s[i] - '0');
                        ++digits;
                    }
                    ++i;
                }
                if (i == start)
                    return std::nullopt;
                while (digits < 6) {
                    micro *= 10;
                    ++digits;
                }
                p.microsecond = micro;
            }
        }
        // 24:00 is the end of the day; any later time of hour 24 does not exist.
        const bool endOfDay = p.hour == 24 && p.minute == 0 && p.second == 0 && p.microsecond == 0;
        if ((p.hour > 23 && !endOfDay) || p.minute > 59 || p.second > 59)
            return std::nullopt;
        if (i < s.size()) {
            if (s[i] == 'Z' || s[i] == 'z') {
                ++i;
                offsetSeconds = 0;
            } else if (s[i] == '+' || s[i] == '-') {
                const int sign = s[i] == '-' ? -1 : 1;
                ++i;
                int oh = 0, om = 0;
                if (!readDigits(s, i, 2, oh))
                    return std::nullopt;
                // Accepts +02, +0200 and +02:00; after a colon the minutes are required.
                const bool colon = i < s.size() && s[i] == ':';
                if (colon)
                    ++i;
                if ((colon || i < s.size()) && !readDigits(s, i, 2, om))
                    return std::nullopt;
                if (oh > 23 || om > 59)
                    return std::nullopt;
                offsetSeconds = sign * (oh * 3600 + om * 60);
            }
        }
    }
    if (i != s.size())
        return std::nullopt;
    if (offsetSeconds) {
        // The fields are wall time at the given offset, so it is subtracted: 12:00+02:00 is kept
        // as 10:00 UTC, and the offset itself is lost.
        return DateTime(utcMicrosFromParts(p) - static_cast<std::int64_t>(*offsetSeconds) * 1'000'000LL,
                        true);
    }
    return fromParts(p, false);
}

DateTime DateTime::now() {
    if (nowSource())
        return DateTime(nowSource()(), false);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(std::chrono::duration_cast<std::chrono::microseconds>(since).count(), false);
}

void DateTime::setClock(std::function<std::int64_t()> microsecondsSinceEpoch) {
    nowSource() = std::move(microsecondsSinceEpoch);
}

std::int64_t DateTime::millisecondsSinceEpoch() const {
    return floorDiv(m_us, 1000);
}

DateTime::Parts DateTime::parts() const {
    if (m_utc)
        return civilFromMicros(m_us);
    // Shifting by the offset and then splitting as if UTC yields the local wall time.
    return civilFromMicros(m_us + static_cast<std::int64_t>(localOffsetAt(m_us)) * 1'000'000LL);
}

std::string DateTime::format(char separator) const {
    const Parts p = parts();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", p.year, p.month, p.day, separator,
                  p.hour, p.minute, p.second, p.microsecond / 1000);
    std::string out(buf);
    // Milliseconds are already written; this adds the rest. 123456 prints as .123456, 123000 as
    // .123.
    if (p.microsecond % 1000 != 0) {
        std::snprintf(buf, sizeof buf, "%03d", p.microsecond % 1000);
        out += buf;
    }
    if (m_utc)
        out += 'Z';
    return out;
}

std::string DateTime::toIso8601() const {
    return format('T');
}
std::string DateTime::toDisplayString() const {
    return format(' ');
}
