#pragma once

#include "constants/order_enums.h"
#include "models/order/order_post_dto.h"

#include <QString>

#include <optional>
#include <string>
#include <variant>

// The arguments of the routes that take any. `key` is a UI key no caller sets.
// Their text form is "Name{field: value, …}" with none shown as null.
struct InitialRouteArgs {
    std::optional<QString> key;
    bool showCashboxCloseToast = false;
    bool isShowSessionClosedToast = false;
};

struct NewOrderRouteArgs {
    OrderType type = OrderType::Delivery;
    std::optional<OrderPostDto> order;
    bool isPay = false;
    bool isEdit = false;
    std::optional<QString> key;
};

struct DeliveryOrderRouteArgs {
    std::optional<QString> key;
    std::optional<OrderPostDto> order;
    bool isEdit = false;
};

struct DineinOrderRouteArgs {
    std::optional<OrderPostDto> order;
    bool isPay = false;
    bool isEdit = false;
    std::optional<QString> key;
};

struct PickupRouteArgs {
    std::optional<OrderPostDto> order;
    bool isPay = false;
    bool isEdit = false;
    std::optional<QString> key;
};

struct QuickOrderRouteArgs {
    std::optional<OrderPostDto> order;
    // Always false: a quick order is paid on its own screen.
    bool isPay = false;
    bool isEdit = false;
    std::optional<QString> key;
};

using RouteArgs = std::variant<std::monostate, InitialRouteArgs, NewOrderRouteArgs, DeliveryOrderRouteArgs,
                               DineinOrderRouteArgs, PickupRouteArgs, QuickOrderRouteArgs>;

std::string toText(const InitialRouteArgs& args);
std::string toText(const NewOrderRouteArgs& args);
std::string toText(const DeliveryOrderRouteArgs& args);
std::string toText(const DineinOrderRouteArgs& args);
std::string toText(const PickupRouteArgs& args);
std::string toText(const QuickOrderRouteArgs& args);
// "null" for a route without arguments.
std::string toText(const RouteArgs& args);
