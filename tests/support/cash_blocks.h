#pragma once

#include "store/order_store/payable_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <memory>
#include <string>
#include <vector>

// One block per fiscal key of the store, the amount due now typed in the payment method named
// `method`, as the pay tab makes them; any blocks the store had before are dropped. The store
// hears of the blocks as long as the returned ones live.
inline std::vector<std::unique_ptr<PaymentValidationState>> typedBlocks(PayableOrderState& store,
                                                                        const std::string& method) {
    store.clearPaymentBlocks();
    std::vector<std::unique_ptr<PaymentValidationState>> blocks;
    for (const auto& [key, due] : store.priceListByFiscals()) {
        auto block = std::make_unique<PaymentValidationState>(key, store.order(), store.toPay(key));
        PaymentValidationState::EnteredAmounts typed;
        for (const auto& m : store.paymentMethods())
            typed.emplace_back(EnteredAmount{m, key, false},
                               m.name == method ? store.toPay(key) : Decimal(0));
        block->setEnteredAmount(std::move(typed));
        store.addPaymentBlock(block.get());
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The same in cash.
inline std::vector<std::unique_ptr<PaymentValidationState>> cashBlocks(PayableOrderState& store) {
    return typedBlocks(store, "Cash");
}
