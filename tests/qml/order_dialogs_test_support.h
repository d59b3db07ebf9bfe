#pragma once

// The order dialogs in Qt Quick tests over the sim: what it was asked and holds, and its staff's
// permissions steered.
#include "models/order/order_post_dto.h"
#include "rest/rest_server.h"
#include "store/orders/orders_list_model.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class OrderDialogsTestSupport : public QObject {
    Q_OBJECT
public:
    std::function<RestServer*()> sim;

    // Requests of that method whose path (below "/v1/mobile") is `path`.
    Q_INVOKABLE int simRequests(const QString& method, const QString& path) const {
        return static_cast<int>(
            sim()->journal().matching(method.toLatin1(), QStringLiteral("/v1/mobile") + path).size());
    }
    // A saved dine-in order of the demo branch, served by the acting manager: two burgers and a
    // lemonade. Returns its id.
    Q_INVOKABLE int addSimOrder() {
        auto& state = sim()->state();
        const auto line = [&](std::int64_t productId, int quantity, int index) {
            return Json{{"productId", productId},
                        {"quantity", quantity},
                        {"groupIndex", 0},
                        {"productIndex", index},
                        {"product", *findById(state.products, productId)}};
        };
        const int id = 9000 + static_cast<int>(state.orders.size());
        state.orders.push_back({{"id", id},
                                {"dailyNumber", 40},
                                {"type", "DineIn"},
                                {"branchId", 1},
                                {"businessEntityId", 1},
                                {"mode", "Offline"},
                                {"platformType", "Pos"},
                                {"orderStatus", "InPreparation"},
                                {"paymentStatus", "UnPaid"},
                                {"cookingTime", 20},
                                {"totalPrice", 0.0},
                                {"discount", 0.0},
                                {"updatedUser", {{"id", 1}}},
                                {"orderProducts", Json::array({line(1, 2, 0), line(4, 1, 1)})},
                                {"orderPaymentMethods", Json::array()}});
        return id;
    }
    // The split dialog's arguments for a saved sim order, as an order page gives them.
    Q_INVOKABLE QVariantMap splitArguments(int orderId, bool readyMode) const {
        auto order = recordFromJson<OrderPostDto>(*findById(sim()->state().orders, orderId));
        order.isReadyMode = readyMode;
        return {{"order", QVariant::fromValue(order)},
                {"tmpOrder", QVariant::fromValue(order)},
                {"isEditingProducts", false}};
    }
    // The next such request is refused (a 4xx: surely nothing was done).
    Q_INVOKABLE void refuseNextSimRequest(const QString& method, const QString& path) {
        sim()->injectFault(method.toLatin1(), path, RestServer::Fault::Reply,
                           SimReply::message(400, "refused"));
    }
    Q_INVOKABLE int simOrderCount() const { return static_cast<int>(sim()->state().orders.size()); }
    Q_INVOKABLE QVariant resultOrderId(const QVariant& result) const {
        return result.canConvert<OrderPostDto>()
                   ? QVariant(static_cast<int>(result.value<OrderPostDto>().id.value_or(0)))
                   : QVariant();
    }
    Q_INVOKABLE QVariant simOrderUpdatedUserId(int orderId) const {
        const Json* order = findById(sim()->state().orders, orderId);
        return order && (*order)["updatedUser"].is_object()
                   ? QVariant((*order)["updatedUser"]["id"].get<int>())
                   : QVariant();
    }
    // Takes the right to manage sessions from everyone but the demo manager, or gives it back.
    Q_INVOKABLE void onlyManagerManagesSessions(bool only) {
        auto& users = sim()->state().users;
        if (only) {
            m_savedUsers = users;
            for (auto& user : users)
                if (user["id"] != 1)
                    user["permissions"] = Json::array();
        } else if (!m_savedUsers.is_null()) {
            users = m_savedUsers;
            m_savedUsers = Json();
        }
    }

private:
    Json m_savedUsers;
};
