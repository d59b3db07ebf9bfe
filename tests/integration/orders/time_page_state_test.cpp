/*
 * Drives the page's confirm task end to end through a real store and the simulated server. Each
 * run starts from a fresh store with one dish selected, attaches signal spies before confirming,
 * then checks the outcome. Success is judged by the signal and the posted JSON, failure by the
 * signal, the toast and the store's flags.
 */
#include "order_store_fixture.h"

#include "hooks/toast_view.h"
#include "providers/translation/translate_key.h"
#include "store/new_order_state/new_order_state.h"
#include "store/time_page_state/time_page_state.h"

#include <QSignalSpy>

// The new-order picker's confirm against the sim: the cooking time it sends,
// and a failure that leaves the picker open with the busy flag off.
class TimePageConfirm : public OrderStoreFixture {
protected:
    // The lookup result is dereferenced unchecked, so the sim's state must contain product 1.
    std::unique_ptr<NewOrderState> newStore() {
        auto store = std::make_unique<NewOrderState>(std::nullopt, OrderType::Online, false, services());
        store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 1)));
        store->setCookPressed(true);
        return store;
    }
    // Takes the first matching request, so at least one must have been journalled.
    Json postedBody() { return sim.journal().matching("POST", "/v1/mobile/orders").front().json(); }
};

TEST_F(TimePageConfirm, SendsTheChosenMinutesThenConfirms) {
    struct Case {
        const char* name;
        std::function<void(CookingTimeChoice&)> choose;
        int minutes;
    } cases[] = {
        {"untouched: preset 1", [](CookingTimeChoice&) {}, 1},
        {"custom 2 h 30 min",
         [](CookingTimeChoice& c) {
             // Preset 0 goes with the custom hour and minute: 2 * 60 + 30 = 150.
             c.choosePreset(0);
             c.setSelectedHour(2);
             c.setSelectedCustomMinute(30);
         },
         150},
    };
    for (const auto& k : cases) {
        // Without this, the second case would read the first case's request and see 1 instead of
        // 150.
        sim.journal().clear();
        auto store = newStore();
        TimePageState page(*store, false);
        k.choose(*page.choice());
        QSignalSpy confirmed(&page, &TimePageState::confirmed);
        runTask(page.confirm());
        EXPECT_EQ(confirmed.size(), 1) << k.name;
        EXPECT_EQ(postedBody()["cookingTime"], k.minutes) << k.name;
        EXPECT_FALSE(store->loadingState()->isLoading()) << k.name;
    }
}

TEST_F(TimePageConfirm, FailureToastsAndStays) {
    auto store = newStore();
    TimePageState page(*store, false);
    QSignalSpy confirmed(&page, &TimePageState::confirmed);
    QSignalSpy failed(&page, &TimePageState::failed);
    sim.injectFault("POST", "/orders", RestServer::Fault::Reply, SimReply::message(409, "taken"));
    runTask(page.confirm());
    EXPECT_EQ(confirmed.size(), 0);
    ASSERT_EQ(failed.size(), 1);
    // The user sees the generic translated text, not the "taken" message from the 409 reply.
    const QString unexpected = translateKey("errors.unexpectedError");
    EXPECT_EQ(failed.front().front().toString(), unexpected);
    EXPECT_EQ(ToastView::instance().message(), unexpected);
    EXPECT_FALSE(store->loadingState()->isLoading());
    // Still set from newStore(), so the failure did not reset it.
    EXPECT_TRUE(store->isCookPressed());
}
