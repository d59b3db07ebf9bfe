#include "order_store_fixture.h"

#include "http/api_client.h"
#include "http/interceptors/interceptor.h"
#include "providers/translation/translate_key.h"

#include "store/delivery_order_state/delivery_order_state.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_write_gate.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"

#include <QTest>

#include <cmath>

// Two terminals on one order: terminal 2 is the sim changed as another device would, terminal 1
// an order screen with the order open. Each order screen that sends a saved order is one case.
class TwoTerminals : public OrderStoreFixture {
protected:
    struct Screen {
        const char* name;
        const char* type;
        Json extra;
        std::function<std::unique_ptr<OrderStoreBase>(TwoTerminals&, OrderPostDto)> open;
        // What the screen needs before its lines can be edited.
        std::function<QCoro::Task<>(OrderStoreBase&)> startEditing;
        // The screen's Cook (quick: Ready) for an order being edited.
        std::function<QCoro::Task<>(OrderStoreBase&)> cook;
    };

    template <typename Store>
    static std::unique_ptr<OrderStoreBase> make(TwoTerminals& t, OrderPostDto order) {
        t.customers.push_back(
            std::make_unique<CustomerState>(std::nullopt, order.customer, nullptr, nullptr));
        return std::make_unique<Store>(t.customers.back().get(), std::move(order), t.services());
    }
    static QCoro::Task<> nothing(OrderStoreBase&) { co_return; }
    static QCoro::Task<> confirmPicker(OrderStoreBase& s) {
        co_await static_cast<CourseOrderState&>(s).confirmCooking(CookingTimeChoice::UnexpectedError);
    }
    static QCoro::Task<> pressReady(OrderStoreBase& s) {
        co_await static_cast<QuickOrderState&>(s).onReadyPressed();
    }

    std::vector<Screen> screens() {
        const Json table = {{"tableId", 1}, {"busyGuestNumber", 2}, {"table", sim.state().tables[0]}};
        const Json delivery = {{"id", 31},
                               {"deliveryZoneId", 1},
                               {"deliveryAddress", "Pikk 5"},
                               {"deliveryFee", 2.5},
                               {"note", "uksekell"}};
        return {
            {"pickup", "PickUp", Json::object(), make<PickupOrderState>, nothing, confirmPicker},
            {"dine-in", "DineIn", {{"table", table}}, make<DineinOrderState>, nothing, confirmPicker},
            // A saved quick order is opened for editing by its Ready button, and sent by the next press.
            {"quick",
             "PickUp",
             {{"orderStatus", "Ready"}, {"isReadyMode", true}, {"cookingTime", 0}},
             make<QuickOrderState>,
             pressReady,
             pressReady},
            {"delivery",
             "Delivery",
             {{"deliveryDetails", delivery}},
             make<DeliveryOrderState>,
             nothing,
             [](OrderStoreBase& s) { return static_cast<DeliveryOrderState&>(s).confirmCookingTime(); }},
        };
    }

    // Soup, bread and tea, one of each, in the first course.
    std::unique_ptr<OrderStoreBase> openThreeLines(const Screen& screen, std::int64_t id) {
        Json extra = screen.extra;
        extra["orderProducts"] = Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1), simLine(3, 1, 0, 2)});
        auto store = screen.open(*this, seedOrder(id, screen.type, extra));
        runTask(screen.startEditing(*store));
        return store;
    }
    static void setQuantity(Json& order, std::int64_t productId, int quantity) {
        for (auto& line : order["orderProducts"])
            if (line["productId"] == productId)
                line["quantity"] = quantity;
    }
    static void removeLine(Json& order, std::int64_t productId) {
        auto& lines = order["orderProducts"];
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if ((*it)["productId"] == productId) {
                lines.erase(it);
                return;
            }
    }

    // Soup, bread and tea on the sim, its total the value of its lines, opened on this screen and on
    // a second device through the same client; neither hears of the other but through the server.
    struct TwoDevices {
        std::unique_ptr<OrderStoreBase> here;
        std::unique_ptr<OrderStoreBase> there;
    };
    TwoDevices openOnTwoDevices(const Screen& screen, std::int64_t id) {
        Json extra = screen.extra;
        extra["orderProducts"] = Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1), simLine(3, 1, 0, 2)});
        seedOrder(id, screen.type, extra);
        Json& seeded = *findById(sim.state().orders, id);
        seeded["totalPrice"] = OrderPricing::linesTotal(recordFromJson<OrderPostDto>(seeded)).toDouble();
        TwoDevices devices{screen.open(*this, simOrder(id)), screen.open(*this, simOrder(id))};
        runTask(screen.startEditing(*devices.here));
        runTask(screen.startEditing(*devices.there));
        return devices;
    }
    // The sim's order: its payments, its total and the value of its lines, in cents.
    struct Held {
        long paid;
        long total;
        long lines;
    };
    Held held(std::int64_t id) {
        const Json& order = *findById(sim.state().orders, id);
        Held h{0, std::lround(order["totalPrice"].get<double>() * 100),
               std::lround(OrderPricing::linesTotal(recordFromJson<OrderPostDto>(order)).toDouble() * 100)};
        for (const auto& p : order["orderPaymentMethods"])
            h.paid += std::lround(p["amount"].get<double>() * 100);
        return h;
    }
    // Another device ends the order: cancels it, or pays it in cash.
    struct EndedElsewhere {
        const char* name;
        bool cancel;
    };
    static constexpr EndedElsewhere kEndedElsewhere[] = {{"paid elsewhere", false},
                                                         {"cancelled elsewhere", true}};
    void endElsewhere(OrderStoreBase& there, bool cancel) {
        if (cancel)
            runTask(there.cancelOrder());
        else
            EXPECT_EQ(payInCash(there), std::optional<std::string>());
    }
    // The sim's payments are its total, and its total the value of its lines.
    void expectPaidInFull(std::int64_t id) {
        const Held h = held(id);
        EXPECT_EQ(h.paid, h.total);
        EXPECT_EQ(h.total, h.lines);
    }
    // Pays in cash what the screen shows as due; the refusal's key, none when it paid.
    std::optional<std::string> payInCash(OrderStoreBase& store) {
        auto& payable = static_cast<PayableOrderState&>(store);
        const auto blocks = cashBlocks(payable);
        try {
            runTask(payable.onPay(false));
        } catch (const OrderStepRefused& refusal) {
            // The money changed under staff: the screen keeps the refusal until it is closed. A
            // "wait and send again" is an ordinary toast.
            EXPECT_EQ(refusal.lasting(), std::string(refusal.what()) != "errors.changeOutcomeUnknown")
                << refusal.what();
            return refusal.what();
        }
        return std::nullopt;
    }
    std::vector<Screen> payingScreens() {
        auto all = screens();
        return {all[0], all[1]};
    }

    std::vector<std::unique_ptr<CustomerState>> customers;
};

TEST_F(TwoTerminals, EachSideKeepsWhatItChangedAndTheOtherSideFollows) {
    std::int64_t id = 1100;
    for (const auto& screen : screens()) {
        SCOPED_TRACE(screen.name);
        auto store = openThreeLines(screen, ++id);
        // Terminal 1 adds a tea while terminal 2 drops the soup and makes the bread three.
        store->onDishCountChange(1, 2, 0);
        changeElsewhere(id, [](Json& o) {
            removeLine(o, 1);
            setQuantity(o, 2, 3);
        });
        // The screen shows both sides' changes before anything is sent.
        std::map<std::int64_t, std::int64_t> shown;
        for (const auto& line : store->order().orderProducts)
            shown[line.productId] += line.quantity;
        EXPECT_EQ(shown, (std::map<std::int64_t, std::int64_t>{{2, 3}, {3, 2}}));

        runTask(screen.cook(*store));
        EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{2, 3}, {3, 2}}));
        // Nothing was changed on both sides.
        EXPECT_TRUE(warnings.empty());
    }
}

// A line or a field changed on both sides keeps this screen's value, and the screen says the
// order was changed elsewhere too; the same change on both sides is no conflict.
TEST_F(TwoTerminals, BothSidesChangedTheSameThing) {
    struct Case {
        const char* name;
        std::function<void(OrderStoreBase&)> here;
        std::function<void(Json&)> there;
        std::map<std::int64_t, std::int64_t> lines;
        std::string note;
        bool warned;
    };
    const Case cases[] = {
        {"bread two here, three there",
         [](OrderStoreBase& s) { s.onDishCountChange(1, 1, 0); },
         [](Json& o) { setQuantity(o, 2, 3); },
         {{1, 1}, {2, 2}, {3, 1}},
         "",
         true},
        {"bread removed here, three there",
         [](OrderStoreBase& s) { s.onDishCountChange(-1, 1, 0); },
         [](Json& o) { setQuantity(o, 2, 3); },
         {{1, 1}, {3, 1}},
         "",
         true},
        {"bread three on both",
         [](OrderStoreBase& s) { s.onDishCountChange(2, 1, 0); },
         [](Json& o) { setQuantity(o, 2, 3); },
         {{1, 1}, {2, 3}, {3, 1}},
         "",
         false},
        {"note typed here, another there",
         [](OrderStoreBase& s) { s.setNote("no onions"); },
         [](Json& o) { o["note"] = "allergy"; },
         {{1, 1}, {2, 1}, {3, 1}},
         "no onions",
         true},
        {"note only there",
         [](OrderStoreBase&) {},
         [](Json& o) { o["note"] = "allergy"; },
         {{1, 1}, {2, 1}, {3, 1}},
         "allergy",
         false},
    };
    const Screen pickup = screens()[0];
    std::int64_t id = 1200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        auto store = openThreeLines(pickup, ++id);
        c.here(*store);
        changeElsewhere(id, c.there);
        EXPECT_EQ(store->order().note.value_or(""), c.note);
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned && !warnings.empty())
            EXPECT_EQ(warnings[0], "toastMessage.orderChangedElsewhere");
        runTask(pickup.cook(*store));
        EXPECT_EQ(simQuantities(id), c.lines);
        EXPECT_EQ((*findById(sim.state().orders, id)).value("note", ""), c.note);
    }
}

TEST_F(TwoTerminals, ATypedNoteAndClientNameSurviveABoardCopyAndAreSent) {
    std::int64_t id = 1300;
    for (const auto& screen : screens()) {
        SCOPED_TRACE(screen.name);
        auto store = openThreeLines(screen, ++id);
        store->setNote("no onions");
        store->setClientName("Mari");
        // Terminal 2 makes the bread three and sets a cooking time; the note and name typed here stay.
        changeElsewhere(id, [](Json& o) {
            setQuantity(o, 2, 3);
            o["cookingTime"] = 25;
        });
        EXPECT_EQ(store->order().note, "no onions");
        EXPECT_EQ(store->order().clientName, "Mari");
        EXPECT_TRUE(warnings.empty());

        runTask(screen.cook(*store));
        const Json& saved = *findById(sim.state().orders, id);
        EXPECT_EQ(saved.value("note", ""), "no onions");
        EXPECT_EQ(saved.value("clientName", ""), "Mari");
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 3}, {3, 1}}));
    }
}

// The board card the user expanded stays so after an edit; only the quick screen folds it.
TEST_F(TwoTerminals, OnlyTheQuickScreenFoldsTheBoardCardOfAnEditedOrder) {
    std::int64_t id = 1400;
    for (const auto& screen : screens()) {
        SCOPED_TRACE(screen.name);
        folded.clear();
        auto store = openThreeLines(screen, ++id);
        store->onDishCountChange(1, 0, 0);
        runTask(screen.cook(*store));
        EXPECT_EQ(simQuantities(id)[1], 2);
        EXPECT_EQ(folded, std::string(screen.name) == "quick" ? std::vector<std::int64_t>{id}
                                                              : std::vector<std::int64_t>{});
    }
}

// A line change saved over another device's that this screen had not heard of: the backend
// merges the lines, the total it keeps is the value of the merged lines and the screen shows it.
TEST_F(TwoTerminals, ALineChangeSavedOverAnotherDevicesKeepsTheTotalOfTheLines) {
    std::int64_t id = 1500;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        there->onDishCountChange(2, 0, 0);
        runTask(screen.cook(*there));
        here->onDishCountChange(1, 2, 0);
        runTask(screen.cook(*here));

        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {2, 1}, {3, 2}}));
        const Held sent = held(id);
        EXPECT_EQ(sent.total, sent.lines);
        EXPECT_EQ(std::lround(here->order().totalPrice * 100), sent.total);

        EXPECT_EQ(payInCash(*here), std::optional<std::string>());
        expectPaidInFull(id);
    }
}

// The update that carried a total worth other lines is followed by one with only the right total;
// when that one is lost, the next press sends the total again without the screen's older lines.
TEST_F(TwoTerminals, ATotalLostAfterALineChangeOverAnotherDevicesIsSentAgainAlone) {
    // Drops the first update that carries only a total before the sim handles it.
    struct DropTotalOnly : Interceptor {
        RestServer* sim = nullptr;
        bool armed = true;
        QCoro::Task<ApiRequest> onRequest(ApiRequest request) override {
            if (armed && request.method == "PATCH" && request.body && request.body->contains("totalPrice") &&
                !request.body->contains("orderProducts")) {
                armed = false;
                sim->injectFault("PATCH", request.path, RestServer::Fault::Drop);
            }
            co_return request;
        }
    };
    std::int64_t id = 1550;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        there->onDishCountChange(2, 0, 0);
        runTask(screen.cook(*there));
        auto drop = std::make_shared<DropTotalOnly>();
        drop->sim = &sim;
        ApiClient::instance().addInterceptor(drop);
        here->onDishCountChange(1, 2, 0);
        // The screen shows the failure as its own error.
        try {
            runTask(screen.cook(*here));
        } catch (const std::exception&) {
        }
        EXPECT_FALSE(drop->armed);
        runTask(screen.cook(*here));

        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {2, 1}, {3, 2}}));
        const Held sent = held(id);
        EXPECT_EQ(sent.total, sent.lines);
        EXPECT_EQ(std::lround(here->order().totalPrice * 100), sent.total);
    }
}

// Pay pressed before this screen heard another device's change: the order is read back, the
// payment is refused with the new amount shown, nothing is booked; the next press pays it all.
TEST_F(TwoTerminals, APayBeforeHearingAnotherDevicesChangeIsRefusedThenPaysTheNewTotal) {
    std::int64_t id = 1600;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        there->onDishCountChange(1, 0, 0);
        runTask(screen.cook(*there));
        const auto printed = prints.size();
        drawerKicks = 0;

        EXPECT_EQ(payInCash(*here), std::optional<std::string>("toastMessage.amountDueChanged"));
        EXPECT_EQ(held(id).paid, 0);
        EXPECT_EQ((*findById(sim.state().orders, id))["paymentStatus"], "UnPaid");
        EXPECT_EQ(drawerKicks, 0);
        EXPECT_EQ(prints.size(), printed);

        EXPECT_EQ(payInCash(*here), std::optional<std::string>());
        expectPaidInFull(id);
        EXPECT_EQ(simQuantities(id)[1], 2);
    }
}

// An order paid or cancelled on another device is no longer paid here: refused with the reason,
// nothing booked over it, no drawer, no receipt.
TEST_F(TwoTerminals, APayOfAnOrderPaidOrCancelledElsewhereIsRefused) {
    std::int64_t id = 1700;
    for (const auto& screen : payingScreens())
        for (const auto& c : kEndedElsewhere) {
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            endElsewhere(*there, c.cancel);
            const Held before = held(id);
            const auto printed = prints.size();
            drawerKicks = 0;

            EXPECT_EQ(payInCash(*here), std::optional<std::string>("toastMessage.orderNotPayable"));
            const Held after = held(id);
            EXPECT_EQ(after.paid, before.paid);
            EXPECT_EQ(after.paid, c.cancel ? 0 : after.total);
            EXPECT_EQ(drawerKicks, 0);
            EXPECT_EQ(prints.size(), printed);
        }
}

// Completion without payment reads the order back first: one paid or cancelled on another device
// is refused with the reason and stays as it is, not brought back as completed.
TEST_F(TwoTerminals, ACompletionWithoutPaymentOfAnOrderPaidOrCancelledElsewhereIsRefused) {
    std::int64_t id = 1750;
    for (const auto& screen : payingScreens())
        for (const auto& c : kEndedElsewhere) {
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            endElsewhere(*there, c.cancel);
            const Json before = *findById(sim.state().orders, id);
            const auto printed = prints.size();

            std::optional<std::string> refusal;
            try {
                runTask(
                    static_cast<PayableOrderState&>(*here).onPay(false, true, QStringLiteral("staff meal")));
            } catch (const OrderStepRefused& refused) {
                refusal = refused.what();
            }
            EXPECT_EQ(refusal, std::optional<std::string>("toastMessage.orderNotPayable"));
            const Json& after = *findById(sim.state().orders, id);
            EXPECT_EQ(after["orderStatus"], before["orderStatus"]);
            EXPECT_EQ(after["paymentStatus"], before["paymentStatus"]);
            EXPECT_EQ(prints.size(), printed);
        }
}

// An order paid and completed, or cancelled, on another device takes no change here: a line added
// or a discount is refused with the reason, whether this terminal's board heard of it or not; the
// server keeps its lines, total and payments, and nothing is printed.
TEST_F(TwoTerminals, AnEditOrDiscountOfAnOrderEndedElsewhereIsRefused) {
    enum class Ended { Paid, PaidHeardOnBoard, Cancelled };
    struct Case {
        const char* name;
        Ended ended;
        bool discount;
    };
    const Case cases[] = {
        {"line, paid and completed elsewhere", Ended::Paid, false},
        {"discount, paid and completed elsewhere", Ended::Paid, true},
        {"line, paid and completed, board followed", Ended::PaidHeardOnBoard, false},
        {"line, cancelled elsewhere", Ended::Cancelled, false},
        {"discount, cancelled elsewhere", Ended::Cancelled, true},
    };
    std::int64_t id = 1800;
    for (const auto& screen : screens())
        for (const auto& c : cases) {
            const auto payable = [](OrderStoreBase& s) { return dynamic_cast<PayableOrderState*>(&s); };
            const bool paying = std::string(screen.name) == "pickup" || std::string(screen.name) == "dine-in";
            if (c.ended != Ended::Cancelled && !paying)
                continue;
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            if (c.discount && !payable(*here))
                continue;
            if (c.ended == Ended::Cancelled) {
                runTask(there->cancelOrder());
            } else {
                auto& payer = static_cast<PayableOrderState&>(*there);
                const auto blocks = cashBlocks(payer);
                runTask(payer.onPay(true));
                const Json& ended = *findById(sim.state().orders, id);
                ASSERT_EQ(ended["orderStatus"], "Completed");
                ASSERT_EQ(ended["paymentStatus"], "Paid");
                if (c.ended == Ended::PaidHeardOnBoard)
                    publish(simOrder(id));
            }
            const Held before = held(id);
            const auto quantities = simQuantities(id);
            const auto printed = prints.size();
            toasts.clear();
            lastingToasts.clear();
            drawerKicks = 0;

            if (c.discount)
                payable(*here)->setDiscount(2.5);
            else
                here->onDishCountChange(1, 0, 0);
            // The course screens toast the refusal; the quick and delivery presses throw it to their door.
            std::string refusal;
            // An order that ended elsewhere with nothing to settle is a routine refusal.
            try {
                runTask(screen.cook(*here));
                // Toasted by the screen, with the order named.
                refusal = toasts.empty() ? std::string() : toasts.back().toStdString();
                EXPECT_EQ(refusal, OrderWriteGate::aboutOrder(
                                       here->order(), QStringLiteral("toastMessage.orderEndedElsewhere"))
                                       .toStdString());
                EXPECT_TRUE(lastingToasts.empty());
            } catch (const OrderStepRefused& refused) {
                EXPECT_FALSE(refused.lasting());
                EXPECT_EQ(std::string(refused.what()), "toastMessage.orderEndedElsewhere");
            }
            const Held after = held(id);
            EXPECT_EQ(after.total, before.total);
            EXPECT_EQ(after.paid, before.paid);
            EXPECT_EQ(simQuantities(id), quantities);
            EXPECT_EQ((*findById(sim.state().orders, id)).value("discount", 0.0), 0.0);
            EXPECT_EQ(prints.size(), printed);
            EXPECT_EQ(drawerKicks, 0);
            // The screen is on the server's order: neither the dish nor the discount stays, and an
            // ended order is no longer edited.
            std::map<std::int64_t, std::int64_t> shown;
            for (const auto& line : here->order().orderProducts)
                if (!line.isDeleted)
                    shown[line.productId] += line.quantity;
            EXPECT_EQ(shown, quantities);
            EXPECT_EQ(here->order().discount, 0.0);
            EXPECT_EQ(std::lround(here->order().totalPrice * 100), after.total);
            EXPECT_FALSE(here->isEditingProducts());
        }
}

// This screen's save or Pay lost its answer; another device then adds a line. The Pay pressed
// next takes the same checks as a first one: the amount typed for no longer covers the order the
// payment would be booked on, so it is refused and nothing is booked; typed again, it pays it all.
TEST_F(TwoTerminals, APayAfterThisScreensLostAnswerIsCheckedAgainstTheOrderItWouldBookOn) {
    struct Case {
        const char* name;
        bool pay; // else a save of an added soup
        RestServer::Fault fault;
    };
    const Case cases[] = {
        {"save applied, answer lost", false, RestServer::Fault::HandleThenDrop},
        {"save applied, answered 503", false, RestServer::Fault::HandleThenReply},
        {"pay applied, answer lost", true, RestServer::Fault::HandleThenDrop},
        {"pay applied, answered 503", true, RestServer::Fault::HandleThenReply},
    };
    std::int64_t id = 1900;
    for (const auto& screen : payingScreens())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            const QString path = QStringLiteral("/orders/%1").arg(id);
            sim.injectFault("PATCH", path, c.fault, SimReply::message(503, "down"));
            if (!c.pay)
                here->onDishCountChange(1, 0, 0);
            // The cook press shows its failure; the Pay press throws it.
            try {
                if (c.pay)
                    payInCash(*here);
                else
                    runTask(screen.cook(*here));
            } catch (const std::exception&) {
            }
            ASSERT_TRUE(here->isSaveUnresolved());
            const long bookedBefore = held(id).paid;
            ASSERT_EQ(bookedBefore > 0, c.pay);
            // Another device, which saw the order as the server holds it, makes the bread two.
            Json& elsewhere = *findById(sim.state().orders, id);
            setQuantity(elsewhere, 2, 2);
            elsewhere["totalPrice"] =
                OrderPricing::linesTotal(recordFromJson<OrderPostDto>(elsewhere)).toDouble();
            const auto printed = prints.size();
            drawerKicks = 0;

            EXPECT_EQ(payInCash(*here), std::optional<std::string>("toastMessage.amountDueChanged"));
            EXPECT_EQ(held(id).paid, bookedBefore);
            if (!c.pay)
                EXPECT_EQ((*findById(sim.state().orders, id))["paymentStatus"], "UnPaid");
            EXPECT_EQ(drawerKicks, 0);
            EXPECT_EQ(prints.size(), printed);

            EXPECT_EQ(payInCash(*here), std::optional<std::string>());
            expectPaidInFull(id);
            EXPECT_EQ((*findById(sim.state().orders, id))["paymentStatus"], "Paid");
            EXPECT_EQ(simQuantities(id),
                      (std::map<std::int64_t, std::int64_t>{{1, c.pay ? 1 : 2}, {2, 2}, {3, 1}}));
        }
}

// A save whose outcome is unknown is pressed again; the read-back before it shows another device's
// change this screen had not heard of. That change stays: only this screen's own is sent, once.
TEST_F(TwoTerminals, ASaveRetriedAfterAnUnknownOutcomeKeepsAnotherDevicesChange) {
    struct Case {
        const char* name;
        RestServer::Fault fault;
        // Presses that fail so before one goes through.
        int failing;
    };
    const Case cases[] = {
        {"lost before the server", RestServer::Fault::Drop, 1},
        {"applied, answer lost", RestServer::Fault::HandleThenDrop, 1},
        {"applied, answered 503", RestServer::Fault::HandleThenReply, 1},
        {"lost before the server, twice", RestServer::Fault::Drop, 2},
        {"applied, answer lost, then lost before the server", RestServer::Fault::HandleThenDrop, 2}};
    std::int64_t id = 1800;
    for (const auto& screen : screens())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            there->onDishCountChange(1, 1, 0);
            runTask(screen.cook(*there));
            here->onDishCountChange(1, 0, 0);
            here->onDishCountChange(-1, 2, 0);
            const QString path = QStringLiteral("/orders/%1").arg(id);
            sim.injectFault("PATCH", path, c.fault, SimReply::message(503, "down"));
            if (c.failing > 1)
                sim.injectFault("PATCH", path, RestServer::Fault::Drop, {}, 0, c.failing - 1);
            // The screen shows each failure as its own error.
            for (int press = 0; press < c.failing; ++press)
                try {
                    runTask(screen.cook(*here));
                } catch (const std::exception&) {
                }
            runTask(screen.cook(*here));

            const std::map<std::int64_t, std::int64_t> both{{1, 2}, {2, 2}};
            EXPECT_EQ(simQuantities(id), both);
            std::map<std::int64_t, std::int64_t> shown;
            for (const auto& line : here->order().orderProducts)
                if (!line.isDeleted)
                    shown[line.productId] += line.quantity;
            EXPECT_EQ(shown, both);
            const Held h = held(id);
            EXPECT_EQ(h.total, h.lines);
        }
}

// The table picker follows another device's table after this screen's plain save, and after a save
// pressed again after a lost answer, and the table is not sent back over it.
TEST_F(TwoTerminals, ATableChosenElsewhereStaysAfterAPlainSaveOrARetry) {
    const auto screen = screens()[1];
    const auto tableOf = [this](std::int64_t id) {
        return (*findById(sim.state().orders, id))["table"]["tableId"].get<std::int64_t>();
    };
    std::int64_t id = 1950;
    for (const bool answerLost : {false, true}) {
        SCOPED_TRACE(answerLost ? "pressed again after a lost answer" : "a plain save");
        auto [here, there] = openOnTwoDevices(screen, ++id);
        const auto other = sim.state().tables[2]["id"].get<std::int64_t>();
        static_cast<DineinOrderState&>(*there).chooseTable(other);
        runTask(screen.cook(*there));
        ASSERT_EQ(tableOf(id), other);

        here->onDishCountChange(1, 0, 0);
        if (answerLost) {
            sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
            runTask(screen.cook(*here));
            ASSERT_TRUE(here->isSaveUnresolved());
        }
        runTask(screen.cook(*here));
        EXPECT_FALSE(here->isSaveUnresolved());
        EXPECT_EQ(tableOf(id), other);
        EXPECT_EQ(here->property("selectedTableId").toLongLong(), other);
        EXPECT_EQ(simQuantities(id)[1], 2);
    }
}

// The edit screen's update is held on the way past the client's time-out; staff close the edit
// and pay at once on a till of the same terminal opened from the board. The till knows what the
// terminal knows: while the update may still land it refuses, then pays the total with the edit.
TEST_F(TwoTerminals, ATillOfThisTerminalWaitsForAnEditThatMayStillLand) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(2000);
    std::int64_t id = 2000;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [edit, till] = openOnTwoDevices(screen, ++id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        sim.injectFault("PATCH", path, RestServer::Fault::HoldThenHandle, {}, 1200);
        edit->onDishCountChange(1, 0, 0);
        EXPECT_ANY_THROW(runTask(edit->sendOrder({.minutes = 10})));
        edit.reset();
        const auto printed = prints.size();

        EXPECT_EQ(payInCash(*till), std::optional<std::string>("errors.changeOutcomeUnknown"));
        EXPECT_EQ(held(id).paid, 0);
        EXPECT_EQ(prints.size(), printed);

        // The update lands while the till waits; the board's copy shows it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return simQuantities(id)[1] == 2; }, 30000));
        // The terminal's wait for it is a time: let it pass.
        QTest::qWait(2100);
        publish(simOrder(id));
        EXPECT_EQ(payInCash(*till), std::optional<std::string>());
        expectPaidInFull(id);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {2, 1}, {3, 1}}));
    }
}

// Two terminals press Pay within one round trip (40 ms each way, 0 and 50 ms apart): both pass
// the read-back, and the backend keeps only the payments it got last. The terminal whose payment
// is not kept says so at once: no drawer, no Paid receipt; the other pays as usual.
TEST_F(TwoTerminals, OfTwoPaysAtOnceTheOneNotKeptSaysSo) {
    sim.setLatency(std::chrono::milliseconds(40));
    std::int64_t id = 2100;
    for (const bool bonus : {false, true})
        for (const int apart : {0, 50}) {
            SCOPED_TRACE(std::string(bonus ? "2.00 of bonus" : "10 % off") + ", " + std::to_string(apart) +
                         " ms apart");
            auto [first, second] = openOnTwoDevices(payingScreens()[0], ++id);
            auto& one = static_cast<PayableOrderState&>(*first);
            auto& two = static_cast<PayableOrderState&>(*second);
            // The cash terminal gives 10 % off, or takes 2.00 of it in bonus.
            if (!bonus) {
                one.setPercent(true);
                one.onChangedDiscount(QStringLiteral("10"));
            }
            const auto cash = cashBlocks(one);
            if (bonus) {
                auto entered = cash[0]->enteredAmount();
                const Decimal due = one.toPay(cash[0]->fiscalizationId());
                for (auto& [key, amount] : entered)
                    amount = key.model.name == "Bonus"  ? Decimal(2)
                             : key.model.name == "Cash" ? due - Decimal(2)
                                                        : amount;
                cash[0]->setEnteredAmount(std::move(entered));
            }
            const auto card = typedBlocks(two, "Card");
            struct Press {
                std::optional<std::string> refusal;
                QString text;
                bool lasting = false;
                bool done = false;
            };
            const auto pay = [](PayableOrderState& store, Press& press) -> QCoro::Task<> {
                try {
                    co_await store.onPay(false);
                } catch (const OrderStepRefused& refused) {
                    press.refusal = refused.what();
                    press.text = refused.text();
                    press.lasting = refused.lasting();
                } catch (const std::exception& failed) {
                    press.refusal = failed.what();
                }
                press.done = true;
            };
            Press pressOne, pressTwo;
            const auto customerReceipts = [this] {
                return std::count_if(prints.begin(), prints.end(),
                                     [](const PrintJob& p) { return p.customer; });
            };
            const auto receiptsBefore = customerReceipts();
            drawerKicks = 0;
            auto taskOne = pay(one, pressOne);
            QTest::qWait(apart);
            auto taskTwo = pay(two, pressTwo);
            for (int waited = 0; !(pressOne.done && pressTwo.done) && waited < 5000; waited += 10)
                QTest::qWait(10);
            ASSERT_TRUE(pressOne.done && pressTwo.done);

            const Json& order = *findById(sim.state().orders, id);
            // One terminal's payments, one per fiscal block.
            ASSERT_FALSE(order["orderPaymentMethods"].empty());
            const bool cardKept = order["orderPaymentMethods"][0]["paymentMethodId"] == 2;
            const Press& kept = cardKept ? pressTwo : pressOne;
            const Press& lost = cardKept ? pressOne : pressTwo;
            // The card paid in full while the cash terminal's discount stayed: the order holds more
            // than it costs, which the card's press says too, printing nothing.
            const bool overpaid = cardKept && !bonus;
            EXPECT_EQ(kept.refusal, overpaid ? std::optional<std::string>("toastMessage.overpaidAfterPayment")
                                             : std::nullopt);
            EXPECT_TRUE(lost.lasting);
            EXPECT_EQ(customerReceipts() - receiptsBefore, overpaid ? 0 : 1);
            // Only the cash terminal opens its drawer, and only when its payment was kept.
            EXPECT_EQ(drawerKicks, cardKept ? 0 : 1);
            const Held h = held(id);
            const long discount = std::lround(order["discount"].get<double>() * 100);
            EXPECT_EQ(order["paymentStatus"], "Paid");
            EXPECT_EQ(h.total, h.lines);
            if (!cardKept) {
                EXPECT_EQ(lost.refusal, std::optional<std::string>("toastMessage.paymentNotKept"));
                EXPECT_EQ(h.paid + discount, h.total);
                continue;
            }
            // The card paid in full, and the cash terminal's discount or bonus stayed on the order: it
            // says so, and shows the order as the server holds it for staff to put right.
            EXPECT_EQ(lost.refusal, std::optional<std::string>("toastMessage.paymentNotKept"));
            EXPECT_TRUE(lost.text.contains(
                translateKey(QStringLiteral("toastMessage.paymentNotKeptDiscountStayed"))));
            EXPECT_EQ(h.paid, h.total);
            EXPECT_EQ(discount, bonus ? 0 : std::lround(h.total / 10.0));
            EXPECT_EQ(order.value("useBonuses", false), bonus);
            const OrderPostDto shown = one.order();
            EXPECT_EQ(std::lround(shown.discount * 100), discount);
            EXPECT_EQ(shown.useBonuses, bonus);
            EXPECT_EQ(shown.paymentStatus, PaymentStatus::Paid);
            ASSERT_EQ(shown.orderPaymentMethods.size(), order["orderPaymentMethods"].size());
            EXPECT_EQ(shown.orderPaymentMethods[0].paymentMethodId, 2);
        }
    sim.setLatency(std::chrono::milliseconds(0));
}

// Cancel from an order screen checks the server's copy first: an order paid (or ended) on another
// device is not cancelled without a word; one this screen knows is paid is cancelled as before.
TEST_F(TwoTerminals, ACancelOfAnOrderPaidOrEndedElsewhereIsRefused) {
    struct Case {
        const char* name;
        bool pay;
        bool complete;
        const char* statusAfter;
        const char* refusal;
    };
    const Case cases[] = {
        {"paid elsewhere", true, false, "InPreparation", "toastMessage.orderPaidElsewhere"},
        {"paid and completed elsewhere", true, true, "Completed", "toastMessage.orderEndedElsewhere"},
        {"nothing elsewhere", false, false, "Canceled", nullptr},
    };
    std::int64_t id = 2200;
    for (const auto& screen : payingScreens())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            if (c.pay) {
                auto& payer = static_cast<PayableOrderState&>(*there);
                const auto blocks = cashBlocks(payer);
                runTask(payer.onPay(c.complete));
            }
            const Held before = held(id);
            lastingToasts.clear();
            removed.clear();
            std::optional<std::string> refusal;
            try {
                runTask(here->cancelOrder());
            } catch (const OrderStepRefused& refused) {
                // Money taken elsewhere stays until closed; an order ended with nothing to settle is
                // a routine refusal.
                EXPECT_EQ(refused.lasting(),
                          std::string(refused.what()) != "toastMessage.orderEndedElsewhere");
                refusal = refused.what();
            }
            EXPECT_EQ(refusal, c.refusal ? std::optional<std::string>(c.refusal) : std::nullopt);
            const Json& order = *findById(sim.state().orders, id);
            EXPECT_EQ(order["orderStatus"], c.statusAfter);
            EXPECT_EQ(held(id).paid, before.paid);
            if (c.refusal) {
                EXPECT_TRUE(removed.empty()) << "the board keeps the order";
                EXPECT_EQ(here->order().paymentStatus, PaymentStatus::Paid)
                    << "the screen shows the server's copy";
            }
        }
}

// A save held on its way while another device pays and completes the order lands on the ended
// order: its answer says so, and the screen tells staff at once what is now unpaid.
TEST_F(TwoTerminals, ASaveThatLandsOnAnOrderEndedOnItsWayIsSaid) {
    std::int64_t id = 2300;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HoldThenHandle, {},
                        300);
        here->onDishCountChange(1, 0, 0);
        bool saved = false;
        QString said;
        auto save = [](OrderStoreBase& store, bool& done, QString& message) -> QCoro::Task<> {
            try {
                co_await store.sendOrder({.minutes = 10});
            } catch (const OrderStepRefused& stopped) {
                message = stopped.text();
            }
            done = true;
        }(*here, saved, said);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return count("PATCH", QStringLiteral("/orders/%1").arg(id)) == 1; }));
        // Another device pays the order in full and hands it out while the save is on its way.
        Json& order = *findById(sim.state().orders, id);
        order["paymentStatus"] = "Paid";
        order["orderStatus"] = "Completed";
        order["orderPaymentMethods"] = Json::array(
            {{{"paymentMethodId", 1}, {"amount", order["totalPrice"]}, {"fiscalizationEntityId", 1}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return saved; }, 5000));
        const Held after = held(id);
        ASSERT_LT(after.paid, after.lines) << "the dish landed on the paid order";
        // The save stops there and says what is unpaid; the screen shows the server's copy.
        EXPECT_TRUE(said.startsWith(QStringLiteral("toastMessage.orderEndedOnTheWay")) ||
                    said.contains(QString::number((after.lines - after.paid) / 100.0, 'f', 2)))
            << said.toStdString();
        EXPECT_EQ(here->order().orderStatus, OrderStatus::Completed) << "the screen shows the server's copy";
    }
}

// A backend that keeps no payment of 0.00: a fully discounted order's payment is kept although its
// line of 0.00 is not stored. The check after the payment compares money, so the receipt prints
// and nothing is said to be taken elsewhere.
TEST_F(TwoTerminals, AFullyDiscountedPayIsKeptWhereZeroPaymentsAreNotStored) {
    sim.state().dropsZeroPayments = true;
    std::int64_t id = 2400;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        auto& payable = static_cast<PayableOrderState&>(*here);
        payable.setDiscount(held(id).lines / 100.0);
        prints.clear();
        lastingToasts.clear();
        EXPECT_EQ(payInCash(payable), std::optional<std::string>());
        EXPECT_TRUE(lastingToasts.empty()) << (lastingToasts.empty() ? "" : lastingToasts[0].toStdString());
        const Json& order = *findById(sim.state().orders, id);
        EXPECT_EQ(order["paymentStatus"], "Paid");
        EXPECT_TRUE(order["orderPaymentMethods"].empty());
        EXPECT_EQ(std::count_if(prints.begin(), prints.end(), [](const PrintJob& p) { return p.customer; }),
                  1);
    }
    sim.state().dropsZeroPayments = false;
}

// A completion without payment whose status step landed and lost its answer (503 after applying, or
// the answer dropped) is finished by the next press: one receipt, nothing sent again.
TEST_F(TwoTerminals, ACompletionWithoutPaymentFoundLandedIsFinished) {
    std::int64_t id = 2500;
    for (const auto fault : {RestServer::Fault::HandleThenReply, RestServer::Fault::HandleThenDrop})
        for (const auto& screen : payingScreens()) {
            SCOPED_TRACE(screen.name);
            auto [here, there] = openOnTwoDevices(screen, ++id);
            auto& payable = static_cast<PayableOrderState&>(*here);
            // The client's own re-sends of the step meet the same fault.
            sim.injectFault("PUT", "/orders/UpdateOrderStatus", fault, SimReply::message(503, "x"), 0, 5);
            prints.clear();
            EXPECT_ANY_THROW(runTask(payable.onPay(false, true, QStringLiteral("staff meal"))));
            ASSERT_EQ((*findById(sim.state().orders, id))["orderStatus"], "CompletedUnpaid");
            const auto statusSteps = count("PUT", "/orders/UpdateOrderStatus");
            QTest::qWait(50);

            toasts.clear();
            runTask(payable.onPay(false, true, QStringLiteral("staff meal")));
            EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
            EXPECT_EQ(count("PUT", "/orders/UpdateOrderStatus"), statusSteps) << "nothing sent twice";
            EXPECT_EQ(here->order().orderStatus, OrderStatus::CompletedUnpaid);
            EXPECT_EQ(
                std::count_if(prints.begin(), prints.end(), [](const PrintJob& p) { return p.customer; }), 1);
        }
}

// A Pay after this screen's save lost its answer reads the order once and books on that copy:
// nothing is read between the check and the payment (the read after the payment checks it was kept).
TEST_F(TwoTerminals, APayAfterALostSaveReadsTheOrderOnce) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(100);
    std::int64_t id = 2600;
    for (const auto& screen : payingScreens()) {
        SCOPED_TRACE(screen.name);
        auto [here, there] = openOnTwoDevices(screen, ++id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
        here->onDishCountChange(1, 0, 0);
        EXPECT_ANY_THROW(runTask(here->sendOrder({.minutes = 10})));
        QTest::qWait(150);
        sim.journal().clear();

        EXPECT_EQ(payInCash(*here), std::optional<std::string>());
        QStringList sent;
        for (const auto& entry : sim.journal().entries())
            if (entry.path().endsWith(path))
                sent << QString::fromLatin1(entry.method);
        EXPECT_EQ(sent, (QStringList{"GET", "PATCH", "GET"}));
        expectPaidInFull(id);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {2, 1}, {3, 1}}));
    }
}
