/*
 * Loads expected JSON from disk and compares it recursively with what the code under test
 * produced. Mismatches are non-fatal test failures, so the walk goes on to sibling values and one
 * run can report several paths.
 */
#pragma once

// Test fixtures (tests/fixtures/…) and a key-by-key JSON comparison that
// names the first differing path and also checks key order and number kind.

#include "models/core/value_traits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string fixtureText(const std::string& relativePath) {
    std::ifstream in(std::string(QV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    // Throwing here names the missing file, where parsing empty text would only give a syntax
    // error.
    if (!in)
        throw std::runtime_error("missing fixture " + relativePath);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Json fixture(const std::string& relativePath) {
    return Json::parse(fixtureText(relativePath));
}

namespace fixture_detail {
// Parsing gives 12 the unsigned type, while the same value built from an int is signed; both map
// to one kind.
inline int kind(const Json& j) {
    // Integers compare alike whether signed or not; 12 and 12.0 do not.
    return j.is_number_unsigned() ? static_cast<int>(Json::value_t::number_integer)
                                  : static_cast<int>(j.type());
}
} // namespace fixture_detail

inline void expectSameJson(const Json& actual, const Json& expected, const std::string& path = "$") {
    // Needed before the value check at the end, because the JSON library's == takes 12 and 12.0 as
    // equal. Returning also keeps the branches below from treating a scalar as a container.
    if (fixture_detail::kind(actual) != fixture_detail::kind(expected)) {
        ADD_FAILURE() << path << ": expected " << expected.dump() << ", got " << actual.dump();
        return;
    }
    if (expected.is_object()) {
        std::vector<std::string> actualKeys, expectedKeys;
        for (auto it = actual.begin(); it != actual.end(); ++it)
            actualKeys.push_back(it.key());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            expectedKeys.push_back(it.key());
        // Compares the keys as sequences, so a, b against b, a fails even with equal values. Keys
        // missing on either side are reported here alone; the loop below visits just the shared
        // ones.
        EXPECT_EQ(actualKeys, expectedKeys) << "keys of " << path;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (actual.contains(it.key()))
                expectSameJson(actual.at(it.key()), it.value(), path + "." + it.key());
    } else if (expected.is_array()) {
        EXPECT_EQ(actual.size(), expected.size()) << "length of " << path;
        // Stops at the shorter array: with lengths 3 and 2, items 0 and 1 are still compared.
        for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
            expectSameJson(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

// Runs `read` and expects a JsonReadError whose path is `path`.
template <class Read>
void expectReadFailsAt(Read&& read, const std::string& path, const std::string& what = "") {
    // Only JsonReadError is caught; another exception type leaves this function and fails the test
    // by itself.
    try {
        read();
        ADD_FAILURE() << "read did not fail, expected an error at " << path << " " << what;
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), path) << e.what() << " " << what;
    }
}

template <class T> void expectReadFailsAt(const Json& json, const std::string& path) {
    expectReadFailsAt([&] { recordFromJson<T>(json); }, path, json.dump());
}
