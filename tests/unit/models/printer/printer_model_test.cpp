/*
 * Pins the printer record, its rule for when two printers count as the same, and the text form of
 * a printer list. Name, address and port alone decide equality and hashing, so flags and stations
 * have to be checked field by field. The list functions build on the record's own reader and
 * writer, and report unusable text in two ways: an empty result or an exception.
 */
#include "models/printer/printer_model.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

// Sets just the three identity fields; the flags and stations keep their defaults.
PrinterModel lan(std::string name, std::string ip, std::string port) {
    PrinterModel p;
    p.printerName = std::move(name);
    p.ipAddressOrProductId = std::move(ip);
    p.portOrVendorId = std::move(port);
    return p;
}

} // namespace

TEST(PrinterModel, ReadsDefaultsAndWritesAllEightKeysInOrder) {
    const auto p = recordFromJson<PrinterModel>(Json::parse(
        R"({"printerName":"Bar","ipAddressOrProductId":"10.0.0.5","portOrVendorId":"9100","stations":null})"));
    EXPECT_FALSE(p.isUsb);
    EXPECT_TRUE(p.printCustomer);
    EXPECT_TRUE(p.printKitchen);
    EXPECT_TRUE(p.openDrawer);
    EXPECT_TRUE(p.stations.empty());
    // Comparing the dumped text also pins the key order, which a comparison of JSON values might
    // not. A JSON type that sorted its keys would fail here.
    EXPECT_EQ(
        recordToJson(p).dump(),
        R"({"printerName":"Bar","ipAddressOrProductId":"10.0.0.5","portOrVendorId":"9100","isUsb":false,)"
        R"("printCustomer":true,"printKitchen":true,"openDrawer":true,"stations":[]})");
}

TEST(PrinterModel, ReadsStationsAndShowsTheTextForm) {
    const auto p = recordFromJson<PrinterModel>(Json::parse(
        R"({"printerName":"K","ipAddressOrProductId":"USB","portOrVendorId":"Windows printer","isUsb":true,
            "printCustomer":false,"stations":[{"id":3.0,"name":"Grill","isActive":false}]})"));
    ASSERT_EQ(p.stations.size(), 1u);
    // An id given as 3.0 is accepted as the integer 3 and is written back without the fraction.
    EXPECT_EQ(p.stations[0].id, 3);
    EXPECT_EQ(toText(p),
              "PrinterModel(printerName: K, ipAddressOrProductId: USB, portOrVendorId: Windows printer, "
              "isUsb: true, printCustomer: false, printKitchen: true, openDrawer: true, "
              "stations: [StationsPrinterModel(id: 3, name: Grill, isActive: false)])");
    EXPECT_EQ(recordToJson(p.stations[0]).dump(), R"({"id":3,"name":"Grill","isActive":false})");
}

TEST(PrinterModel, RejectsWrongKinds) {
    // Each row has one fault: a missing key, a value of the wrong kind, or a station that is not
    // an object or lacks isActive. Port numbers must be text, and neither "false" nor 1 passes for
    // a flag.
    const char* bad[] = {
        R"({"ipAddressOrProductId":"a","portOrVendorId":"1"})",
        R"({"printerName":5,"ipAddressOrProductId":"a","portOrVendorId":"1"})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":9100})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":"1","isUsb":"false"})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":"1","openDrawer":1})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":"1","stations":{}})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":"1","stations":[1]})",
        R"({"printerName":"n","ipAddressOrProductId":"a","portOrVendorId":"1","stations":[{"id":1,"name":"x"}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(recordFromJson<PrinterModel>(Json::parse(text)), JsonReadError) << text;
}

TEST(PrinterModel, IdentityIsNameAddressAndPortOnly) {
    auto a = lan("Bar", "10.0.0.5", "9100");
    // The copy differs in a flag and in its stations but keeps all three identity fields, so it
    // must still count as the same printer.
    auto b = copyWith(a, set(&PrinterModel::printKitchen, false),
                      set(&PrinterModel::stations, ImmList<StationsPrinterModel>{{1, "Grill", true}}));
    EXPECT_TRUE(a.isSameWith(b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<PrinterModel>{}(a), std::hash<PrinterModel>{}(b));
    // Names are compared with case, so "bar" is another printer. The two lines after it change
    // only the address and only the port.
    EXPECT_FALSE(a.isSameWith(lan("bar", "10.0.0.5", "9100")));
    EXPECT_FALSE(a.isSameWith(lan("Bar", "10.0.0.6", "9100")));
    EXPECT_FALSE(a.isSameWith(lan("Bar", "10.0.0.5", "9101")));
    std::unordered_set<PrinterModel> known{a};
    // Lookup works because the hash follows the same three fields as equality; hashing a flag as
    // well could make b impossible to find.
    EXPECT_TRUE(known.count(b));
    // The match is b at index 1, found despite its different settings. An empty list gives -1, so
    // the result must be checked before it is used as an index.
    EXPECT_EQ(indexOfSamePrinter({lan("x", "1", "2"), b}, a), 1);
    EXPECT_EQ(indexOfSamePrinter({}, a), -1);
}

TEST(PrinterModel, StoredListFormat) {
    const std::vector<PrinterModel> list{lan("A", "10.0.0.1", "9100"), lan("B", "10.0.0.2", "9100")};
    const auto text = printersToJsonText(list);
    EXPECT_EQ(text.front(), '[');
    const auto back = printersFromJsonText(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].printerName, "B");
    // Valid JSON that is not a list gives an empty result. Text that is not JSON throws, and so
    // does a list with a bad element, so callers have to handle both outcomes.
    EXPECT_FALSE(printersFromJsonText(R"({"printerName":"A"})"));
    EXPECT_FALSE(printersFromJsonText("12"));
    EXPECT_ANY_THROW(printersFromJsonText("not json"));
    EXPECT_THROW(printersFromJsonText("[1]"), JsonReadError);
    EXPECT_THROW(printersFromJsonText(R"([{"printerName":"A","ipAddressOrProductId":"1"}])"), JsonReadError);
}
