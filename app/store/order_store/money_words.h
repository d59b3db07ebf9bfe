#pragma once

#include "models/order/order_post_dto.h"
#include "store/order_store/given_back.h"
#include "utils/decimal.h"

#include <QString>

#include <optional>

// What the terminal says about an order's money, from one place: what is owed or to give back, and
// the way this terminal has to settle it. It never says an amount of 0.00, never names a way the
// order lacks, and always names the order.
namespace MoneyWords {

// How a rest is taken here: the pay tab of an order that has one, the courier's question at
// Delivered for a delivery, or not at all (a Wolt or Bolt order: the platform settles it).
enum class Way { PayTab, Courier, None };
Way wayOf(const OrderPostDto& order);

// "`amount` of the order is still unpaid", with its way; none when nothing is owed or there is no way.
std::optional<QString> owed(const OrderPostDto& order, const Decimal& amount);
// `text` about the order's rest, followed, when this terminal said to give money of the order back,
// by "X was given back for this order: take Y" (the rest counts the money given back).
QString withGivenBack(const OrderPostDto& order, const QString& text);
// What was taken above what the order costs, to give back: said once per order and amount (a
// pay-out names no order, so the terminal cannot know it was settled; saying it again would have it
// paid out twice); a later difference says only the new amount and the whole since the order was
// paid. None when nothing is over or new, or for a Wolt or Bolt order.
// It names each way the money over goes back by how it was taken, Online first (refunded where the
// shop or platform took it), then Card (on the card terminal), then Cash (a pay-out from the drawer),
// each part at most what was taken that way. `methods` names the lines that carry no method record
// (the branch's when empty).
std::optional<QString> giveBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods = {});
// How money taken above what the order costs goes back, by the way it was taken (refunded where the
// web shop or platform took it, on the card terminal, as a pay-out from the drawer); none when
// nothing is over or the money is not this terminal's. Remembers nothing: its caller notes it said.
std::optional<QString> waysBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods = {});
// What `lines` hold per way money goes back (online, card, cash); `methods` as for giveBack.
GivenBack::Parts byWay(const ImmList<OrderPaymentModel>& lines, const ImmList<PaymentMethodsModel>& methods = {});
// The way money goes back as staff name it ("card"); `way` is a GivenBack::Way.
QString wayName(GivenBack::Way way);
// What `lines` hold per way, as "18.30€ (card)", joined; `methods` as for giveBack.
QString amountsByWay(const ImmList<OrderPaymentModel>& lines, const ImmList<PaymentMethodsModel>& methods = {});
// How each part goes back by its way ("Refund … on the card terminal"); empty when all are 0.
QString sayBack(const GivenBack::Parts& parts);
// What this terminal said is kept across a reopened screen and a restart.
// Keeps money over as said by another message of this terminal (a stopped Pay's), so no surface asks
// staff to give the same money back again.
void noteSaid(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods = {});
// The key of an order's give-back message: a later one replaces it.
QString giveBackKey(std::int64_t orderId);
// Completing without payment would book the money taken as not sold: what was taken, the rest still
// unpaid, and the ways that end the order with the money as taken. None when nothing was taken.
std::optional<QString> withoutPaymentOverTaken(const OrderPostDto& order);
// The question before Not delivered ends an order holding money taken: it names that money, which
// then stays on an order not sold. None when nothing was taken (the plain question is asked).
std::optional<QString> notDeliveredQuestion(const OrderPostDto& order);
// Forgets what was said (another backend: tests start a fresh one each).
void forgetSaid();

} // namespace MoneyWords
