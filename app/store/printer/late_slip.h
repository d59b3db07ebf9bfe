#pragma once

#include "utils/date_time.h"

#include <QImage>

// A kitchen slip printed after its printer answered again: a band above it says it is late and
// when it was sent, so the kitchen does not take it for a new order.
QImage lateSlip(const QImage& slip, const DateTime& sentAt);
