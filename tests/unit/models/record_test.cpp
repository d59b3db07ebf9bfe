/*
 * Defines small sample records and checks what the record layer derives from their fields() lists:
 * reading, writing, copyWith, equality, hashing and text. A test typically reads a record from
 * JSON text, so the read rules are exercised throughout, and then compares a derived result with a
 * literal. The flags Required, Secret and NotInJson, and a separate key given by keyed, change how
 * a single field is treated. The expected strings depend on the order and the defaults of the
 * sample fields, so a change to a struct means a change to those literals.
 */
#include "constants/order_enums.h"
#include "models/core/record.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

struct SampleLine {
    std::int64_t id = 0;
    double price = 0;
    QV_RECORD(SampleLine)
    static auto fields() { return std::make_tuple(field("id", &SampleLine::id, Required), field("price", &SampleLine::price)); }
};

// Holds one field of each kind the rules tell apart: plain values, enums, optionals, a list of
// records, a map, and fields with a special flag. Comparisons against the written JSON and the
// text cover the whole struct.
struct SampleOrder {
    std::int64_t id = 0;
    std::string note;
    bool paid = false;
    OrderStatus status = OrderStatus::New;
    std::optional<OrderType> type;
    std::optional<DateTime> deadline;
    std::optional<std::string> comment;
    ImmList<SampleLine> lines;
    ImmMap<std::string> names;
    // Secret affects the text only: toText prints ***, while recordToJson writes the real value.
    std::string password;
    // NotInJson keeps the field out of reading and writing: a localOnly of 99 in the input leaves
    // 7 here. It still appears in toText.
    int localOnly = 7;
    QV_RECORD(SampleOrder)
    static auto fields() {
        // This order is the order of the keys in the written JSON and of the fields in toText,
        // whatever order the input had.
        return std::make_tuple(field("id", &SampleOrder::id, Required), field("note", &SampleOrder::note),
                               field("paid", &SampleOrder::paid), field("status", &SampleOrder::status),
                               field("type", &SampleOrder::type), field("deadline", &SampleOrder::deadline),
                               keyed("comment", "Comment", &SampleOrder::comment), field("lines", &SampleOrder::lines),
                               field("names", &SampleOrder::names), field("password", &SampleOrder::password, Secret),
                               field("localOnly", &SampleOrder::localOnly, NotInJson));
    }
};

// Recursive records compile and compare deeply.
struct Table;
// Table is only declared at this point, so ImmList has to accept an element type that is still
// incomplete.
struct Branch {
    std::int64_t id = 0;
    ImmList<Table> tables;
    QV_RECORD(Branch)
    static auto fields() { return std::make_tuple(field("id", &Branch::id), field("tables", &Branch::tables)); }
};
struct Table {
    std::int64_t id = 0;
    // The box does not show in the output: toText prints the branch as if it were held directly.
    Boxed<Branch> branch;
    QV_RECORD(Table)
    static auto fields() { return std::make_tuple(field("id", &Table::id), field("branch", &Table::branch)); }
};

SampleOrder read(const std::string& text) { return fromJsonText<SampleOrder>(text); }

} // namespace

TEST(RecordReading, AppliesTheReadRules) {
    struct Case {
        const char* json;
        bool ok;
        const char* errorPart; // part of the error message when it fails
    };
    // An error reads as path, colon, reason, with list indexes counted from 0, so lines[1] is the
    // second line. The last case fails at the root and has no path to check.
    const Case cases[] = {
        {R"({"id": 1})", true, ""},
        {R"({"id": 1, "unknownKey": {"x": 1}})", true, ""},          // unknown keys ignored
        {R"({"note": "x"})", false, "id: a value must be provided"},   // required missing
        {R"({"id": null})", false, "id: a value must be provided"},    // required null
        {R"({"id": "12"})", false, "id: expected an integer"},         // digits text is not an integer
        {R"({"id": 1, "paid": 1})", false, "paid: expected a boolean"}, // booleans only true/false
        {R"({"id": 1, "note": 5})", false, "note: expected a text"},
        {R"({"id": 1, "status": "new"})", false, "status: \"new\" is not a value of OrderStatus"},
        {R"({"id": 1, "type": "Takeaway"})", false, "type: \"Takeaway\" is not a value of OrderType"},
        {R"({"id": 1, "deadline": "yesterday"})", false, "deadline: \"yesterday\" is not a valid date"},
        {R"({"id": 1, "lines": [{"id": 1}, null]})", false, "lines[1]: expected an object"},
        {R"({"id": 1, "lines": [{"price": 1}]})", false, "lines[0].id: a value must be provided"},
        {R"({"id": 1, "lines": {}})", false, "lines: expected a list"},
        {R"([1])", false, "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // When read throws, the check after it is skipped and the handler judges the case
            // instead, so each case is checked on exactly one of the two ways.
            read(c.json);
            EXPECT_TRUE(c.ok);
        } catch (const JsonReadError& e) {
            EXPECT_FALSE(c.ok);
            EXPECT_NE(std::string(e.what()).find(c.errorPart), std::string::npos) << e.what();
        }
    }
}

TEST(RecordReading, DefaultsTruncationAndNumbers) {
    // Numbers are cut toward zero, so -3.9 becomes -3 where rounding down would give -4. A null
    // for a field that is not required leaves its default, and the integer 12 is accepted for a
    // double.
    const auto o = read(R"({"id": 3.9, "note": null, "lines": [{"id": -3.9, "price": 12}]})");
    EXPECT_EQ(o.id, 3);
    EXPECT_EQ(o.note, "");
    EXPECT_EQ(o.status, OrderStatus::New);
    EXPECT_FALSE(o.type.has_value());
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(o.lines[0].id, -3);
    EXPECT_EQ(o.lines[0].price, 12.0);
    EXPECT_EQ(o.localOnly, 7);
    EXPECT_EQ(read(R"({"id": 1, "localOnly": 99})").localOnly, 7);
}

TEST(RecordWriting, DeclarationOrderNoNullsDefaultsAlwaysWritten) {
    // The keys arrive out of declaration order, and et comes before en, so the output shows which
    // order is kept where.
    const auto o = read(R"({"Comment": "c", "id": 5, "names": {"et": "Supp", "en": "Soup"}})");
    // Record fields follow fields(), so id moves to the front, while the map keeps et before en as
    // it arrived. The unset type and deadline are left out, but an empty text, false and an empty
    // list are written.
    EXPECT_EQ(recordToJson(o).dump(),
              R"({"id":5,"note":"","paid":false,"status":"New","Comment":"c","lines":[],"names":{"et":"Supp","en":"Soup"},"password":""})");
    const auto withType = copyWith(o, set(&SampleOrder::type, OrderType::PickUp), set(&SampleOrder::comment, std::nullopt));
    const Json j = recordToJson(withType);
    EXPECT_EQ(j["type"], "PickUp");
    EXPECT_FALSE(j.contains("Comment"));
    // localOnly is lost on the way through JSON; the records are equal because both sides hold its
    // default of 7.
    EXPECT_EQ(read(j.dump()), withType);
}

TEST(RecordCopyWith, OmittedKeepsNullClearsValueReplaces) {
    const auto o = read(R"({"id": 1, "Comment": "keep", "note": "n"})");
    EXPECT_EQ(copyWith(o, set(&SampleOrder::note, std::string("x"))).comment, "keep");
    // For an optional field nullopt is a value to set, so the comment is cleared; leaving the
    // field out of the call, as above, keeps it.
    EXPECT_FALSE(copyWith(o, set(&SampleOrder::comment, std::nullopt)).comment.has_value());
    // A field that cannot be null ignores an empty argument.
    EXPECT_EQ(copyWith(o, set(&SampleOrder::note, std::optional<std::string>{})).note, "n");
    EXPECT_EQ(copyWith(o, set(&SampleOrder::note, std::optional<std::string>{"y"})).note, "y");
    // Lists not replaced are shared, not copied.
    EXPECT_TRUE(copyWith(o, set(&SampleOrder::note, std::string("x"))).lines.isSameList(o.lines));
}

TEST(RecordEquality, ListsByContentIdentityAvailableMapsIgnoreOrder) {
    const auto a = read(R"({"id": 1, "lines": [{"id": 1, "price": 2.5}], "names": {"en": "A", "et": "B"}})");
    const auto b = read(R"({"id": 1, "lines": [{"id": 1, "price": 2.5}], "names": {"et": "B", "en": "A"}})");
    EXPECT_EQ(a, b);
    // Equality ignores the order of map entries, so the hash has to ignore it too, or equal
    // records would land apart in a hash set.
    EXPECT_EQ(std::hash<SampleOrder>{}(a), std::hash<SampleOrder>{}(b));
    // Two separate reads build two separate lists. They are equal by content, and isSameList tells
    // them apart.
    EXPECT_FALSE(a.lines.isSameList(b.lines));
    EXPECT_NE(a, copyWith(a, set(&SampleOrder::paid, true)));
    // Collapsing to one element needs both the hash and the equality to agree. From here on the
    // variable hides the set() helper, so copyWith calls belong above it.
    std::unordered_set<SampleOrder> set{a, b};
    EXPECT_EQ(set.size(), 1u);
    // The stored order is kept although equality ignores it.
    EXPECT_EQ(a.names.entries().front().first, "en");
    EXPECT_EQ(b.names.entries().front().first, "et");
}

TEST(RecordText, ShowsEveryFieldWithSecretsRedacted) {
    auto o = read(R"({"id": 2, "lines": [{"id": 1, "price": 12}], "names": {"en": "A"},
                      "deadline": "2024-01-31T18:05:00.000Z", "password": "hunter2"})");
    // Fields are shown under their member name, so it is comment and not the JSON key Comment. An
    // enum value carries its type name, the price 12 is printed as 12.0, and an unset optional as
    // null.
    EXPECT_EQ(toText(o), "SampleOrder(id: 2, note: , paid: false, status: OrderStatus.New, type: null, "
                         "deadline: 2024-01-31 18:05:00.000Z, comment: null, lines: [SampleLine(id: 1, price: 12.0)], "
                         "names: {en: A}, password: ***, localOnly: 7)");
}

TEST(RecordRecursion, NestedRecordsCompareDeeply) {
    // b1 and b2 are built separately, each with its own box, so they are equal only if the
    // comparison looks inside. b3 differs solely in the id of the boxed branch, two levels down.
    const Branch b1{1, ImmList<Table>({Table{10, Boxed<Branch>(Branch{1, {}})}})};
    const Branch b2{1, ImmList<Table>({Table{10, Boxed<Branch>(Branch{1, {}})}})};
    const Branch b3{1, ImmList<Table>({Table{10, Boxed<Branch>(Branch{2, {}})}})};
    EXPECT_EQ(b1, b2);
    EXPECT_NE(b1, b3);
    EXPECT_EQ(recordFromJson<Branch>(recordToJson(b1)), b1);
    EXPECT_EQ(toText(b1), "Branch(id: 1, tables: [Table(id: 10, branch: Branch(id: 1, tables: []))])");
}
