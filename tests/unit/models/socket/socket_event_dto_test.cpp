/*
 * Checks how a socket message becomes an event: its JSON keys and defaults, the mapping of the
 * type text to SocketEvents, and the test for the sending device. Reading only requires the type
 * to be a text. Whether it names a known event is decided later, when event() is called, and that
 * call can throw.
 */
#include "models/socket/socket_event_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(SocketEventDto, ReadsThePayload) {
    const auto event = fromJsonText<SocketEventDto>(
        R"({"Type": "order_created", "Id": 777, "status": true, "UniqueId": "dev-1"})");
    EXPECT_EQ(event.type, "order_created");
    EXPECT_EQ(event.id, 777);
    EXPECT_TRUE(event.status);
    EXPECT_TRUE(event.isFromDevice("dev-1"));
    EXPECT_FALSE(event.isFromDevice("dev-2"));

    // A missing Id reads as 0 and a null status as false, so neither is an error.
    const auto bare = fromJsonText<SocketEventDto>(R"({"Type": "SHIFT_CLOSED", "status": null})");
    EXPECT_EQ(bare.id, 0);
    EXPECT_FALSE(bare.status);
    EXPECT_FALSE(bare.isFromDevice("")); // no UniqueId differs from every device
    EXPECT_EQ(toText(bare), "SocketEventDto(type: SHIFT_CLOSED, id: 0, status: false, uniqueId: null)");
}

TEST(SocketEventDto, TypeUpperCasedNamesTheEvent) {
    struct Case {
        const char* type;
        SocketEvents event;
    };
    const Case cases[] = {
        {"order_created", SocketEvents::ORDER_CREATED},
        {"shift_opened", SocketEvents::SHIFT_OPENED},
        {"Product_Category_Deleted", SocketEvents::PRODUCT_CATEGORY_DELETED},
        {"INGREDIENT_UPDATED", SocketEvents::INGREDIENT_UPDATED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocketEventDto{.type = c.type}.event(), c.event) << c.type;
    // Upper-casing leaves the hyphen in place, and ORDER-CREATED matches no event name. The caller
    // gets an exception rather than a fallback event.
    EXPECT_THROW(SocketEventDto{.type = "order-created"}.event(), std::invalid_argument);
    EXPECT_THROW(SocketEventDto{.type = ""}.event(), std::invalid_argument);
}

TEST(SocketEventDto, BadInputNamesTheField) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The type "x" is accepted by the reader although it names no event, so those two cases fail
    // at the later key.
    const Case cases[] = {
        {R"({"Id": 1})", "Type"},
        {R"({"type": "order_created"})", "Type"}, // keys are capitalised
        {R"({"Type": 5})", "Type"},
        {R"({"Type": "x", "Id": "7"})", "Id"},
        {R"({"Type": "x", "status": "true"})", "status"},
    };
    for (const auto& c : cases) {
        expectReadFailsAt<SocketEventDto>(Json::parse(c.json), c.path);
    }
}
