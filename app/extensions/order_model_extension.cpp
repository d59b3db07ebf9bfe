/*
 * Answers questions about one order record and builds the request bodies that create or update it.
 * The time answers lean on each other: dueTime falls back from deadline to estimate to cookingEnd,
 * and changesDueTime falls back from dueTime to the cooking minutes counted from now. The button
 * rules look at status first, then at delivery and payment, while the receipt rules let a Wolt
 * drive address decide before anything else. Amounts build up in Decimal from optionsPrice through
 * linesValue to toPay. Nothing is cached, and the answers that read the clock can change while the
 * order stays the same.
 */
#include "extensions/order_model_extension.h"

#include "extensions/date_time_extension.h"
#include "extensions/num_extension.h"
#include "extensions/product_groups.h"

#include <QString>

#include <algorithm>

namespace OrderModelExtension {

namespace {

using B = ButtonStatus;
using S = SliderActionStatus;

// Copies the matching lines in list order, so a caller may alter the result without touching the
// order.
template <class Pred> std::vector<OrderProductModel> linesWhere(const OrderPostDto& order, Pred pred) {
    std::vector<OrderProductModel> out;
    std::copy_if(order.orderProducts.begin(), order.orderProducts.end(), std::back_inserter(out), pred);
    return out;
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// E's value when it differs from B's, else nothing.
template <class T> std::optional<T> changed(const T& edited, const T& before) {
    // An empty result means "unchanged" to the update body: cookingTime 20 edited to 30 gives 30,
    // while 20 left at 20 gives nothing.
    if (edited == before)
        return std::nullopt;
    return edited;
}
// For fields that are optional already, this overload keeps the result one optional deep; the
// general template above would wrap it in a second one.
template <class T> std::optional<T> changed(const std::optional<T>& edited, const std::optional<T>& before) {
    if (edited == before)
        return std::nullopt;
    return edited;
}

// A replaced list travels whole, even when equal; the same list not at all.
template <class T> std::optional<ImmList<T>> replaced(const ImmList<T>& edited, const ImmList<T>& before) {
    if (edited.isSameList(before))
        return std::nullopt;
    return edited;
}

} // namespace

std::optional<DateTime> deadlineDateTime(const OrderPostDto& order) {
    // A Wolt preorder time wins over the deadline; a Wolt order without one still falls through to
    // its deadline.
    if (isPlatformWolt(order) && order.woltPreorderTime)
        return order.woltPreorderTime;
    return order.deadline;
}

bool isPlatformWolt(const OrderPostDto& order) {
    return order.platformType == "Wolt";
}
bool isPlatformBolt(const OrderPostDto& order) {
    return order.platformType == "Bolt";
}

bool isAutoUpdateNewOrder(const OrderPostDto& order) {
    // Goes through deadlineDateTime, so a Wolt preorder time is enough here even when the deadline
    // field is empty.
    return order.orderStatus == OrderStatus::New && order.cookingTime != 0 &&
           deadlineDateTime(order).has_value();
}

std::optional<DateTime> cookingEnd(const OrderPostDto& order) {
    // The deadline only picks which stamp to count from. If the picked stamp is missing the answer
    // is none; the other stamp is not tried.
    const std::optional<DateTime>& start = order.deadline ? order.updated : order.created;
    if (!start)
        return std::nullopt;
    // cookingTime is in minutes: an order created at 12:00 with 25 minutes and no deadline gets
    // 1500 seconds added and ends at 12:25.
    return start->addSeconds(order.cookingTime * 60);
}

std::optional<DateTime> dueTime(const OrderPostDto& order) {
    // A stamp written in UTC and one written without a zone name the same moment: both are shown
    // in this terminal's clock, so the kitchen and the board read one time.
    if (order.deadline)
        return order.deadline->toLocal();
    // The estimate counts only without a deadline, and both are returned before the status is
    // looked at, so a new order with either one has a due time.
    if (order.pickUpEta)
        return order.pickUpEta->toLocal();
    // Minutes count once the kitchen has the order; a new one waits to be accepted.
    if (order.cookingTime <= 0 || order.isReadyMode || order.orderStatus == OrderStatus::New)
        return std::nullopt;
    // Can still be empty, when the order lacks the stamp that cookingEnd counts from.
    const auto end = cookingEnd(order);
    return end ? std::optional(end->toLocal()) : std::nullopt;
}

bool hasGivenTime(const OrderPostDto& order) {
    return order.deadline.has_value() || order.pickUpEta.has_value();
}

std::optional<DateTime> changesDueTime(const OrderPostDto& order, const DateTime& now) {
    const auto due = dueTime(order);
    // A due time equal to now still counts as ahead; only one already past is dropped.
    if (due && !due->isBefore(now))
        return due;
    // Status is not tested here, unlike in dueTime, so the minutes of a new order count as well.
    if (order.cookingTime <= 0 || order.isReadyMode)
        return std::nullopt;
    // With a due time of 12:30, now 12:40 and 20 minutes chosen, the changed dishes are due at
    // 13:00.
    return now.toLocal().addSeconds(order.cookingTime * 60);
}

bool hasOnlinePaymentMethod(const OrderPostDto& order) {
    // Exactly one payment named "Online" gives true; none or two give false. A payment that
    // carries no method record is not counted.
    const auto online =
        std::count_if(order.orderPaymentMethods.begin(), order.orderPaymentMethods.end(),
                      [](const auto& p) { return p.paymentMethod && p.paymentMethod->name == "Online"; });
    return online == 1;
}

bool isAsap(const OrderPostDto& order) {
    // For Wolt the preorder time alone decides; mode and deadline are not looked at.
    if (isPlatformWolt(order))
        return !order.woltPreorderTime.has_value();
    // A deadline less than an hour ahead, or already past, still reads as soon as possible: at
    // 12:00 a deadline of 12:45 does and one of 13:30 does not.
    if (order.mode == OrderMode::Online)
        return !order.deadline || order.deadline->isBefore(DateTime::now().addSeconds(3600));
    return false;
}

QString clientNameShown(const OrderPostDto& order) {
    if (order.customer) {
        const QString name = QString::fromStdString(order.customer->fullName()).trimmed();
        // An attached customer whose name is only white space falls through to the typed client
        // name.
        if (!name.isEmpty())
            return name;
    }
    return QString::fromStdString(order.clientName.value_or(std::string()));
}

bool hasCompleteDeliveryDetails(const OrderPostDto& order) {
    const auto& d = order.deliveryDetails;
    // Tests presence, not content: an address that is set but empty text still passes.
    return d && d->courierId && d->deliveryZoneId && d->deliveryAddress;
}

bool hasCourierAndZone(const OrderPostDto& order) {
    const auto& d = order.deliveryDetails;
    return d && d->courierId && d->deliveryZoneId;
}

ButtonStatus buttonStatus(const OrderPostDto& order) {
    // These three statuses settle the button for every order type, before delivery, platform or
    // payment is considered.
    switch (order.orderStatus) {
    case OrderStatus::InPreparation:
        return B::READY;
    case OrderStatus::New:
        return B::APPROVE;
    case OrderStatus::Accepted:
        return B::COOK;
    default:
        break;
    }
    // Delivery orders past those statuses: our own need full delivery details before pick-up once
    // Ready, while Bolt and Wolt ones show DELIVERED in a status other than Ready.
    if (order.type == OrderType::Delivery) {
        const bool platform = isPlatformBolt(order) || isPlatformWolt(order);
        if (!platform && order.orderStatus == OrderStatus::Ready)
            return hasCompleteDeliveryDetails(order) ? B::PICKED_UP : B::ATTACH_DELIVERY_DETAILS;
        if (platform && order.orderStatus != OrderStatus::Ready)
            return B::DELIVERED;
    }
    // Reached by orders that are not deliveries, by Ready platform deliveries and by own
    // deliveries in the remaining statuses; here payment decides.
    switch (order.paymentStatus) {
    case PaymentStatus::UnPaid:
        return B::PAY;
    case PaymentStatus::Paid:
        return B::PICKED_UP;
    default:
        return B::READY;
    }
}

std::vector<SliderActionStatus> endActionButtons(const OrderPostDto& order) {
    switch (order.orderStatus) {
    case OrderStatus::New:
        return {S::REJECT, S::ACCEPT};
    case OrderStatus::Accepted:
        return {S::CANCEL, S::PRINT, S::EDIT, S::COOK};
    case OrderStatus::InPreparation:
        return {S::CANCEL, S::PRINT, S::EDIT, S::REDY};
    case OrderStatus::Ready:
        // Missing details come before anything else for a delivery. Platform is not asked here, so
        // a Bolt or Wolt delivery needs them too.
        if (order.type == OrderType::Delivery && !hasCompleteDeliveryDetails(order))
            return {S::CANCEL, S::PRINT, S::EDIT, S::DELIVERY_DETAILS};
        // A delivery with full details goes to pick-up even when unpaid; PAY is left for unpaid
        // orders of the other types.
        if (order.type == OrderType::Delivery || order.paymentStatus != PaymentStatus::UnPaid)
            return {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP};
        return {S::CANCEL, S::PRINT, S::EDIT, S::PAY};
    default:
        return {};
    }
}

bool canPrintCustomerReceipt(const OrderPostDto& order) {
    // A Wolt drive address, once present, decides alone: payment, type and delivery details no
    // longer matter.
    if (order.woltDriveAddress)
        return order.orderStatus == OrderStatus::New || order.orderStatus == OrderStatus::Accepted;
    // Courier and zone are enough, the address is not required, and platform deliveries need
    // neither. Payment is not checked on this path.
    if (order.orderStatus == OrderStatus::Ready && order.type == OrderType::Delivery &&
        (hasCourierAndZone(order) || isPlatformBolt(order) || isPlatformWolt(order)))
        return true;
    // The type test keeps a delivery that failed the check above from passing here on its payment.
    return hasOnlinePaymentMethod(order) && order.orderStatus == OrderStatus::Ready &&
           order.paymentStatus == PaymentStatus::Paid && order.type != OrderType::Delivery;
}

bool canPrintKitchenReceipt(const OrderPostDto& order) {
    // Narrower than the customer receipt, which is also allowed once such an order is Accepted.
    if (order.woltDriveAddress)
        return order.orderStatus == OrderStatus::New;
    if (order.orderStatus == OrderStatus::Accepted || order.orderStatus == OrderStatus::None)
        return true;
    return order.orderStatus == OrderStatus::Ready && order.type == OrderType::Delivery &&
           hasCourierAndZone(order);
}

bool isOrderChanged(const OrderPostDto& order, const OrderPostDto& other) {
    // Compares after grouping, so lines stored in another order still count as equal when
    // groupIndex and productIndex settle their places. Lines sharing both keep their list order,
    // and swapping two different ones counts as a change.
    return productListToGroups(order.orderProducts) != productListToGroups(other.orderProducts) ||
           order.cookingTime != other.cookingTime;
}

std::vector<OrderProductModel> changedProducts(const OrderPostDto& order) {
    // A line carrying several flags is listed once here, but appears in each of the single-flag
    // lists below.
    return linesWhere(order, [](const auto& l) { return l.isNew || l.isEdited || l.isDeleted; });
}
std::vector<OrderProductModel> newProducts(const OrderPostDto& order) {
    return linesWhere(order, [](const auto& l) { return l.isNew; });
}
std::vector<OrderProductModel> editedProducts(const OrderPostDto& order) {
    return linesWhere(order, [](const auto& l) { return l.isEdited; });
}
std::vector<OrderProductModel> deletedProducts(const OrderPostDto& order) {
    return linesWhere(order, [](const auto& l) { return l.isDeleted; });
}
std::vector<OrderProductModel> notDeletedProducts(const OrderPostDto& order) {
    return linesWhere(order, [](const auto& l) { return !l.isDeleted; });
}
std::vector<OrderProductModel> products(const OrderPostDto& order) {
    // The lines with no flag at all, whereas notDeletedProducts also keeps new and edited ones.
    return linesWhere(order, [](const auto& l) { return !l.isNew && !l.isEdited && !l.isDeleted; });
}

Decimal optionsPrice(const OrderProductModel& line) {
    Decimal sum;
    // An option without a price counts as 0. Two at 1.50 and one at 0.30 make 3.30.
    for (const auto& option : line.options)
        sum += NumExtension::d(option.price.value_or(0)) * Decimal(static_cast<long long>(option.quantity));
    return sum;
}

Decimal linesValue(const OrderPostDto& order) {
    // With totalPrice 20.00, kept lines whose options come to 3.30 and 1.00, and a deleted line
    // with 2.00, the value is 24.30; a discount of 4.30 then leaves 20.00 in toPay.
    Decimal value = NumExtension::d(order.totalPrice);
    for (const auto& line : order.orderProducts)
        if (!line.isDeleted)
            value += optionsPrice(line);
    return value;
}

Decimal toPay(const OrderPostDto& order) {
    return linesValue(order) - NumExtension::d(order.discount);
}

std::vector<OrderPaymentModel> uniquePaymentMethods(const OrderPostDto& order) {
    std::vector<OrderPaymentModel> unique;
    // The first payment for each method id stays, in list order; later ones are dropped and
    // nothing of theirs is merged in.
    for (const auto& p : order.orderPaymentMethods)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const auto& u) { return u.paymentMethodId == p.paymentMethodId; }))
            unique.push_back(p);
    return unique;
}

// Joins the searchable fields into one lower-case text. The bar between parts keeps a search from
// matching the end of one field with the start of the next. Missing fields add empty text, so the
// parts keep their positions.
std::string orderSearchString(const OrderPostDto& order) {
    const std::string address =
        order.deliveryDetails ? order.deliveryDetails->deliveryAddress.value_or("") : "";
    const std::string client = order.clientName.value_or("");
    const std::string tableName =
        order.table && order.table->table ? order.table->table->name.value_or("") : "";
    std::string change;
    ValueTraits<double>::text(change, order.change);
    // Address and client name go in twice, as written and without blanks, so "Anna Maria" is also
    // found as "annamaria". The attached customer's full name goes in only without blanks.
    const std::vector<std::string> parts{
        address,
        client,
        order.note.value_or(""),
        tableName,
        order.id ? std::to_string(*order.id) : "",
        enumName(order.type),
        order.customerId ? std::to_string(*order.customerId) : "",
        order.reason.value_or(""),
        change,
        withoutBlanks(address),
        withoutBlanks(client),
        order.customer ? withoutBlanks(order.customer->fullName()) : "",
        order.customer ? order.customer->phoneNumber.value_or("") : "",
        order.customer ? order.customer->emailAddress.value_or("") : "",
        order.boltOrderDetails ? order.boltOrderDetails->deliveryAddress.value_or("") : "",
        order.boltOrderDetails ? order.boltOrderDetails->orderReferenceId.value_or("") : "",
        order.woltDriveAddress.value_or(""),
    };
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            joined += '|';
        joined += parts[i];
    }
    // Names are Estonian, Russian, Ukrainian: lower-case beyond ASCII.
    return QString::fromStdString(joined).toLower().toStdString();
}

bool isDeadlineToday(const OrderPostDto& order) {
    const auto deadline = deadlineDateTime(order);
    // An order without a deadline counts as today's, so it is not put off to a later day.
    if (!deadline || DateTimeExtension::isToday(*deadline))
        return true;
    // Whole minutes, with the rest cut off: 120 minutes and 59 seconds still give 120.
    const std::int64_t minutes =
        (deadline->microsecondsSinceEpoch() - DateTime::now().microsecondsSinceEpoch()) / 60'000'000;
    // Lets a deadline soon after midnight count as today: at 23:30 one at 01:15 is 105 minutes
    // away and passes, one at 02:00 is 150 and does not. Past deadlines give zero or less and
    // pass.
    return minutes <= 120;
}

// Argument order matters: with 20 minutes before and 30 edited the body carries 30, and swapped
// arguments would send the old 20.
UpdateOrderDto toUpdateOrderDto(const OrderPostDto& e, const OrderPostDto& b) {
    UpdateOrderDto dto;
    dto.type = changed(e.type, b.type);
    dto.cookingTime = changed(e.cookingTime, b.cookingTime);
    dto.totalPrice = changed(e.totalPrice, b.totalPrice);
    dto.discount = changed(e.discount, b.discount);
    dto.change = changed(e.change, b.change);
    dto.note = changed(e.note, b.note);
    dto.businessEntityId = changed(e.businessEntityId, b.businessEntityId);
    dto.orderStatus = changed(e.orderStatus, b.orderStatus);
    dto.paymentStatus = changed(e.paymentStatus, b.paymentStatus);
    // The two lists are compared by identity rather than content, so a list rebuilt with equal
    // lines is sent again.
    dto.orderProducts = replaced(e.orderProducts, b.orderProducts);
    dto.orderPaymentMethods = replaced(e.orderPaymentMethods, b.orderPaymentMethods);
    dto.deadline = changed(e.deadline, b.deadline);
    dto.customerId = changed(e.customerId, b.customerId);
    dto.useBonuses = changed(e.useBonuses, b.useBonuses);
    dto.reason = changed(e.reason, b.reason);
    dto.deliveryDetails = changed(e.deliveryDetails, b.deliveryDetails);
    dto.table = changed(e.table, b.table);
    dto.clientName = changed(e.clientName, b.clientName);
    // Taken from the copy made before editing and not compared, so it goes along whenever that
    // copy has one.
    dto.pickUpEta = b.pickUpEta;
    return dto;
}

} // namespace OrderModelExtension

// Copies values without comparing, since there is no earlier state to differ from. The order's own
// id, its stamps and the pick-up estimate are not carried over.
CreateOrderDto OrderPostDtoHelper::toCreateOrderDto(const OrderPostDto& o) {
    CreateOrderDto dto;
    dto.type = o.type;
    dto.mode = o.mode;
    dto.branchId = o.branchId;
    dto.businessEntityId = o.businessEntityId;
    dto.platformType = o.platformType;
    dto.cookingTime = o.cookingTime;
    dto.totalPrice = o.totalPrice;
    dto.discount = o.discount;
    dto.change = o.change;
    dto.note = o.note;
    dto.orderStatus = o.orderStatus;
    dto.paymentStatus = o.paymentStatus;
    dto.orderProducts = o.orderProducts;
    dto.orderPaymentMethods = o.orderPaymentMethods;
    dto.deadline = o.deadline;
    // An order with no customer id set also passes this test, and copying the empty value leaves
    // the field out just the same.
    if (o.customerId != OrderPostDto::kNoCustomerId)
        dto.customerId = o.customerId;
    dto.useBonuses = o.useBonuses;
    dto.reason = o.reason;
    dto.deliveryDetails = o.deliveryDetails;
    dto.table = o.table;
    dto.clientName = o.clientName;
    dto.isReadyMode = o.isReadyMode;
    return dto;
}
