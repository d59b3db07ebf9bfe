#pragma once

#include "constants/ui_enums.h"
#include "models/order/create_order_dto.h"
#include "models/order/order_post_dto.h"
#include "models/order/update_order_dto.h"
#include "utils/decimal.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The read-only questions every screen, the board and printing ask of an
// order. Each is computed afresh from the record; "now" is DateTime::now().
namespace OrderModelExtension {

std::optional<DateTime> deadlineDateTime(const OrderPostDto& order);
bool isPlatformWolt(const OrderPostDto& order);
bool isPlatformBolt(const OrderPostDto& order);
bool isAutoUpdateNewOrder(const OrderPostDto& order);
bool hasOnlinePaymentMethod(const OrderPostDto& order);
bool isAsap(const OrderPostDto& order);
// The name the receipt tab shows: the customer attached to the order (the one the customers tab
// shows), else the client name typed for it; empty without either.
QString clientNameShown(const OrderPostDto& order);
// Where the chosen cooking time runs out: counted from the order's last change when it has a
// deadline (it was accepted ahead), else from its creation, as the board's timers count it.
std::optional<DateTime> cookingEnd(const OrderPostDto& order);
// When the order is due, in local time: its deadline, else the backend's estimate, else the end of
// the chosen cooking time; none when nothing sets a time (as soon as possible). The kitchen's slip,
// the board's card, the list row and the board's pay dialog all show this one.
std::optional<DateTime> dueTime(const OrderPostDto& order);
// The order was given a time (a deadline or the backend's estimate): it reads "For HH:MM". Without
// one it reads "as soon as possible", with the time its cooking ends where that is known.
bool hasGivenTime(const OrderPostDto& order);
// When dishes changed at `now` are due: the order's due time while it lies ahead, else the chosen
// cooking time from now; none (as soon as possible) when no minutes were chosen.
std::optional<DateTime> changesDueTime(const OrderPostDto& order, const DateTime& now);
// Courier, zone and address all present.
bool hasCompleteDeliveryDetails(const OrderPostDto& order);
// Courier and zone present (the address is not tested).
bool hasCourierAndZone(const OrderPostDto& order);

ButtonStatus buttonStatus(const OrderPostDto& order);
std::vector<SliderActionStatus> endActionButtons(const OrderPostDto& order);
bool canPrintCustomerReceipt(const OrderPostDto& order);
bool canPrintKitchenReceipt(const OrderPostDto& order);

// The lines differ by course, or the cooking time differs; nothing else counts.
bool isOrderChanged(const OrderPostDto& order, const OrderPostDto& other);

std::vector<OrderProductModel> changedProducts(const OrderPostDto& order);
std::vector<OrderProductModel> newProducts(const OrderPostDto& order);
std::vector<OrderProductModel> editedProducts(const OrderPostDto& order);
std::vector<OrderProductModel> deletedProducts(const OrderPostDto& order);
std::vector<OrderProductModel> notDeletedProducts(const OrderPostDto& order);
std::vector<OrderProductModel> products(const OrderPostDto& order);

// A line's priced options, each price × its quantity: charged once per line, whatever the
// line's quantity.
Decimal optionsPrice(const OrderProductModel& line);
// What the lines not deleted are worth before discount and fee: totalPrice (the discount
// base, without options) plus every such line's options.
Decimal linesValue(const OrderPostDto& order);
// linesValue − discount, exactly; payments made are not subtracted.
Decimal toPay(const OrderPostDto& order);
std::vector<OrderPaymentModel> uniquePaymentMethods(const OrderPostDto& order);
std::string orderSearchString(const OrderPostDto& order);
bool isDeadlineToday(const OrderPostDto& order);

// Called on the edited order with the copy taken before editing.
UpdateOrderDto toUpdateOrderDto(const OrderPostDto& edited, const OrderPostDto& before);

} // namespace OrderModelExtension

namespace OrderPostDtoHelper {
// The create body; a customer id of -1 (no customer) is left out.
CreateOrderDto toCreateOrderDto(const OrderPostDto& order);
} // namespace OrderPostDtoHelper
