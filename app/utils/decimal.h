#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

// Exact decimal arithmetic for money. Backed by a GMP rational so that sums,
// differences and products of decimal amounts never drift (0.3 - 0.1 == 0.2).
class Decimal {
public:
    Decimal() = default;
    Decimal(int v) : m_value(v) {}
    Decimal(long v) : m_value(v) {}
    Decimal(long long v) : m_value(static_cast<long>(v)) {}

    // Parses "12", "-0.5", "1.25e-3". Throws std::invalid_argument on other text.
    static Decimal parse(std::string_view text);
    // The decimal of the double's shortest round-trip text: fromDouble(0.1) is exactly 1/10.
    static Decimal fromDouble(double v);

    // Correctly rounded (to nearest, ties to even) conversion back to a double.
    double toDouble() const;
    // Rounded to `places` decimals, halves away from zero.
    Decimal round(int places = 0) const;
    // Cut toward zero to `places` decimals.
    Decimal truncate(int places = 0) const;
    // Fixed-point text with exactly `places` decimals (rounded half away from zero).
    std::string toStringAsFixed(int places) const;
    // Shortest exact text when the value has a finite decimal expansion, else 20 places.
    std::string toString() const;

    bool isZero() const { return sgn(m_value) == 0; }
    bool isNegative() const { return sgn(m_value) < 0; }
    Decimal abs() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    // Division by zero throws std::domain_error.
    Decimal& operator/=(const Decimal& o);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return cmp(a.m_value, b.m_value) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        const int c = cmp(a.m_value, b.m_value);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    std::size_t hash() const;
    const mpq_class& raw() const { return m_value; }

private:
    explicit Decimal(mpq_class v) : m_value(std::move(v)) { m_value.canonicalize(); }
    mpq_class m_value;
};
