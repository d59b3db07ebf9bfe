#pragma once

#include "constants/enum_meta.h"

// The order vocabulary; values travel by these exact names.
QV_ENUM(OrderStatus, New, Accepted, InPreparation, Ready, Delivered, NotDelivered, PickedUp, InDelivery, Completed,
        CompletedUnpaid, Rejected, Canceled, SentToBolt, None)
QV_ENUM(OrderType, Delivery, DineIn, PickUp, Quick, Online)
QV_ENUM(OrderMode, Online, Offline)
QV_ENUM(PaymentStatus, UnPaid, Paid, Refunded)
QV_ENUM(ProductStatus, Active, Inactive, SoldOut)
QV_ENUM(ProductPlatform, Pos, Shop, Bolt, Wolt)
QV_ENUM(OptionStatusEnum, Active, Inactive)
QV_ENUM(OptionType, Ingredient, Product)
QV_ENUM(TaxType, turnoverTax, vat)
QV_ENUM(FlavorType, TEST, DEV, STAGING, PROD)
