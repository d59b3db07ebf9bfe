/*
 * Checks that status changes made in the edit-menu screen's state reach the simulated server and
 * come back through hub events. One test drives the product route directly; the others call the
 * state object, hold the hub events back, and watch the model rows stay busy until the events are
 * released. The journal shows which requests were sent and in what order.
 */
#include "http/repositories/product_repository.h"
#include "integration/menu/menu_sim_fixture.h"
#include "store/edit_menu/edit_menu_state.h"

namespace {

class EditMenuAgainstSim : public MenuAgainstSim {
protected:
    void SetUp() override {
        MenuAgainstSim::SetUp();
        runTask(menu->initState());
        runTask(options->initState());
        // Rows stop being busy only when an event arrives, so both subscriptions have to stand
        // before a test changes anything. A failed assertion here keeps the test body from
        // running.
        ASSERT_TRUE(subscribed("product_status_changed"));
        ASSERT_TRUE(subscribed("option_status_changed"));
        editMenu.setMenu(menu);
        editMenu.setOptionsStore(options);
        // Drops the requests made while loading, so that journal sizes such as 1 and 3 count only
        // what the test itself causes.
        sim.journal().clear();
    }
    // The tile of the product: its row in the grid.
    int rowOf(std::int64_t productId) {
        const auto& rows = editMenu.productsModel()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].product.id == productId)
                return static_cast<int>(i);
        return -1;
    }
    // Finds the row anew on every call, so a reading stays right even if the model's rows have
    // moved since the last one.
    QVariant tile(std::int64_t productId, int role) {
        auto* model = editMenu.productsModel();
        return model->data(model->index(rowOf(productId)), role);
    }
    Json product(std::int64_t id) { return *findById(sim.state().products, id); }

    EditMenuState editMenu;
};

TEST_F(EditMenuAgainstSim, ProductStatusRouteWritesTheNamedChannel) {
    struct Case {
        ProductPlatform channel;
        const char* member;
    };
    // Each member is a JSON pointer to where the channel's status is kept; Wolt's lies one level
    // deeper than the others.
    for (const Case c :
         {Case{ProductPlatform::Pos, "/posStatus"}, Case{ProductPlatform::Shop, "/status"},
          Case{ProductPlatform::Bolt, "/boltStatus"}, Case{ProductPlatform::Wolt, "/woltDetails/status"}}) {
        SCOPED_TRACE(c.member);
        const Json before = product(1);
        runTask(ProductRepository::updateStatus({1, ProductStatus::SoldOut, c.channel}));
        // The whole product is compared, not just one field. For Bolt, only boltStatus may turn
        // into "SoldOut"; a write that also touched posStatus would fail.
        Json expected = before;
        expected[Json::json_pointer(c.member)] = "SoldOut";
        EXPECT_EQ(product(1), expected);
        runTask(ProductRepository::updateStatus({1, ProductStatus::Active, c.channel}));
    }
    // The menu and the product as fetched show it.
    runTask(ProductRepository::updateStatus({1, ProductStatus::Inactive, ProductPlatform::Wolt}));
    EXPECT_EQ(runTask(ProductRepository::getById(1)).woltDetails->status, ProductStatus::Inactive);
    // The simulator's menu has its own entry for the product, so the change must show there as
    // well as in the product list.
    EXPECT_EQ(sim.state().menu[0]["productCategories"][0]["products"][0]["woltDetails"]["status"],
              "Inactive");

    // One query has an unknown channel and one an unknown status. The third uses a status and a
    // channel that are both accepted for product 1, yet is refused for product 2.
    for (const auto& query : {Json{{"productId", 1}, {"status", "SoldOut"}, {"type", "Glovo"}},
                              Json{{"productId", 1}, {"status", "Gone"}, {"type", "Pos"}},
                              Json{{"productId", 2}, {"status", "Active"}, {"type", "Wolt"}}}) {
        SCOPED_TRACE(query.dump());
        const auto failure = failureOf(client->put("/products/UpdateStatus", {.query = query}));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->statusCode(), 400);
    }
    // Options take fewer statuses than products: "SoldOut" is valid on the product route and
    // refused here.
    const auto failure =
        failureOf(client->put("/options/UpdateStatus", {.query = Json{{"id", 12}, {"status", "SoldOut"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 400);
}

TEST_F(EditMenuAgainstSim, ProductTileIsBusyUntilTheHubConfirms) {
    ASSERT_EQ(tile(1, EditMenuProductModel::BoltStatusRole).toString(), QStringLiteral("Active"));
    // Holding the events separates the HTTP answer from the hub's confirmation, which could
    // otherwise arrive too close together to observe the state in between.
    sim.state().holdHubEvents();

    editMenu.changeStatus(1, QStringLiteral("Bolt"), QStringLiteral("SoldOut"));
    // Checked before the event loop runs again, so the busy mark must be set by changeStatus()
    // itself and not by an answer.
    EXPECT_TRUE(tile(1, EditMenuProductModel::BusyRole).toBool());
    ASSERT_TRUE(waitUntil([&] { return sim.journal().size() == 1; }));
    const auto sent = sim.journal().last();
    EXPECT_EQ(sent.path(), QStringLiteral("/v1/mobile/products/UpdateStatus"));
    EXPECT_EQ(sent.queryItems(),
              (QList<QPair<QString, QString>>{{"productId", "1"}, {"status", "SoldOut"}, {"type", "Bolt"}}));
    // Answered, but the tile keeps its status and stays busy until the event.
    QTest::qWait(50);
    EXPECT_TRUE(tile(1, EditMenuProductModel::BusyRole).toBool());
    EXPECT_EQ(tile(1, EditMenuProductModel::BoltStatusRole).toString(), QStringLiteral("Active"));

    sim.state().releaseHubEvents();
    // The released event does both things: it clears the busy mark and brings in the new status,
    // with no further action from the test.
    ASSERT_TRUE(waitUntil([&] { return !tile(1, EditMenuProductModel::BusyRole).toBool(); }));
    EXPECT_EQ(tile(1, EditMenuProductModel::BoltStatusRole).toString(), QStringLiteral("SoldOut"));
    // A product status change pushes no menu.
    EXPECT_TRUE(sim.journal().matching("POST", "/v1/mobile/products/PushBoltMenu/1").isEmpty());
    EXPECT_TRUE(sim.journal().matching("POST", "/v1/mobile/menu/PushWoltMenu/1").isEmpty());
}

TEST_F(EditMenuAgainstSim, OptionChangeSendsStatusThenBothPushesAndEndsOnItsEvent) {
    sim.state().holdHubEvents();
    auto* options = editMenu.optionsModel();
    // Searches for option 12 on each call and gives an invalid QVariant if it is absent. That
    // reads as not busy, so the status check at the end is what shows the row is still there.
    const auto role = [&](int role) {
        for (int row = 0; row < options->count(); ++row)
            if (options->data(options->index(row), EditMenuOptionModel::OptionIdRole).toLongLong() == 12)
                return options->data(options->index(row), role);
        return QVariant();
    };
    const auto busy = [&] { return role(EditMenuOptionModel::BusyRole).toBool(); };
    editMenu.changeOptionStatus(12, QStringLiteral("Inactive"));
    EXPECT_TRUE(busy());
    ASSERT_TRUE(waitUntil([&] { return sim.journal().size() == 3; }));
    QStringList paths;
    for (const auto& entry : sim.journal().entries())
        paths << QString::fromLatin1(entry.method) + " " + entry.path();
    // The list must match exactly: the status goes first, then the Bolt push, then the Wolt push.
    // A product change, by contrast, sends neither push.
    EXPECT_EQ(paths,
              (QStringList{"PUT /v1/mobile/options/UpdateStatus", "POST /v1/mobile/products/PushBoltMenu/1",
                           "POST /v1/mobile/menu/PushWoltMenu/1"}));
    // All three requests have been sent, but the row still waits for its held event.
    EXPECT_TRUE(busy());

    sim.state().releaseHubEvents();
    ASSERT_TRUE(waitUntil([&] { return !busy(); }));
    EXPECT_EQ(role(EditMenuOptionModel::StatusRole).toString(), QStringLiteral("Inactive"));
}

} // namespace
