/*
 * Drives a keyed list model from one set of rows to another and checks that it ends with exactly
 * the second set, in order. A small model over id and value rows supplies the key, and Qt's model
 * tester listens during both changes, so wrong change signals fail as well as wrong contents. Most
 * cases repeat an id, where matching rows by key is ambiguous.
 */
#include "utils/keyed_list_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

struct Row {
    std::int64_t id;
    int value;
    // Compares the value as well as the id, so a row that keeps its id but holds stale data fails
    // the test.
    bool operator==(const Row&) const = default;
};

class RowModel : public KeyedListModel<Row> {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        const Row* row = rowAt(index);
        return row && role == Qt::DisplayRole ? QVariant::fromValue(row->id) : QVariant();
    }

protected:
    std::int64_t keyOf(const Row& row) const override { return row.id; }
};

TEST(KeyedListModel, EndsWithExactlyTheRowsItWasGivenInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<Row> from, to;
    } cases[] = {
        {"an id listed twice drops to one", {{1, 0}, {2, 0}, {1, 1}}, {{1, 1}, {2, 0}}},
        {"an id listed twice drops to none", {{1, 0}, {2, 0}, {1, 1}}, {{2, 0}}},
        {"an id comes twice", {{1, 0}, {2, 0}}, {{2, 0}, {1, 0}, {2, 1}}},
        {"reordered and changed", {{1, 0}, {2, 0}, {3, 0}}, {{3, 0}, {1, 5}}},
    };
    for (const auto& c : cases) {
        RowModel model;
        // Attached before the first rows go in, and fatal, so a broken model rule aborts the run
        // at the step that caused it. Being declared after the model, it is also destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(c.from);
        model.setRows(c.to);
        EXPECT_EQ(model.rows(), c.to) << c.name;
        EXPECT_EQ(model.count(), static_cast<int>(c.to.size())) << c.name;
    }
}

} // namespace
