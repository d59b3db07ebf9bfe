/*
 * Pins a record whose fields are all optional: an empty object is valid, and only fields that hold
 * a value are written back. Values of the wrong kind are refused under the name of their key.
 */
#include "models/printer/printer_configuration_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(PrinterConfigurationDto, ReadsAndWritesOnlyWhatIsPresent) {
    struct Case {
        const char* json;
        const char* written;
    };
    // A false flag counts as present and is written, so it stays distinct from a flag that was
    // never set. Null is treated like a missing key, and the unknown key is dropped rather than
    // carried through.
    const Case cases[] = {
        {"{}", "{}"},
        {R"({"printCookFragment": false})", R"({"printCookFragment": false})"},
        {R"({"printCookFragment": true, "notificationEmail": null, "customerReceiptLowerText": "Thank you!",
            "customerReceiptUpperText": "Cafe Aurora", "printCustomerFragment": true, "printCourierFragment": false,
            "unknown": 1})",
         R"({"customerReceiptUpperText": "Cafe Aurora", "customerReceiptLowerText": "Thank you!",
            "printCustomerFragment": true, "printCourierFragment": false, "printCookFragment": true})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        expectSameJson(recordToJson(fromJsonText<PrinterConfigurationDto>(c.json)), Json::parse(c.written));
    }
    EXPECT_EQ(fromJsonText<PrinterConfigurationDto>("{}"), PrinterConfigurationDto{});
    EXPECT_EQ(toText(PrinterConfigurationDto{.printCookFragment = false}),
              "PrinterConfigurationDto.get(notificationEmail: null, customerReceiptUpperText: null, "
              "customerReceiptLowerText: null, printCustomerFragment: null, printCourierFragment: null, "
              "printCookFragment: false)");
}

TEST(PrinterConfigurationDto, WrongKindNamesTheField) {
    for (const char* json : {R"({"printCustomerFragment": "yes"})", R"({"customerReceiptUpperText": 5})"}) {
        // Each input has a single key, so the first key of the parsed object is also the path that
        // the error must name.
        expectReadFailsAt<PrinterConfigurationDto>(Json::parse(json), Json::parse(json).begin().key());
    }
}
