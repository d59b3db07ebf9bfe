#pragma once

#include "models/core/record.h"

// Settings of the account, carried with the branch and written back unchanged.
struct AccountDto {
    bool showFinanceInfoInPOS = true;

    QV_RECORD(AccountDto)
    static auto fields() {
        return std::make_tuple(field("showFinanceInfoInPOS", &AccountDto::showFinanceInfoInPOS));
    }
};
