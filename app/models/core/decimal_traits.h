#pragma once

#include "models/core/value_traits.h"
#include "utils/decimal.h"

// Exact decimals inside records that never travel as JSON (the counted cash
// rows): compared exactly, shown by their shortest exact text. No JSON form on
// purpose, so a record that tried to send one fails to compile.
template <> struct ValueTraits<Decimal> {
    static bool equal(const Decimal& a, const Decimal& b) { return a == b; }
    static std::size_t hash(const Decimal& v) { return v.hash(); }
    static void text(std::string& out, const Decimal& v) { out += v.toString(); }
};
