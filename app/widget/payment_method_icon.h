#pragma once

#include <QString>

#include <string>

namespace PaymentMethodIcon {
// The picture of a payment method by its exact, case-sensitive name.
QString assetFor(const std::string& methodName);
} // namespace PaymentMethodIcon
