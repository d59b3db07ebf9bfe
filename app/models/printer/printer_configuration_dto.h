/*
 * Holds the texts and print switches of a branch as optionals and pairs them with JSON keys of the
 * same name, none of them marked Required.
 */
#pragma once

#include "models/core/record.h"

// The branch's receipt texts and which receipts the companion app may print.
struct PrinterConfigurationDto {
    std::optional<std::string> notificationEmail;
    std::optional<std::string> customerReceiptUpperText;
    std::optional<std::string> customerReceiptLowerText;
    // The switches have three states. Testing the optional itself only tells whether a value is
    // present, so a stored false passes that test; read the value to learn the setting.
    std::optional<bool> printCustomerFragment;
    std::optional<bool> printCourierFragment;
    std::optional<bool> printCookFragment;

    QV_RECORD(PrinterConfigurationDto)
    static constexpr const char* textName = "PrinterConfigurationDto.get";
    static auto fields() {
        using X = PrinterConfigurationDto;
        return std::make_tuple(field("notificationEmail", &X::notificationEmail),
                               field("customerReceiptUpperText", &X::customerReceiptUpperText),
                               field("customerReceiptLowerText", &X::customerReceiptLowerText),
                               field("printCustomerFragment", &X::printCustomerFragment),
                               field("printCourierFragment", &X::printCourierFragment),
                               field("printCookFragment", &X::printCookFragment));
    }
};
