/*
 * Keeps the order board in step with the order hub and plays its sounds. A hub event names an
 * order by id; the order is fetched afresh, passed to the cash desk and to listening screens, then
 * listed or taken off by the owner filter. This work runs detached, so refresh, fetchOrder and
 * prepareSoundPlayers hold a QPointer to the store and check it after their awaits before touching
 * members. The sounds need prepareSoundPlayers first: without a player, as after dispose, the play
 * methods do nothing.
 */
#include "store/orders/orders_state.h"

#include "extensions/order_display_extension.h"
#include "hooks/replay_subscription.h"
#include "http/api_exception.h"
#include "http/repositories/orders_repository.h"
#include "models/core/json_text.h"
#include "models/socket/socket_event_dto.h"
#include "providers/service_locator.h"
#include "services/orders_mapper_service.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/device_info/device_info_state.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/own_payments.h"
#include "store/orders/order_sorting.h"
#include "store/orders/orders_state_detail.h"
#include "store/socket/socket_state.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QPointer>

#include <stdexcept>

using namespace orders_detail;

namespace {

constexpr SocketEvents orderEvents[] = {SocketEvents::ORDER_CREATED, SocketEvents::ORDER_UPDATED,
                                        SocketEvents::ORDER_STATUS_CHANGED,
                                        SocketEvents::ORDER_PAYMENT_STATUS_CHANGED};

std::optional<QString> thisDeviceId() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<DeviceInfoState>() ? locator.get<DeviceInfoState>().deviceId() : std::nullopt;
}

// An id missing on either side counts as another device, so a created order that arrives without a
// uniqueId still rings here.
bool fromThisDevice(const std::optional<std::string>& uniqueId) {
    const auto device = thisDeviceId();
    return uniqueId && device && QString::fromStdString(*uniqueId) == *device;
}

} // namespace

void OrdersState::onOrderSocket() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<SocketState>())
        return;
    auto& socket = locator.get<SocketState>();
    // The handler may be called after the store is gone, so it captures a QPointer instead of
    // this.
    QPointer<OrdersState> self(this);
    for (const auto event : orderEvents) {
        HubHandler handler = [self, event](const Json& arguments) {
            if (self)
                runDetached(self->onEvent(arguments, event), "an order hub event");
        };
        // Each event subscribes in a task of its own, so one failed subscription is logged without
        // stopping the others.
        runDetached(socket.safetyCallOnMethod(event, std::move(handler)), "an order hub subscription");
    }
}

QCoro::Task<> OrdersState::onEvent(Json arguments, SocketEvents event) {
    if (!arguments.is_array() || arguments.empty() || arguments[0].is_null())
        co_return;
    const Json& first = arguments[0];
    // The payload may come as JSON text or as a ready object; only text needs parsing.
    const Json decoded = first.is_string() ? json_text::parse(first.get<std::string>()) : first;
    const auto payload = recordFromJson<SocketEventDto>(decoded);
    // Not awaited: the sound below neither waits for the fetch and its retries nor depends on
    // their success.
    runDetached(refresh(payload.id, event, payload.uniqueId), "an order's refresh");
    if (event == SocketEvents::ORDER_CREATED && !fromThisDevice(payload.uniqueId))
        soundPlayerForCreatedOrder();
}

// With no event passed, refresh skips the cash desk update and the created-here signal and only
// brings the order up to date.
QCoro::Task<> OrdersState::refetchOrder(std::int64_t orderId) {
    co_await refresh(orderId, std::nullopt, std::nullopt);
}

QCoro::Task<> OrdersState::refresh(std::int64_t orderId, std::optional<SocketEvents> event,
                                   std::optional<std::string> uniqueId) {
    QPointer<OrdersState> self(this);
    // Taken before the first attempt, so it stays a lower bound for when the answer was read, even
    // if retries delay it.
    const std::int64_t readSentAt = QDateTime::currentMSecsSinceEpoch();
    auto request = fetchOrder(orderId);
    std::optional<OrderPostDto> fetched = co_await request;
    // An empty result means the store was destroyed during a retry pause; a failed request throws
    // instead.
    if (!self || !fetched)
        co_return;
    OrderPostDto order = OrdersMapperService::mapDeliveryZone(std::move(*fetched));
    watchOwnPayments(order, readSentAt);
    auto& locator = ServiceLocator::instance();
    if (event == SocketEvents::ORDER_PAYMENT_STATUS_CHANGED && locator.isRegistered<CashDeskState>())
        runDetached(locator.get<CashDeskState>().callTransactionUpdate(order),
                    "the cash desk's order update");
    // The order screens' exactly-once creation adopts it, whatever the board shows.
    if (event == SocketEvents::ORDER_CREATED && fromThisDevice(uniqueId))
        emit orderCreatedOnThisDevice(order);
    // A slot connected to the signal above may have destroyed the store.
    if (!self)
        co_return;
    const std::optional<UserModel> user =
        locator.isRegistered<AuthState>() ? locator.get<AuthState>().currentUser() : std::nullopt;
    // Thrown only after the cash desk and the created-here signal were served, since neither needs
    // the employee; the steps below are skipped.
    if (!user)
        throw std::runtime_error("an order update without a signed-in employee");
    order.timeElapsedInSeconds = OrderSorting::elapsedSeconds(order, DateTime::now());
    // The owner filter decides what the board lists, not what an open order screen hears: a
    // screen left with a stale copy could pay or cancel the order again.
    m_latestOrderUpdate = order;
    // An order that ended takes no press: what its presses were told is over.
    if (OrderEdit::hasEnded(order) && m_services.settleMessage)
        m_services.settleMessage(
            OrderMessages::pressKey(OrderNumberExtension::text(order.id, order.dailyNumber)));
    emit orderUpdates(order);
    if (!self)
        co_return;
    const auto changedBy = order.updatedUser ? order.updatedUser->id : std::nullopt;
    // For employee 5 under MY_ORDERS, an order in preparation last changed by employee 8 leaves
    // the board, while one changed by 5 stays. A New order stays whoever changed it.
    if (m_filter->filterModel().boardFilterType == BoardOrderType::MY_ORDERS &&
        order.orderStatus != OrderStatus::New && changedBy != user->id) {
        removeOrderFromMyOrders(orderId);
        co_return;
    }
    // A fetch that left before this terminal saved the order answers with the copy before the save.
    if (listsNewerThan(order))
        co_return;
    addOrReplaceOrder(order);
}

// Tries up to refetchRetries + 1 times. Were refetchRetries 2, a server answering 503 would get
// three requests, with pauses of refetchPause and twice that between them, and the third failure
// would be thrown.
QCoro::Task<std::optional<OrderPostDto>> OrdersState::fetchOrder(std::int64_t orderId) {
    QPointer<OrdersState> self(this);
    auto pause = refetchPause;
    for (int attempt = 0;; ++attempt) {
        try {
            auto request = OrdersRepository::getOrderById(orderId);
            co_return co_await request;
        } catch (const ApiException& error) {
            // Status 0 and server errors may pass with time; a 404, say, would only repeat and is
            // thrown at once.
            const bool worthAgain = error.statusCode() == 0 || error.statusCode() >= 500;
            if (attempt >= refetchRetries || !worthAgain)
                throw;
        }
        // A co_await is not allowed inside a catch handler, so the pause comes after the block.
        co_await QCoro::sleepFor(pause);
        if (!self)
            co_return std::nullopt;
        pause *= 2;
    }
}

void OrdersState::removeOrderFromMyOrders(std::int64_t orderId) {
    // Every section, whatever the status: a partial removal left the order
    // with stale actions in the section it came from.
    notePlacement(orderId);
    bool changed = false;
    for (auto& section : m_sections) {
        auto list = section.toVector();
        if (std::erase_if(list, [orderId](const OrderPostDto& o) { return o.id == orderId; }) > 0) {
            section = ImmList<OrderPostDto>(std::move(list));
            changed = true;
        }
    }
    // One commit after all sections are cleaned, and none when the order was not listed.
    if (changed)
        commit();
}

void OrdersState::watchOwnPayments(const OrderPostDto& copy, std::int64_t readSentAt) {
    if (const auto words = OwnPayments::compare(copy, readSentAt))
        say(*words);
}

QMetaObject::Connection OrdersState::subscribeOrderUpdates(QObject* context,
                                                           std::function<void(const OrderPostDto&)> handler) {
    return subscribeWithReplay(this, &OrdersState::orderUpdates, m_latestOrderUpdate, context,
                               std::move(handler));
}

QCoro::Task<> OrdersState::prepareSoundPlayers() {
    if (!m_services.makeSoundPlayer)
        co_return;
    QPointer<OrdersState> self(this);
    // The parameters are taken by value because the coroutine keeps using them after it suspends.
    const auto prepare = [](SoundPlayerFactory factory, QString asset,
                            bool loop) -> QCoro::Task<std::unique_ptr<SoundPlayer>> {
        // A sound that cannot be prepared is left out: the board works without it.
        try {
            auto making = factory(asset, loop);
            co_return co_await making;
        } catch (const std::exception& e) {
            qCWarning(lcOrders) << "sound not prepared:" << asset << e.what();
            co_return std::unique_ptr<SoundPlayer>();
        }
    };
    // A player that already exists is kept, so a repeated call prepares only what is missing. The
    // two sounds are made one after the other.
    if (!m_notificationPlayer && !m_disposed) {
        auto preparing =
            prepare(m_services.makeSoundPlayer, QStringLiteral("assets/audio/notification_sound.wav"), true);
        auto player = co_await preparing;
        // The store must be known to exist before m_disposed is read.
        if (!self)
            co_return;
        // dispose may have run during the await; storing the player then would bring back what it
        // released.
        if (!m_disposed)
            m_notificationPlayer = std::move(player);
    }
    if (!m_newOrderPlayer && !m_disposed) {
        auto preparing =
            prepare(m_services.makeSoundPlayer, QStringLiteral("assets/audio/new_order_sound.wav"), false);
        auto player = co_await preparing;
        if (!self)
            co_return;
        if (!m_disposed)
            m_newOrderPlayer = std::move(player);
    }
}

// Matches the looping sound to the board: it plays while any new order is listed and stops with
// the last one. The isPlaying checks keep repeated calls from restarting it.
void OrdersState::soundPlayer() {
    if (!m_notificationPlayer)
        return;
    if (!newOrders().empty()) {
        if (!m_notificationPlayer->isPlaying())
            m_notificationPlayer->play();
    } else if (m_notificationPlayer->isPlaying()) {
        m_notificationPlayer->stop();
    }
}

void OrdersState::soundPlayerForCreatedOrder() {
    if (!m_newOrderPlayer)
        return;
    // A second order created while the sound still plays stops it and plays it again, so it is not
    // lost in the first one's ring.
    if (m_newOrderPlayer->isPlaying())
        m_newOrderPlayer->stop();
    m_newOrderPlayer->play();
}

void OrdersState::dispose() {
    // Set before the players go, so that a prepareSoundPlayers still waiting drops its player
    // instead of storing it.
    m_disposed = true;
    m_notificationPlayer.reset();
    m_newOrderPlayer.reset();
}
