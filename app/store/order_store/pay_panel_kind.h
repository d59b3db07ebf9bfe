#pragma once

// Which order screen a payment panel serves; the panel's instance differences
// are decided from it in one place.
enum class PayPanelKind { NewOrder, DineIn, Pickup, Quick };
