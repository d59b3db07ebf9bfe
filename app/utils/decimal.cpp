/*
 * Does decimal arithmetic on a GMP rational. Text becomes an integer mantissa combined with a
 * power of ten, and doubles take the same path through their shortest text. The constructor
 * reduces each fraction to lowest terms, which toString and hash rely on. Values are rounded or
 * cut only when a number of places or a double is asked for: the places methods scale by a power
 * of ten and divide to an integer.
 */
#include "utils/decimal.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace {

mpz_class pow10(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

// Integer division rounding halves away from zero.
mpz_class divRoundHalfAway(const mpz_class& num, const mpz_class& den) {
    mpz_class absNum = ::abs(num);
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), absNum.get_mpz_t(), den.get_mpz_t());
    if (2 * r >= den)
        ++q;
    return sgn(num) < 0 ? mpz_class(-q) : q;
}

} // namespace

Decimal Decimal::parse(std::string_view text) {
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::string digits;
    long exponent = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            anyDigit = true;
            // Digits after the point lower the exponent: 1.25e-3 has mantissa 125 and exponent -2,
            // then -5, which makes 125/100000.
            if (seenPoint)
                --exponent;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        throw std::invalid_argument("not a decimal number: " + std::string(text));
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E')
            throw std::invalid_argument("not a decimal number: " + std::string(text));
        long e = 0;
        std::string_view rest = s.substr(i + 1);
        // from_chars reads a minus sign but not a plus, so the plus is removed first.
        if (!rest.empty() && rest.front() == '+')
            rest.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), e);
        if (ec != std::errc() || ptr != rest.data() + rest.size() || rest.empty())
            throw std::invalid_argument("not a decimal number: " + std::string(text));
        exponent += e;
    }
    // The explicit base keeps a leading zero, as in "012", from selecting octal.
    mpz_class mantissa(digits, 10);
    if (negative)
        mantissa = -mantissa;
    mpq_class value;
    if (exponent >= 0)
        value = mpq_class(mantissa * pow10(static_cast<unsigned long>(exponent)));
    else
        value = mpq_class(mantissa, pow10(static_cast<unsigned long>(-exponent)));
    return Decimal(value);
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v))
        throw std::invalid_argument("not a finite number");
    char buf[64];
    // The shortest text may use an exponent, such as 1e+23, which parse accepts.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return parse(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
}

double Decimal::toDouble() const {
    // GMP's own conversion truncates (42.30 would come back as 42.29999…); round
    // to nearest, ties to even, by taking a 55+ bit quotient and rounding it.
    if (isZero())
        return 0.0;
    mpz_class num = ::abs(m_value.get_num());
    const mpz_class& den = m_value.get_den();
    // Gives the quotient 56 or 57 bits whatever the size of the operands, so at least three bits
    // lie below the 53 that a double holds.
    const long shift =
        56 + static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2)) - static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2));
    mpz_class scaledNum = num, scaledDen = den;
    if (shift >= 0)
        scaledNum <<= static_cast<mp_bitcnt_t>(shift);
    else
        scaledDen <<= static_cast<mp_bitcnt_t>(-shift);
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaledNum.get_mpz_t(), scaledDen.get_mpz_t());
    const long bits = static_cast<long>(mpz_sizeinbase(q.get_mpz_t(), 2));
    const long drop = bits - 53;
    mpz_class mant = q >> static_cast<mp_bitcnt_t>(drop);
    mpz_class rest = q - (mant << static_cast<mp_bitcnt_t>(drop));
    mpz_class half = mpz_class(1) << static_cast<mp_bitcnt_t>(drop - 1);
    const int c = cmp(rest, half);
    // A nonzero r means the true value lies above the half shown by the dropped bits, so it rounds
    // up. On an exact tie only an odd mantissa goes up.
    if (c > 0 || (c == 0 && (sgn(r) != 0 || mpz_odd_p(mant.get_mpz_t()))))
        ++mant;
    // Undoes the scaling by shift after drop bits were removed. A mantissa that rounded up to 2^53
    // still fits a double exactly.
    const double result = std::ldexp(mant.get_d(), static_cast<int>(drop - shift));
    return sgn(m_value) < 0 ? -result : result;
}

Decimal Decimal::round(int places) const {
    // places must not be negative, since the cast would turn it into a huge exponent.
    const mpz_class scale = pow10(static_cast<unsigned long>(places));
    const mpz_class scaled = divRoundHalfAway(m_value.get_num() * scale, m_value.get_den());
    return Decimal(mpq_class(scaled, scale));
}

Decimal Decimal::truncate(int places) const {
    const mpz_class scale = pow10(static_cast<unsigned long>(places));
    mpz_class q;
    mpz_class num = m_value.get_num() * scale;
    // This division cuts toward zero for either sign: -1.29 to one place gives -1.2.
    mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), m_value.get_den().get_mpz_t());
    return Decimal(mpq_class(q, scale));
}

std::string Decimal::toStringAsFixed(int places) const {
    const mpz_class scale = pow10(static_cast<unsigned long>(places));
    const mpz_class scaled = divRoundHalfAway(m_value.get_num() * scale, m_value.get_den());
    std::string digits = mpz_class(::abs(scaled)).get_str();
    if (places > 0) {
        // Keeps a digit before the point: 0.05 with two places is "5", padded to "005", then
        // "0.05".
        if (digits.size() <= static_cast<std::size_t>(places))
            digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    }
    // The sign is that of the rounded number, so -0.001 with two places prints 0.00 without a
    // minus.
    return (sgn(scaled) < 0 ? "-" : "") + digits;
}

std::string Decimal::toString() const {
    // A rational has a finite decimal expansion when its denominator is 2^a * 5^b.
    mpz_class den = m_value.get_den();
    int places = 0;
    // Each pass accounts for one decimal place, taking a 2 and a 5 together when it can: 20 goes
    // to 2, then 1, so 1/20 needs two places.
    while (places < 20 && den != 1) {
        if (mpz_divisible_ui_p(den.get_mpz_t(), 10))
            den /= 10;
        else if (mpz_divisible_ui_p(den.get_mpz_t(), 2))
            den /= 2;
        else if (mpz_divisible_ui_p(den.get_mpz_t(), 5))
            den /= 5;
        else
            break;
        ++places;
    }
    // Reached by other factors, as in 1/3, or by expansions longer than 20 places; the text is
    // then rounded.
    if (den != 1)
        places = 20;
    std::string s = toStringAsFixed(places);
    // Trimming needs a point, or the zeros of a whole number such as 100 would go.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

Decimal Decimal::abs() const { return Decimal(mpq_class(::abs(m_value))); }
Decimal Decimal::operator-() const { return Decimal(mpq_class(-m_value)); }

Decimal& Decimal::operator+=(const Decimal& o) {
    m_value += o.m_value;
    return *this;
}
Decimal& Decimal::operator-=(const Decimal& o) {
    m_value -= o.m_value;
    return *this;
}
Decimal& Decimal::operator*=(const Decimal& o) {
    m_value *= o.m_value;
    return *this;
}
Decimal& Decimal::operator/=(const Decimal& o) {
    // Tested first because GMP answers a zero divisor with a fatal signal, not a C++ exception.
    if (o.isZero())
        throw std::domain_error("division by zero");
    m_value /= o.m_value;
    return *this;
}

// Equal values share one reduced text, so 0.5 and 0.50 both hash "1/2".
std::size_t Decimal::hash() const {
    return std::hash<std::string>{}(m_value.get_str());
}
