#pragma once

#include <optional>
#include <string>

// "street, details": the street trimmed, the details appended as stored when
// they hold more than white space. Saved customer addresses and the delivery
// details of an order show addresses alike.
std::string addressLine(const std::optional<std::string>& street, const std::optional<std::string>& details);
