/*
 * Checks that an order is created at most once when the answer to a create may have been lost. A
 * scripted backend plays the server: its outcomes are used up in order, one per post, and its open
 * list is what a reload returns. After a failure that leaves the outcome unknown, the next attempt
 * must first look for the order among those heard or reloaded, and posts again only when a reload
 * finds none. The ids known here are static state, shared by all creations and cleared before each
 * test.
 */
#include "http/api_exception.h"
#include "order_store_builders.h"
#include "store/order_store/order_creation.h"
#include "support/coro_wait.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Status 0 stands for no response at all; the sent flag then separates a request that never left
// from one whose answer was lost.
ApiException failure(int status, bool sent = true) {
    std::optional<ApiResponse> response;
    if (status)
        response = ApiResponse{status, Json(nullptr), {}};
    return ApiException(status ? ApiErrorKind::badResponse : ApiErrorKind::connectionError, {}, response,
                        QStringLiteral("failed"), sent);
}

OrderPostDto serverOrder(std::int64_t id, std::vector<OrderProductModel> lines, double total,
                         std::int64_t createdBy = 1) {
    auto o = orderOf(std::move(lines), total);
    o.id = id;
    o.createdUser = EmployeeModel{.id = createdBy};
    return o;
}

// A create that answers with the next outcome; counts its calls.
struct Backend {
    std::vector<std::function<OrderPostDto()>> outcomes;
    std::vector<OrderPostDto> open;
    int posts = 0;
    int reloads = 0;

    OrderCreation::Post post() {
        return [this](OrderPostDto) -> QCoro::Task<OrderPostDto> {
            // The counter moves before the outcome runs, so a post that throws is counted too. A
            // post beyond the scripted outcomes makes at() throw instead of passing unnoticed.
            co_return outcomes.at(static_cast<std::size_t>(posts++))();
        };
    }
    OrderCreation::Reload reload() {
        return [this]() -> QCoro::Task<std::vector<OrderPostDto>> {
            ++reloads;
            co_return open;
        };
    }
};

struct NoReloadWait {
    // The wait is static, so the old value is put back on destruction, or later tests would run
    // without it.
    std::chrono::milliseconds kept = OrderCreation::reloadAfter;
    NoReloadWait() { OrderCreation::reloadAfter = std::chrono::milliseconds(0); }
    ~NoReloadWait() { OrderCreation::reloadAfter = kept; }
};

const auto sent = orderOf({line(1, 2), line(4, 1)}, 22.8);

} // namespace

class OrderCreationTest : public ::testing::Test {
protected:
    void SetUp() override { OrderCreation::forgetKnown(); }
    OrderCreation creation;
    Backend backend;
    OrderPostDto create() {
        return waitForTask(creation.ensureCreated(sent, backend.post(), backend.reload(), 1));
    }
};

TEST_F(OrderCreationTest, FailuresThatSurelyCreatedNothingAllowANewCreate) {
    backend.outcomes = {[]() -> OrderPostDto { throw failure(422); },
                        []() -> OrderPostDto { throw failure(0, false); },
                        [] { return serverOrder(7, {}, 0); }};
    EXPECT_THROW(create(), ApiException);
    EXPECT_FALSE(creation.isPending());
    EXPECT_THROW(create(), ApiException);
    EXPECT_FALSE(creation.isPending());
    EXPECT_EQ(create().id, 7);
    EXPECT_EQ(backend.posts, 3);
    // Kept: asking again sends nothing.
    EXPECT_EQ(create().id, 7);
    EXPECT_EQ(backend.posts, 3);
    EXPECT_TRUE(OrderCreation::isKnown(7));
}

// After the 503 the order may exist. Order 8 matches but is already known, 9 has one piece of
// product 1 instead of two, and 10 totals 20 instead of 22.8, so the retry is refused. Order 11
// has the same lines in another sequence and is adopted without a second post.
TEST_F(OrderCreationTest, LostAnswerAdoptsOnlyAMatchingOrderNotKnownHere) {
    backend.outcomes = {[]() -> OrderPostDto { throw failure(503); }};
    EXPECT_THROW(create(), ApiException);
    ASSERT_TRUE(creation.isUnresolved());

    OrderCreation::remember(8);
    creation.heard(serverOrder(8, {line(1, 2), line(4, 1)}, 22.8));
    creation.heard(serverOrder(9, {line(1, 1), line(4, 1)}, 22.8));
    creation.heard(serverOrder(10, {line(1, 2), line(4, 1)}, 20));
    EXPECT_THROW(create(), OrderStepRefused);
    EXPECT_EQ(backend.reloads, 0);

    auto moved = line(4, 1);
    creation.heard(serverOrder(11, {moved, line(1, 2)}, 22.8));
    EXPECT_EQ(create().id, 11);
    EXPECT_EQ(backend.posts, 1);
    EXPECT_TRUE(OrderCreation::isKnown(11));
}

TEST_F(OrderCreationTest, ReloadAdoptsThisUsersOneMatchRefusesSeveralAndPostsAfterNone) {
    NoReloadWait noWait;
    backend.outcomes = {[]() -> OrderPostDto { throw failure(0, true); },
                        [] { return serverOrder(30, {}, 0); }};
    EXPECT_THROW(create(), ApiException);

    // Both orders match and both belong to user 1, so neither can be chosen and the creation stays
    // unresolved.
    backend.open = {serverOrder(20, {line(1, 2), line(4, 1)}, 22.8),
                    serverOrder(21, {line(1, 2), line(4, 1)}, 22.8)};
    EXPECT_THROW(create(), OrderStepRefused);
    EXPECT_TRUE(creation.isUnresolved());

    // Now 20 was created by user 2, which leaves 21 as the single match.
    backend.open = {serverOrder(20, {line(1, 2), line(4, 1)}, 22.8, 2),
                    serverOrder(21, {line(1, 2), line(4, 1)}, 22.8)};
    EXPECT_EQ(create().id, 21);
    EXPECT_EQ(backend.posts, 1);

    OrderCreation again;
    backend.open = {};
    // The counter doubles as the index into the outcomes, so a new script has to start from 0.
    backend.posts = 0;
    backend.outcomes = {[]() -> OrderPostDto { throw failure(500); }, [] { return serverOrder(31, {}, 0); }};
    EXPECT_THROW(waitForTask(again.ensureCreated(sent, backend.post(), backend.reload(), 1)), ApiException);
    EXPECT_EQ(waitForTask(again.ensureCreated(sent, backend.post(), backend.reload(), 1)).id, 31);
    EXPECT_EQ(backend.posts, 2);
}
