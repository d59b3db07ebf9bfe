/*
 * Tests the choice of a cooking time for an order: the presets, the custom hour and minute, the
 * time left on an order already being cooked, and the limit set by a deadline. CookingTimeChoice
 * reads its order from a NewOrderState and the time from a clock that the tests replace, so
 * results in minutes can be stated exactly. The last test covers the texts shown when a request
 * fails.
 */
#include "store/cooking_time_choice/cooking_time_choice.h"

#include "http/api_exception.h"
#include "providers/translation/translate_key.h"
#include "store/new_order_state/new_order_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// 2026-03-10 12:00 local: every case reads this clock.
const DateTime kNow = DateTime::fromParts({2026, 3, 10, 12, 0}, false);

// Negative minutes give a time in the past.
DateTime minutesFromNow(int minutes) {
    return kNow.addSeconds(static_cast<std::int64_t>(minutes) * 60);
}

// Supplies the current branch and leaves the other services unset.
OrderStoreServices services() {
    OrderStoreServices s;
    s.currentBranch = [] {
        BranchModel b;
        b.id = 1;
        return std::optional(b);
    };
    return s;
}

// Leaves created, updated and deadline for the caller to set; the "no start time" row depends on
// their absence.
OrderPostDto savedOrder(OrderStatus status, int cookingTime = 0) {
    OrderPostDto o;
    o.id = 70;
    o.type = OrderType::Online;
    o.orderStatus = status;
    o.cookingTime = cookingTime;
    return o;
}

// The store is declared before the choice because members are built in that order and the choice
// is constructed from the store. The clock is replaced in the constructor body, before a test
// reads any time.
struct Fixture {
    NewOrderState store;
    CookingTimeChoice choice;
    Fixture(std::optional<OrderPostDto> order, bool limitByDeadline = false)
        : store(order, OrderType::Online, false, services()), choice(store, limitByDeadline) {
        choice.setClock([] { return kNow; });
    }
};

} // namespace

TEST(CookingTimeChoice, PresetsAndTheCustomTimeItRemembers) {
    Fixture f(std::nullopt);
    auto& c = f.choice;
    // One minute is the preset selected at the start.
    EXPECT_EQ(c.selectedMinute(), 1);
    EXPECT_EQ(c.minutes(), 1);
    EXPECT_FALSE(c.isEdit());
    EXPECT_EQ(c.describe(),
              "isCustom: false,\nselectedHour: 1,\nselectedCustomMinute: 0,\nselectedMinute: 1,\n"
              "minutes: 1,\ntime: 0");

    c.choosePreset(20);
    EXPECT_EQ(c.minutes(), 20);
    // Preset 0 is not a time but the switch to the custom one, which starts at 1 hour and 0
    // minutes and so gives 60.
    c.choosePreset(0);
    EXPECT_TRUE(c.isCustom());
    EXPECT_EQ(c.selectedMinute(), 0);
    EXPECT_EQ(c.minutes(), 60);
    c.setSelectedHour(2);
    c.setSelectedCustomMinute(30);
    // 2 * 60 + 30.
    EXPECT_EQ(c.minutes(), 150);

    c.choosePreset(5);
    EXPECT_FALSE(c.isCustom());
    EXPECT_EQ(c.minutes(), 5);
    // The hour and minute chosen earlier survived the visit to preset 5, so custom mode returns to
    // 150 and not to 60.
    c.choosePreset(0);
    EXPECT_EQ(c.minutes(), 150);
}

TEST(CookingTimeChoice, TimeLeftOnAFixedClock) {
    // Builds an order whose time counts from created, since updated and deadline stay absent.
    const auto startedAgo = [](OrderStatus status, int cookingTime, int minutesAgo) {
        auto o = savedOrder(status, cookingTime);
        o.created = minutesFromNow(-minutesAgo);
        return o;
    };
    // With a deadline the count starts at updated: -10 + 30 leaves 20 minutes. Counting from
    // created would give -500 + 30 = -470, so a wrong start is easy to see.
    auto withDeadline = startedAgo(OrderStatus::InPreparation, 30, 0);
    withDeadline.created = minutesFromNow(-500);
    withDeadline.updated = minutesFromNow(-10);
    withDeadline.deadline = minutesFromNow(120);
    auto withoutStart = savedOrder(OrderStatus::InPreparation, 30);

    // The time left is the start plus the cooking time minus now: 90 - 15 = 75, shown as 1 hour
    // 15. When overdue, 15 - 90 = -75 gives hours -1 and minutes 15, with the sign on the hours
    // only. At -30 the hours are 0 and the minutes 30, so only time() tells that the order is
    // late. An Accepted order shows its full 40 minutes however long ago it was created.
    struct Case {
        const char* name;
        std::optional<OrderPostDto> order;
        bool isEdit, hasTime;
        int time, hours, minutes;
        bool showsHours;
    } cases[] = {
        {"unsent", std::nullopt, false, false, 0, 0, 0, false},
        {"saved New", savedOrder(OrderStatus::New, 40), false, false, 0, 0, 0, false},
        {"75 left", startedAgo(OrderStatus::InPreparation, 90, 15), true, true, 75, 1, 15, true},
        {"75 over", startedAgo(OrderStatus::InPreparation, 15, 90), true, true, -75, -1, 15, true},
        {"30 over", startedAgo(OrderStatus::Ready, 10, 40), true, true, -30, 0, 30, false},
        // A part of a minute left counts as none.
        {"seconds left", startedAgo(OrderStatus::InPreparation, 1, 0), true, true, 1, 0, 1, false},
        {"Accepted: its cooking time", startedAgo(OrderStatus::Accepted, 40, 300), true, true, 40, 0, 40,
         false},
        {"a deadline counts from updated", withDeadline, true, true, 20, 0, 20, false},
        {"no start time", withoutStart, true, false, 0, 0, 0, false},
    };
    for (const auto& k : cases) {
        Fixture f(k.order);
        const auto& c = f.choice;
        EXPECT_EQ(c.isEdit(), k.isEdit) << k.name;
        // hasTime is separate from isEdit: an order in preparation without a start time is edited
        // but has no time to show, and its 0 must not be read as "due now".
        EXPECT_EQ(c.hasTime(), k.hasTime) << k.name;
        EXPECT_EQ(c.time(), k.time) << k.name;
        EXPECT_EQ(c.timeShowsHours(), k.showsHours) << k.name;
        EXPECT_EQ(c.timeHours(), k.hours) << k.name;
        EXPECT_EQ(c.timeMinutes(), k.minutes) << k.name;
    }
}

TEST(CookingTimeChoice, SavedOrderIsEditedByItsSavedCopy) {
    // The board's refreshed copy may already be past New while the saved
    // copy the screen opened with is what decides.
    Fixture f(savedOrder(OrderStatus::New));
    auto moved = f.store.order();
    moved.orderStatus = OrderStatus::InPreparation;
    // Replaces the store's current order only. The copy saved at construction is still New, and
    // isEdit goes by that one.
    f.store.setOrder(moved);
    EXPECT_FALSE(f.choice.isEdit());
}

TEST(CookingTimeChoice, CustomRangeFollowsTheDeadline) {
    const auto dueIn = [](int minutes) {
        auto o = savedOrder(OrderStatus::New);
        // The deadline is handed over in UTC while the clock is local, so the limit comes out
        // right only if moments are compared and not their calendar parts.
        o.deadline = minutesFromNow(minutes).toUtc();
        return o;
    };
    // The minute steps offered for an hour that the deadline does not cut short.
    const QList<int> allSteps = {0, 10, 20, 30, 40, 50};
    // The limit applies only when the deadline is more than 60 minutes ahead; otherwise the full
    // range stays, up to 12 * 60 + 50 = 770. With 95 minutes the largest hour is 1 and 35 minutes
    // remain, so the steps stop at 30. With 200 it is 3 hours and 20 minutes, so they stop at 20.
    // With 61 only the step 0 fits.
    struct Case {
        const char* name;
        OrderPostDto order;
        bool limited;
        int maximum;
        QList<int> hours, stepsAtLargestHour;
    } cases[] = {
        {"no deadline",
         savedOrder(OrderStatus::New),
         true,
         770,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 10, 20, 30, 40, 50}},
        {"45 ahead: the full range",
         dueIn(45),
         true,
         770,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 10, 20, 30, 40, 50}},
        {"exactly 60 ahead",
         dueIn(60),
         true,
         770,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 10, 20, 30, 40, 50}},
        {"past", dueIn(-30), true, 770, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 10, 20, 30, 40, 50}},
        {"61 ahead", dueIn(61), true, 61, {1}, {0}},
        {"95 ahead", dueIn(95), true, 95, {1}, {0, 10, 20, 30}},
        {"200 ahead", dueIn(200), true, 200, {1, 2, 3}, {0, 10, 20}},
        {"95 ahead, not limited",
         dueIn(95),
         false,
         770,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 10, 20, 30, 40, 50}},
    };
    for (const auto& k : cases) {
        Fixture f(k.order, k.limited);
        auto& c = f.choice;
        EXPECT_EQ(c.maximum(), k.maximum) << k.name;
        // The presets are not cut by the deadline: there are 12 in every row.
        EXPECT_EQ(c.availibleCookingMinutes().size(), 12) << k.name;
        EXPECT_EQ(c.hours(), k.hours) << k.name;
        // The selected hour is still the initial 1. It lies below the largest hour only if the
        // list holds more than one.
        if (k.hours.size() > 1)
            EXPECT_EQ(c.customMinutes(), allSteps) << k.name << ": below the largest hour";
        // The hours run from 1 without gaps, so the size of the list is also its largest hour.
        c.setSelectedHour(static_cast<int>(k.hours.size()));
        EXPECT_EQ(c.customMinutes(), k.stepsAtLargestHour) << k.name;
    }
}

TEST(CookingTimeChoice, WoltPreOrderTimeIsTheDeadline) {
    auto o = savedOrder(OrderStatus::New);
    o.platformType = "Wolt";
    o.deadline = minutesFromNow(500);
    // Both times are set and differ, so the result shows which one counts: 95 from the pre-order
    // time, where the deadline would have given 500.
    o.woltPreorderTime = minutesFromNow(95);
    Fixture f(o, true);
    EXPECT_TRUE(f.choice.isPlatformWolt());
    EXPECT_EQ(f.choice.maximum(), 95);
}

TEST(CookingTimeChoice, HoursAreMadeOnceAndAChosenMinuteStays) {
    auto o = savedOrder(OrderStatus::New);
    o.deadline = minutesFromNow(200);
    Fixture f(o, true);
    auto& c = f.choice;
    // This first call builds the list from the 200 minutes left, 3 hours and 20 minutes. The calls
    // after the clock has moved must return the same list.
    EXPECT_EQ(c.hours(), (QList<int>{1, 2, 3}));
    c.choosePreset(0);
    c.setSelectedHour(1);
    c.setSelectedCustomMinute(50);
    // Time passes: the largest hour and its minute limit follow, the list does not.
    c.setClock([] { return minutesFromNow(75); });
    EXPECT_EQ(c.hours(), (QList<int>{1, 2, 3}));
    // 200 - 75 leaves 125 minutes, which is 2 hours and 5 minutes. The largest hour drops to 2,
    // and at that hour only the step 0 fits.
    EXPECT_EQ(c.largestHour(), 2);
    c.setSelectedHour(2);
    EXPECT_EQ(c.customMinutes(), (QList<int>{0}));
    // The chosen 50 is not replaced when it drops out of the offered steps, so minutes() gives 2 *
    // 60 + 50 = 170, more than the 125 that are left.
    EXPECT_EQ(c.selectedCustomMinute(), 50);
    EXPECT_EQ(c.minutes(), 170);
}

TEST(CookingTimeChoice, FailureTextPerInstance) {
    // Wraps a failed response with the given status as an exception_ptr, the form in which
    // failureText takes its error.
    const auto http = [](int status) {
        ApiResponse response;
        response.statusCode = status;
        return std::make_exception_ptr(ApiException(ApiErrorKind::badResponse, ApiRequest{}, response,
                                                    QStringLiteral("status %1").arg(status), true));
    };
    const auto check = std::make_exception_ptr(OrderValidationError("Delivery zone is required"));
    const auto other = std::make_exception_ptr(std::runtime_error("lost"));
    const QString unexpected = translateKey("errors.unexpectedError");
    using C = CookingTimeChoice;
    // The kind decides how much of an error reaches the user. UnexpectedError gives the general
    // text for both errors tried. RequestMessage has a text of its own for status 403 and falls
    // back to the general one for 500 and for errors that are not from a request. CheckMessage
    // passes on the text of an OrderValidationError and gives the general text for a failed
    // request.
    struct Case {
        C::FailureText kind;
        std::exception_ptr error;
        QString text;
    } cases[] = {
        {C::UnexpectedError, http(403), unexpected},
        {C::UnexpectedError, check, unexpected},
        {C::RequestMessage, http(403), translateKey("errors.wrong_credentials")},
        {C::RequestMessage, http(500), unexpected},
        {C::RequestMessage, other, unexpected},
        {C::CheckMessage, check, "Delivery zone is required"},
        {C::CheckMessage, http(403), unexpected},
    };
    for (const auto& k : cases)
        EXPECT_EQ(C::failureText(k.kind, k.error), k.text) << int(k.kind) << " " << k.text.toStdString();
}
