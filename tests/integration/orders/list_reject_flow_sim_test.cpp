// The list row's rejection against the sim: its three requests in turn, and a refused one that
// stops the flow and brings the server's copy of the order back onto the board.
#include "integration/orders/orders_board_fixture.h"

#include "pages/menu_page/list_reject_flow.h"

using S = OrderStatus;

namespace {

class ListRejectFlowAgainstSim : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        start();
    }
    OrderPostDto rejectedCopy(std::int64_t orderId) {
        auto order = *store().findOrder(orderId);
        order.orderStatus = S::Rejected;
        return order;
    }
    QStringList sent() {
        QStringList out;
        for (const auto& entry : sim.journal().entries())
            if (entry.method != "GET")
                out << QString::fromLatin1(entry.method) + ' ' + entry.path();
        return out;
    }
    QString paymentStatusSent() {
        const auto puts = queries("PUT", QStringLiteral("/v1/mobile/orders/UpdatePaymentStatus"));
        return puts.isEmpty() ? QString() : puts.last().queryItemValue(QStringLiteral("paymentStatus"));
    }
};

TEST_F(ListRejectFlowAgainstSim, SendsUpdatePaymentAndStatusInTurn) {
    // The payment status follows the finalized flag alone.
    for (const auto& [orderId, payment] :
         {std::pair{std::int64_t{104}, "UnPaid"}, std::pair{std::int64_t{101}, "Paid"}}) {
        sim.journal().clear();
        auto copy = rejectedCopy(orderId);
        copy.finalized = orderId == 101;
        EXPECT_EQ(hubtest::failureOf(rejectFromList(&store(), copy)), "");
        EXPECT_FALSE(listedStatus(orderId)) << "off the board";
        const QString id = QString::number(orderId);
        // The order is read first; an update that changes nothing is not sent, and none carries a
        // status (the last step's alone).
        EXPECT_EQ(sent(), (QStringList{"PUT /v1/mobile/orders/UpdatePaymentStatus",
                                       "PUT /v1/mobile/orders/UpdateOrderStatus"}))
            << orderId;
        for (const auto& patch : sim.journal().matching("PATCH", "/v1/mobile/orders/" + id))
            EXPECT_FALSE(patch.json().contains("orderStatus")) << patch.json().dump();
        EXPECT_EQ(paymentStatusSent(), payment) << orderId;
    }
}

TEST_F(ListRejectFlowAgainstSim, ARefusedRequestStopsTheFlowAndPutsTheOrderBack) {
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "x"));
    EXPECT_NE(hubtest::failureOf(rejectFromList(&store(), rejectedCopy(104))), "");
    EXPECT_EQ(sent(), (QStringList{"PUT /v1/mobile/orders/UpdatePaymentStatus"}))
        << "no status after the refusal";
    ASSERT_TRUE(waitUntil([&] { return listedStatus(104).has_value(); })) << "the server's copy is back";
    // Staff are told the rejection did not finish, and what the order is now.
    ASSERT_TRUE(waitUntil([&] { return !errors->empty(); }));
    EXPECT_TRUE(errors->back().startsWith(QStringLiteral("toastMessage.rejectNotFinished")))
        << errors->back().toStdString();
}

} // namespace
