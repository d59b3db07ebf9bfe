#pragma once

#include "models/branch/branch_model.h"
#include "models/order/entered_amount.h"
#include "models/order/order_post_dto.h"
#include "utils/decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The key of a payment block: a fiscalization entity id, or -1 for the lines
// without one (the block shown as "Other").
inline constexpr std::int64_t kOtherFiscalKey = -1;

// Amounts due per fiscal key, in the order in which the keys first occur.
using FiscalPrices = std::vector<std::pair<std::int64_t, Decimal>>;

// What an order store reads of one payment block on screen.
struct BlockAmounts {
    std::int64_t fiscalizationId = kOtherFiscalKey;
    // The typed amount per payment field, in field order.
    std::vector<std::pair<EnteredAmount, Decimal>> entered;
    Decimal chargeAmount;
    bool canPays = true;
};

// How a store prices lines into payment blocks.
struct FiscalRules {
    // The delivery fee (or the Wolt Drive price) is due in block -1.
    bool deliveryFeeInOther = true;
};

// The pricing rules every order store shares: all pure, all exact.
namespace OrderPricing {

// By platform: Wolt its own then the product's Wolt price, Bolt the product's
// Bolt price (0 without), else the manual price then the product's end price.
Decimal unitPrice(const OrderPostDto& order, const OrderProductModel& line);
// Whether the line's price is known from what it carries: on a Wolt or Bolt order its platform price,
// else its hand price or its product record.
bool isPriced(const OrderPostDto& order, const OrderProductModel& line);
// Every line not deleted is priced.
bool allPriced(const OrderPostDto& order);
// Lines not deleted: quantity × (manual price, else end price; a Wolt or Bolt order's platform
// price). No options, no fee.
Decimal linesTotal(const OrderPostDto& order);
Decimal manualPriceTotal(const OrderPostDto& order);
Decimal discountableTotal(const OrderPostDto& order);
// The delivery fee, else the Wolt Drive price, else 0.
Decimal deliveryFee(const OrderPostDto& order);

// -1 → 0 for an order without lines. The fee always joins block -1, whatever
// the number of fiscal keys, so that it is paid exactly once.
FiscalPrices priceListByFiscals(const OrderPostDto& order, FiscalRules rules = {});
std::optional<Decimal> priceFor(const FiscalPrices& prices, std::int64_t key);

// Each part in cents, adding up to the sum of the parts rounded (halves away
// from zero): the cents that rounding down leaves over go to the parts with
// the largest remainders, the earlier part first on a tie.
std::vector<Decimal> roundAddingUp(const std::vector<Decimal>& parts);

// The discount, in cents, that a typed value gives: a percentage of the lines
// without a hand price, or an amount (none without such lines).
double discountFor(const OrderPostDto& order, double value, bool isPercent);

// The amount due per block, in cents that add up to the total to pay: each
// block's amount less its part of the discount (borne by its lines without a
// hand price) and of `bonus` (what the bonus already pays, spread by what the
// blocks still owe). Every amount shown, pre-filled and checked comes from here.
FiscalPrices amountsDue(const OrderPostDto& order, const FiscalPrices& prices, const Decimal& bonus = 0);

// Typed amounts brought to a new amount due, keeping their shares; nothing
// typed stays nothing.
std::vector<Decimal> rescaledTo(const std::vector<Decimal>& typed, const Decimal& due);

// The discount text as typed: what to apply and whether it is refused.
struct DiscountInput {
    double value = 0;
    bool invalid = false;
};
DiscountInput readDiscountText(const std::string& text, bool isPercent, double totalPrice);
// The validator's message, none when acceptable or empty.
std::optional<std::string> discountTextError(const std::string& text, bool isPercent, double totalPrice);

// Offline methods for an Offline order, online methods otherwise.
ImmList<PaymentMethodsModel> paymentMethods(const BranchModel& branch, OrderMode mode);
// The methods the pay tab offers for the order: as above, but a web-shop order's rest is taken by a
// person at the counter, so it never offers "Online" (no field, no shop charges it); when its online
// methods leave none but Bonus, the branch's offline methods other than Bonus.
ImmList<PaymentMethodsModel> payTabMethods(const BranchModel& branch, const OrderPostDto& order);
// The one method named "Bonus"; none when there are none or several.
std::optional<std::int64_t> bonusId(const ImmList<PaymentMethodsModel>& methods);
// What the order's payments pay with the branch's first online "Bonus" method; none when 0.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const BranchModel& branch);
// The first payment made with the first of all the branch's methods named
// "Bonus", whatever its mode; none without either.
std::optional<Decimal> firstBonusPayment(const OrderPostDto& order, const BranchModel& branch);

Decimal enteredSum(const std::vector<BlockAmounts>& blocks);
Decimal chargeSum(const std::vector<BlockAmounts>& blocks);
bool allBlocksCovered(const std::vector<BlockAmounts>& blocks);
// Payable: something typed (or fully discounted with a method to record it
// under), every block covered, the bonus within the customer's balance, the
// bonus and discount fields valid.
bool canPay(const OrderPostDto& order, const std::vector<BlockAmounts>& blocks,
            const ImmList<PaymentMethodsModel>& methods, bool isBonusValid, bool invalidDiscount);

} // namespace OrderPricing
