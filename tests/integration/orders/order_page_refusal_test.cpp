/*
 * Builds the quick and delivery page states over the fixture's services and checks which of them
 * get an order store. Each refusing session differs from services() in one callback, so a refusal
 * can come only from the desk or the branch taken away. A new order opened with the full services
 * ends each pass, so a page that refused everything would fail too.
 */
#include "order_store_fixture.h"

#include "pages/single_offline_order_page/delivery/delivery_order_page_state.h"
#include "pages/single_offline_order_page/quick/quick_order_page_state.h"
#include "providers/translation/translate_key.h"

// The quick and delivery screens refuse a new order the session cannot send
// (no branch, or no open cash desk) at opening, as pickup and dine-in do; an
// order already saved still opens.
class OrderPageRefusal : public OrderStoreFixture {
protected:
    // Both kinds come back as OrderPageState, so one loop can put the same checks to either.
    std::unique_ptr<OrderPageState> open(bool delivery, std::optional<OrderPostDto> order,
                                         const OrderStoreServices& s) {
        if (delivery)
            return std::make_unique<DeliveryOrderPageState>(std::move(order), false, s);
        return std::make_unique<QuickOrderPageState>(std::move(order), s);
    }
};

TEST_F(OrderPageRefusal, QuickAndDeliveryRefuseANewOrderWithoutDeskOrBranch) {
    auto noDesk = services();
    noDesk.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    auto noBranch = services();
    noBranch.currentBranch = [] { return std::optional<BranchModel>(); };
    OrderPostDto saved;
    saved.id = 880;
    saved.type = OrderType::Delivery;
    saved.orderStatus = OrderStatus::InPreparation;
    for (const bool delivery : {false, true}) {
        for (const auto* s : {&noDesk, &noBranch}) {
            SCOPED_TRACE(std::string(delivery ? "delivery" : "quick") +
                         (s == &noDesk ? ", no desk" : ", no branch"));
            // Every services() copy writes to this one fixture list, so it is emptied before each
            // page; otherwise the exact comparison would count the previous page's message.
            toasts.clear();
            auto page = open(delivery, std::nullopt, *s);
            EXPECT_EQ(page->orderStore(), nullptr);
            EXPECT_EQ(page->refusal(), QStringLiteral("errors.unexpectedError"));
            EXPECT_EQ(toasts, std::vector<QString>{translateKey(QStringLiteral("errors.unexpectedError"))});
        }
        toasts.clear();
        auto opened = open(delivery, saved, noDesk);
        EXPECT_NE(opened->orderStore(), nullptr);
        EXPECT_TRUE(opened->refusal().isEmpty());
        EXPECT_TRUE(toasts.empty());
        EXPECT_NE(open(delivery, std::nullopt, services())->orderStore(), nullptr);
    }
}
